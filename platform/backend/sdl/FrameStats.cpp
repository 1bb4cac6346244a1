/*
 * Reduces the recorded frame times to a summary of percentiles, mean and maximum, and formats that
 * summary as one line of text.
 */
#include "platform/backend/sdl/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace engine {
namespace {

double NearestRank(const std::vector<double>& sorted, double percent) {
    auto rank = std::size_t(std::ceil(percent / 100.0 * double(sorted.size())));
    // For 10 samples the 95th percentile has rank ceil(9.5) = 10, so index 9. The clamp keeps a
    // rank of 0 from wrapping below the first index; the list must not be empty, which Summary
    // checks first.
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

FrameTimeSummary FrameStats::Summary() const {
    if (samples_.empty()) return {};
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    FrameTimeSummary s;
    s.frames = int(sorted.size());
    s.medianMs = NearestRank(sorted, 50);
    s.p95Ms = NearestRank(sorted, 95);
    s.meanMs = std::accumulate(sorted.begin(), sorted.end(), 0.0) / double(sorted.size());
    s.maxMs = sorted.back();
    return s;
}

std::string Describe(const FrameTimeSummary& s) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "%d frames: median %.2f ms, 95th percentile %.2f ms, mean %.2f ms, max %.2f ms", s.frames,
                  s.medianMs, s.p95Ms, s.meanMs, s.maxMs);
    return text;
}

}  // namespace engine
