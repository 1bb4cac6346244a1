// Paints the game's application icon at the sizes given: a red barn with a white door on a green
// meadow under a blue sky, in a rounded square. Shapes are tested per pixel on a 4×4 grid of samples,
// so every size is drawn from the same geometry with smooth edges.
//
// usage: dalvony_icon OUTPUT_FOLDER NAME SIZE... (writes OUTPUT_FOLDER/SIZExSIZE/apps/NAME.png)

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Rgba {
    float r, g, b, a;
};

constexpr Rgba kSky{0.55f, 0.80f, 0.95f, 1};
constexpr Rgba kMeadow{0.42f, 0.72f, 0.30f, 1};
constexpr Rgba kBarn{0.78f, 0.16f, 0.14f, 1};
constexpr Rgba kRoof{0.45f, 0.12f, 0.10f, 1};
constexpr Rgba kTrim{0.98f, 0.97f, 0.93f, 1};
constexpr Rgba kSun{1.00f, 0.86f, 0.35f, 1};
constexpr int kSamples = 4;  // per side of a pixel

// Coordinates run 0..1 across the icon, y down.
bool InRoundedSquare(float x, float y) {
    constexpr float kRadius = 0.18f, kMargin = 0.03f;
    float dx = std::max({kMargin + kRadius - x, x - (1 - kMargin - kRadius), 0.0f});
    float dy = std::max({kMargin + kRadius - y, y - (1 - kMargin - kRadius), 0.0f});
    return x >= kMargin && x <= 1 - kMargin && y >= kMargin && y <= 1 - kMargin &&
           dx * dx + dy * dy <= kRadius * kRadius;
}

bool InBox(float x, float y, float left, float top, float right, float bottom) {
    return x >= left && x <= right && y >= top && y <= bottom;
}

// The barn: walls, a pitched roof, a door with a white frame and cross, a hay loft window.
bool InRoof(float x, float y) {
    return y >= 0.30f && y <= 0.50f && std::abs(x - 0.5f) <= (y - 0.30f) * 1.6f + 0.02f;
}

Rgba ColourAt(float x, float y) {
    if (InBox(x, y, 0.44f, 0.37f, 0.56f, 0.45f)) return kTrim;  // the loft window
    if (InRoof(x, y)) return y <= 0.33f || std::abs(x - 0.5f) >= (y - 0.30f) * 1.6f - 0.02f ? kTrim : kRoof;
    if (InBox(x, y, 0.22f, 0.48f, 0.78f, 0.82f)) {
        if (InBox(x, y, 0.38f, 0.60f, 0.62f, 0.82f)) {
            bool frame = !InBox(x, y, 0.41f, 0.63f, 0.59f, 0.82f);
            float u = (x - 0.41f) / 0.18f, v = (y - 0.63f) / 0.19f;
            bool cross = std::abs(u - v) < 0.09f || std::abs(u + v - 1) < 0.09f;
            return frame || cross ? kTrim : kBarn;
        }
        return kBarn;
    }
    float sunX = x - 0.80f, sunY = y - 0.22f;
    if (sunX * sunX + sunY * sunY <= 0.08f * 0.08f) return kSun;
    // The meadow rises gently towards the left.
    return y >= 0.70f - 0.05f * (1 - x) ? kMeadow : kSky;
}

std::vector<std::uint8_t> Paint(int size) {
    std::vector<std::uint8_t> rgba(std::size_t(size) * std::size_t(size) * 4);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    float x = (float(px) + (float(sx) + 0.5f) / kSamples) / float(size);
                    float y = (float(py) + (float(sy) + 0.5f) / kSamples) / float(size);
                    if (!InRoundedSquare(x, y)) continue;
                    Rgba c = ColourAt(x, y);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + 1};
                }
            std::uint8_t* out = &rgba[(std::size_t(py) * std::size_t(size) + std::size_t(px)) * 4];
            if (sum.a == 0) continue;  // fully outside: transparent
            // Colour averaged over the covered samples; coverage is the alpha.
            out[0] = std::uint8_t(std::lround(255 * sum.r / sum.a));
            out[1] = std::uint8_t(std::lround(255 * sum.g / sum.a));
            out[2] = std::uint8_t(std::lround(255 * sum.b / sum.a));
            out[3] = std::uint8_t(std::lround(255 * sum.a / (kSamples * kSamples)));
        }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: dalvony_icon OUTPUT_FOLDER NAME SIZE...\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        std::string_view text = argv[i];
        int size = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (ec != std::errc() || end != text.data() + text.size() || size < 8 || size > 1024) {
            std::fprintf(stderr, "dalvony_icon: bad size %s\n", argv[i]);
            return 2;
        }
        const std::string side = std::to_string(size);
        const std::filesystem::path apps = folder / (side + "x" + side) / "apps";
        std::filesystem::create_directories(apps);
        const std::string file = (apps / (name + ".png")).string();
        if (!stbi_write_png(file.c_str(), size, size, 4, Paint(size).data(), size * 4)) {
            std::fprintf(stderr, "dalvony_icon: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
