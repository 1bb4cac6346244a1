/*
 * Copies the back buffer into memory as opaque RGBA with the top row first, and writes such an
 * image out as a PNG. The reading needs a current OpenGL context.
 */
#include "platform/backend/sdl/Screenshot.h"

#include <stb_image_write.h>

#include <algorithm>

#include "platform/backend/sdl/Gl.h"
#include "platform/core/Log.h"

namespace engine {

FrameImage ReadFramebuffer(int width, int height) {
    FrameImage image{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
    // Rows without padding, so that the stride of width * 4 below holds for odd widths too.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // OpenGL's rows run bottom-up.
    std::size_t stride = std::size_t(width) * 4;
    // Swaps rows in place from the outside in; of five rows, 0 and 4 then 1 and 3 change places
    // and row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.rgba.begin() + std::ptrdiff_t(std::size_t(top) * stride),
                         image.rgba.begin() + std::ptrdiff_t(std::size_t(top + 1) * stride),
                         image.rgba.begin() + std::ptrdiff_t(std::size_t(bottom) * stride));
    // The window is opaque whatever alpha the drawing left behind.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

// An empty image counts as a failure and never reaches the encoder.
bool WritePng(const std::filesystem::path& path, const FrameImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        !stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Error("could not write the screenshot " + path.string());
        return false;
    }
    Log::Info("screenshot written to " + path.string());
    return true;
}

}  // namespace engine
