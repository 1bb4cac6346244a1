#pragma once
// Frame-time statistics for --bench-frames.

#include <string>
#include <vector>

namespace engine {

struct FrameTimeSummary {
    int frames = 0;
    double medianMs = 0, p95Ms = 0, meanMs = 0, maxMs = 0;
};

class FrameStats {
public:
    void Add(double milliseconds) { samples_.push_back(milliseconds); }
    int Count() const { return int(samples_.size()); }
    // Nearest-rank percentiles; all zero when empty.
    FrameTimeSummary Summary() const;

private:
    std::vector<double> samples_;
};

std::string Describe(const FrameTimeSummary& s);

}  // namespace engine
