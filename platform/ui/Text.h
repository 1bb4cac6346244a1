#pragma once
// A text label laid out in its RectTransform.

#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public GraphicComponent<Text> {
public:
    Text() = default;
    explicit Text(std::string text, int fontSize = 40) : text(std::move(text)), fontSize(fontSize) {}

    std::string text;   // UTF-8
    int fontSize = 40;  // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
};

}  // namespace engine
