#pragma once
// The navigation benchmarks' field: a 200 x 200 m ground with 20 barns placed from a fixed seed, and
// random points on it.

#include <vector>

#include "platform/core/Random.h"
#include "platform/navigation/NavMesh.h"

namespace bench_field {

constexpr float kHalfSize = 100.0f;

inline const std::vector<engine::NavBox> kGround = {{{0, -0.5f, 0}, {2 * kHalfSize, 1, 2 * kHalfSize}}};

inline std::vector<engine::NavBox> Barns() {
    engine::Random random(7);
    std::vector<engine::NavBox> boxes;
    for (int i = 0; i < 20; ++i)
        boxes.push_back({{random.Range(-80.0f, 80.0f), 2, random.Range(-80.0f, 80.0f)},
                         {random.Range(4.0f, 16.0f), 4, random.Range(4.0f, 16.0f)},
                         random.Range(0.0f, 90.0f)});
    return boxes;
}

inline engine::Vec3 RandomPoint(engine::Random& random) {
    return {random.Range(-kHalfSize + 2, kHalfSize - 2), 0, random.Range(-kHalfSize + 2, kHalfSize - 2)};
}

}  // namespace bench_field
