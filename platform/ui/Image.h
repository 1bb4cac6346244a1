#pragma once
// A sprite drawn over its RectTransform, optionally cut by a fill amount (progress bars, radial
// timers). The fill only applies to Filled images.

#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

enum class ImageType : std::uint8_t { Simple, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

class Image : public GraphicComponent<Image> {
public:
    Image() = default;
    explicit Image(std::string sprite, Color tint = Color::White()) : sprite(std::move(sprite)) {
        color = tint;
    }

    std::string sprite;  // sprite name; empty draws a plain rectangle in the colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;  // 0…1, tweenable

    // The fill amount as drawn: clamped to 0…1, a non-finite value reads 0.
    float EffectiveFill() const;
};

}  // namespace engine
