#pragma once
// The navigation benchmarks' field: a 200 x 200 m ground with 20 barns placed from a fixed seed (or a
// larger one with barns as dense), and random points on it.

#include <cmath>
#include <vector>

#include "platform/core/Random.h"
#include "platform/navigation/NavMesh.h"

namespace bench_field {

constexpr float kHalfSize = 100.0f;

// A square field `scale` times as wide as the standard one, with scale² times its barns spread the same
// way: the same density of barns (and, with scale² times the agents, of agents). Scale 1 is the
// standard field.
inline std::vector<engine::NavBox> Ground(float scale = 1) {
    return {{{0, -0.5f, 0}, {2 * kHalfSize * scale, 1, 2 * kHalfSize * scale}}};
}

inline std::vector<engine::NavBox> Barns(float scale = 1) {
    engine::Random random(7);
    std::vector<engine::NavBox> boxes;
    const int count = int(std::lround(20 * scale * scale));
    for (int i = 0; i < count; ++i)
        boxes.push_back(
            {{random.Range(-80.0f * scale, 80.0f * scale), 2, random.Range(-80.0f * scale, 80.0f * scale)},
             {random.Range(4.0f, 16.0f), 4, random.Range(4.0f, 16.0f)},
             random.Range(0.0f, 90.0f)});
    return boxes;
}

inline const std::vector<engine::NavBox> kGround = Ground();

inline engine::Vec3 RandomPoint(engine::Random& random, float scale = 1) {
    const float half = kHalfSize * scale - 2;
    return {random.Range(-half, half), 0, random.Range(-half, half)};
}

}  // namespace bench_field
