#pragma once
// What the window shows, as pixels and as a PNG file.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

struct FrameImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom

    const std::uint8_t* Pixel(int x, int y) const {
        return &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    }
};

// The back buffer of the current context, after drawing and before presenting.
FrameImage ReadFramebuffer(int width, int height);

// Logs and returns false when the file cannot be written.
bool WritePng(const std::filesystem::path& path, const FrameImage& image);

}  // namespace engine
