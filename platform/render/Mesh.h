#pragma once
// Triangle meshes with per-vertex colours: the procedural low-poly models of the farm.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBB
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
        return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
                float(rgb & 0xFF) / 255.0f, alpha};
    }
};

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Color color;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
    // Axis-aligned bounds in model space, kept by the builders.
    Vec3 boundsMin{};
    Vec3 boundsMax{};

    void RecomputeBounds();
};

}  // namespace engine
