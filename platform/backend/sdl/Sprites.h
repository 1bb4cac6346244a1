#pragma once
// The UI's sprites, drawn by our own code from primitives: no image file is read. A sprite name picks
// the drawing by the first of these words it contains (case ignored):
//   coin money cash · gem diamond · calf baby cow · hand · lock · arrow · star level · close cross ·
//   setting gear · sound speaker · music · vibrat haptic · clock time · video · truck · check tick ·
//   plus · circle dot round · button btn · bar fill slider · panel bg background frame
// Anything else, and the empty name, is a plain rectangle in the image's colour.

#include <imgui.h>

#include <string_view>

namespace engine {

enum class SpriteShape : unsigned char {
    Rectangle,
    Coin,
    Gem,
    Calf,
    Hand,
    Lock,
    Arrow,
    Star,
    Close,
    Gear,
    Speaker,
    Music,
    Vibration,
    Clock,
    Video,
    Truck,
    Check,
    Plus,
    Circle,
    Button,
    Bar,
    Panel,
};

SpriteShape ShapeForSprite(std::string_view spriteName);

// Draws the shape filling [min, max] (screen pixels, y down), every colour multiplied by `tint`.
void DrawSprite(ImDrawList& list, SpriteShape shape, ImVec2 min, ImVec2 max, ImVec4 tint);

}  // namespace engine
