/*
 * Turns a sprite name into a shape and paints that shape into an ImGui draw list from filled
 * primitives, strokes and text. ShapeForSprite lowercases the name and takes the first table word
 * found in it; DrawSprite wraps the list and the tint in a Painter and switches on the shape.
 * Icons are laid out in unit coordinates inside a centred square, while rectangles, buttons, bars,
 * panels and switches stretch over the whole box. Within a drawing, order is depth: later
 * primitives cover earlier ones, so reordering calls changes the picture.
 */
#include "platform/backend/sdl/Sprites.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {

// One row of the lookup table. The word must be lower case, because it is searched for in the
// lowered name; a capital letter here would never match.
struct Match {
    const char* word;
    SpriteShape shape;
};

// Checked in order: "coin_button" is a coin, "lock_bg" a lock.
constexpr std::array kMatches{
    Match{"switch_on", SpriteShape::SwitchOn},
    Match{"switch_off", SpriteShape::SwitchOff},
    Match{"coin", SpriteShape::Coin},
    Match{"money", SpriteShape::Coin},
    Match{"cash", SpriteShape::Coin},
    Match{"gem", SpriteShape::Gem},
    Match{"diamond", SpriteShape::Gem},
    Match{"calf_brown", SpriteShape::CalfBrown},  // before "calf"
    Match{"brown", SpriteShape::CalfBrown},
    Match{"calf", SpriteShape::Calf},
    Match{"baby", SpriteShape::Calf},
    Match{"cow", SpriteShape::Calf},
    Match{"autoclick", SpriteShape::TapHand},
    Match{"pinch", SpriteShape::Pinch},
    Match{"hand", SpriteShape::Hand},
    Match{"clock", SpriteShape::Clock},  // before "lock", which it contains
    Match{"lock", SpriteShape::Lock},
    Match{"upgrade", SpriteShape::ArrowUp},
    Match{"arrow_up", SpriteShape::ArrowUp},
    Match{"arrow", SpriteShape::Arrow},
    Match{"star", SpriteShape::Star},
    Match{"level", SpriteShape::Star},
    Match{"close", SpriteShape::Close},
    Match{"cross", SpriteShape::Close},
    Match{"store", SpriteShape::Store},
    Match{"shop", SpriteShape::Store},
    Match{"manager", SpriteShape::Person},
    Match{"person", SpriteShape::Person},
    Match{"worker", SpriteShape::Person},
    Match{"setting", SpriteShape::Gear},
    Match{"gear", SpriteShape::Gear},
    Match{"sound", SpriteShape::Speaker},
    Match{"speaker", SpriteShape::Speaker},
    Match{"music", SpriteShape::Music},
    Match{"vibrat", SpriteShape::Vibration},
    Match{"haptic", SpriteShape::Vibration},
    Match{"time", SpriteShape::Clock},
    Match{"video", SpriteShape::Video},
    Match{"truck", SpriteShape::Truck},
    Match{"check", SpriteShape::Check},
    Match{"tick", SpriteShape::Check},
    Match{"plus", SpriteShape::Plus},
    Match{"circle", SpriteShape::Circle},
    Match{"dot", SpriteShape::Circle},
    Match{"round", SpriteShape::Circle},
    Match{"button", SpriteShape::Button},
    Match{"btn", SpriteShape::Button},
    Match{"bar", SpriteShape::Bar},
    Match{"fill", SpriteShape::Bar},
    Match{"slider", SpriteShape::Bar},
    Match{"panel", SpriteShape::Panel},
    Match{"bg", SpriteShape::Panel},
    Match{"background", SpriteShape::Panel},
    Match{"frame", SpriteShape::Panel},
};

// Unit coordinates inside the sprite's square (icons keep their aspect) or its whole rectangle.
struct Box {
    ImVec2 min;
    float w, h;
    // u runs left to right and v top to bottom, 0 to 1 across the box; values outside that range
    // are not clamped and land outside the box.
    ImVec2 At(float u, float v) const { return {min.x + u * w, min.y + v * h}; }
    // Scales radii, roundings and stroke widths by the shorter side, so they keep their proportion
    // to the icon: in a 64-pixel square S(0.25) is 16 pixels.
    float S(float f) const { return f * std::min(w, h); }
};

// The largest square that fits, centred in the box. A box from (0, 0) to (100, 40) gives side 40
// and a top-left corner at (30, 0).
Box Square(ImVec2 min, ImVec2 max) {
    float side = std::min(max.x - min.x, max.y - min.y);
    return {{(min.x + max.x - side) * 0.5f, (min.y + max.y - side) * 0.5f}, side, side};
}

// Pairs a draw list with a tint so that each drawing function can speak in plain colours. It keeps
// a reference to the list, so it must not outlive it; the methods are const because they change
// the list, not the painter.
class Painter {
public:
    Painter(ImDrawList& list, ImVec4 tint) : list_(list), tint_(tint) {}

    // Takes a 0xRRGGBB colour and multiplies each channel by the tint. For 0xF7C431 and a tint red
    // of 0.5, red becomes 247 / 255 * 0.5, about 0.48. The tint's alpha scales `alpha` too, so a
    // fading element fades in all its layers.
    ImU32 C(unsigned rgb, float alpha = 1) const {
        // The mask drops the channels left above after the shift: 0xF7C431 >> 8 is 0xF7C4, of
        // which 0xC4 is the green.
        auto channel = [](unsigned v, float t) { return float(v & 0xFF) / 255.0f * t; };
        return ImGui::ColorConvertFloat4ToU32({channel(rgb >> 16, tint_.x), channel(rgb >> 8, tint_.y),
                                               channel(rgb, tint_.z), alpha * tint_.w});
    }
    ImDrawList& L() const { return list_; }
    // A segment count of 0 lets ImGui pick one from the radius, so large circles stay smooth.
    void Circle(ImVec2 c, float r, ImU32 col) const { list_.AddCircleFilled(c, r, col, 0); }
    void Rect(ImVec2 a, ImVec2 b, ImU32 col, float rounding = 0) const {
        list_.AddRectFilled(a, b, col, rounding);
    }
    // The points must form a convex outline in clockwise order on screen, which ImGui's
    // antialiased fill relies on. Split a concave shape into convex pieces, as Star does.
    void Poly(std::initializer_list<ImVec2> points, ImU32 col) const {
        list_.AddConvexPolyFilled(points.begin(), int(points.size()), col);
    }
    void Line(ImVec2 a, ImVec2 b, ImU32 col, float thickness) const { list_.AddLine(a, b, col, thickness); }
    void Text(ImVec2 centre, float size, ImU32 col, const char* text) const {
        ImFont* font = ImGui::GetFont();
        // The huge maximum width and the wrap width of 0 keep the text on one line; half the
        // measured extent then centres it on the given point.
        ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, text);
        list_.AddText(font, size, {centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f}, col, text);
    }

private:
    ImDrawList& list_;
    ImVec4 tint_;
};

void Coin(const Painter& p, const Box& b) {
    // The dark disc sits 0.03 lower than the face drawn over it, so only a thin crescent shows
    // below as the coin's thickness.
    p.Circle(b.At(0.5f, 0.53f), b.S(0.46f), p.C(0xC98A12));
    p.Circle(b.At(0.5f, 0.5f), b.S(0.46f), p.C(0xF7C431));
    p.Circle(b.At(0.5f, 0.5f), b.S(0.34f), p.C(0xE8A922));
    p.Text(b.At(0.5f, 0.5f), b.S(0.55f), p.C(0xFFF2B3), "$");
}

void Gem(const Painter& p, const Box& b) {
    p.Poly({b.At(0.1f, 0.38f), b.At(0.9f, 0.38f), b.At(0.5f, 0.92f)}, p.C(0x1FA5E0));
    p.Poly({b.At(0.28f, 0.12f), b.At(0.72f, 0.12f), b.At(0.9f, 0.38f), b.At(0.1f, 0.38f)}, p.C(0x7FE3FF));
    // A lighter facet over the middle of the lower triangle; it shares the tip at (0.5, 0.92), so
    // it must be drawn after that triangle.
    p.Poly({b.At(0.36f, 0.38f), b.At(0.64f, 0.38f), b.At(0.5f, 0.92f)}, p.C(0x4CC6F5));
}

// A calf's face: `coat` with a patch of `patch`, ears of `ears`.
void CalfFace(const Painter& p, const Box& b, unsigned coat, unsigned patch, unsigned ears) {
    // The ears go first, so that the head hides their inner parts.
    p.Circle(b.At(0.2f, 0.35f), b.S(0.13f), p.C(ears));
    p.Circle(b.At(0.8f, 0.35f), b.S(0.13f), p.C(ears));
    p.Circle(b.At(0.5f, 0.48f), b.S(0.36f), p.C(0x2B2B2B, 0.35f));  // outline on a white key
    p.Circle(b.At(0.5f, 0.48f), b.S(0.34f), p.C(coat));
    p.Circle(b.At(0.36f, 0.32f), b.S(0.12f), p.C(patch));
    p.Circle(b.At(0.66f, 0.3f), b.S(0.08f), p.C(patch));
    p.Rect(b.At(0.3f, 0.58f), b.At(0.7f, 0.84f), p.C(0xF4A7B4), b.S(0.12f));
    p.Circle(b.At(0.4f, 0.71f), b.S(0.035f), p.C(0x9A4B5A));
    p.Circle(b.At(0.6f, 0.71f), b.S(0.035f), p.C(0x9A4B5A));
    // The eyes come last: the left one, at (0.38, 0.45), overlaps the patch centred at (0.36,
    // 0.32) and would be partly hidden if drawn before it.
    p.Circle(b.At(0.38f, 0.45f), b.S(0.045f), p.C(0x111111));
    p.Circle(b.At(0.62f, 0.45f), b.S(0.045f), p.C(0x111111));
}

// Black and white: the Holstein calf; brown with a white blaze.
void Calf(const Painter& p, const Box& b) {
    CalfFace(p, b, 0xFFFFFF, 0x2B2B2B, 0x2B2B2B);
}

void CalfBrown(const Painter& p, const Box& b) {
    CalfFace(p, b, 0xA0673A, 0xF3E3CF, 0x6B4A2E);
}

void Hand(const Painter& p, const Box& b) {
    ImU32 outline = p.C(0x7A4E2D), skin = p.C(0xFFD2AE);
    // Both outline pieces are drawn before either skin piece. The finger's skin runs down into the
    // palm, so it covers the palm's outline there and the two read as one hand.
    p.Rect(b.At(0.39f, 0.02f), b.At(0.61f, 0.6f), outline, b.S(0.11f));
    p.Rect(b.At(0.24f, 0.42f), b.At(0.8f, 0.98f), outline, b.S(0.16f));
    p.Rect(b.At(0.42f, 0.05f), b.At(0.58f, 0.6f), skin, b.S(0.08f));
    p.Rect(b.At(0.27f, 0.45f), b.At(0.77f, 0.95f), skin, b.S(0.14f));
    p.Rect(b.At(0.12f, 0.5f), b.At(0.34f, 0.68f), skin, b.S(0.08f));  // thumb
}

// The auto-click hand: the pointing hand with the rays of a quick tap above its fingertip.
void TapHand(const Painter& p, const Box& b) {
    // The hand is shrunk to 78% and pushed down by 22%, so it ends exactly at the bottom edge
    // (0.22 + 0.78 = 1) and leaves the top strip for the rays.
    Hand(p, {b.At(0.12f, 0.22f), b.w * 0.78f, b.h * 0.78f});
    const ImU32 ray = p.C(0xFFD23F);
    p.Line(b.At(0.5f, 0.16f), b.At(0.5f, 0.02f), ray, b.S(0.07f));
    p.Line(b.At(0.3f, 0.2f), b.At(0.18f, 0.08f), ray, b.S(0.07f));
    p.Line(b.At(0.7f, 0.2f), b.At(0.82f, 0.08f), ray, b.S(0.07f));
}

// The zoom hint: two fingertips moving apart along a diagonal.
void Pinch(const Painter& p, const Box& b) {
    const ImU32 track = p.C(0xFFFFFF, 0.7f), tip = p.C(0xFFD2AE), edge = p.C(0x7A4E2D);
    p.Line(b.At(0.2f, 0.8f), b.At(0.8f, 0.2f), track, b.S(0.05f));
    // Each fingertip is a disc of radius 0.12 over one of 0.15, which leaves a ring 0.03 wide as
    // its outline.
    for (ImVec2 at : {b.At(0.3f, 0.7f), b.At(0.7f, 0.3f)}) {
        p.Circle(at, b.S(0.15f), edge);
        p.Circle(at, b.S(0.12f), tip);
    }
    // Arrowheads at the two far corners, pointing away from each other.
    p.Poly({b.At(0.92f, 0.08f), b.At(0.9f, 0.3f), b.At(0.7f, 0.1f)}, track);
    p.Poly({b.At(0.08f, 0.92f), b.At(0.1f, 0.7f), b.At(0.3f, 0.9f)}, track);
}

void Lock(const Painter& p, const Box& b) {
    // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle, left to
    // right: the shackle's bow. PathStroke then draws the collected points and empties the path
    // for the next user.
    p.L().PathArcTo(b.At(0.5f, 0.42f), b.S(0.22f), 3.14159f, 2 * 3.14159f, 12);
    p.L().PathStroke(p.C(0x8A8F99), 0, b.S(0.09f));
    // The bow ends at u = 0.5 ± 0.22, that is 0.28 and 0.72, so the straight legs start there.
    // They run to 0.5, below the body's top at 0.45, and the body drawn next hides the joint.
    p.Line(b.At(0.28f, 0.42f), b.At(0.28f, 0.5f), p.C(0x8A8F99), b.S(0.09f));
    p.Line(b.At(0.72f, 0.42f), b.At(0.72f, 0.5f), p.C(0x8A8F99), b.S(0.09f));
    p.Rect(b.At(0.16f, 0.48f), b.At(0.84f, 0.95f), p.C(0xC98A12), b.S(0.1f));
    p.Rect(b.At(0.16f, 0.45f), b.At(0.84f, 0.9f), p.C(0xF5B82E), b.S(0.1f));
    p.Circle(b.At(0.5f, 0.62f), b.S(0.07f), p.C(0x5A3A0A));
    p.Rect(b.At(0.47f, 0.62f), b.At(0.53f, 0.78f), p.C(0x5A3A0A));
}

// This arrow points down: its tip is at v = 0.98, near the bottom edge. ArrowUp is the one that
// points up.
void Arrow(const Painter& p, const Box& b) {
    ImU32 edge = p.C(0xB8860B), body = p.C(0xFFE14D);
    p.Rect(b.At(0.32f, 0.02f), b.At(0.68f, 0.56f), edge, b.S(0.06f));
    p.Poly({b.At(0.05f, 0.48f), b.At(0.95f, 0.48f), b.At(0.5f, 0.98f)}, edge);
    // A smaller copy of the shaft and head in the body colour; what remains visible of the first
    // pair is the border.
    p.Rect(b.At(0.37f, 0.06f), b.At(0.63f, 0.56f), body, b.S(0.04f));
    p.Poly({b.At(0.15f, 0.52f), b.At(0.85f, 0.52f), b.At(0.5f, 0.9f)}, body);
}

void ArrowUp(const Painter& p, const Box& b) {
    ImU32 edge = p.C(0x1E8449), body = p.C(0x2ECC71);
    p.Rect(b.At(0.32f, 0.44f), b.At(0.68f, 0.98f), edge, b.S(0.06f));
    p.Poly({b.At(0.5f, 0.02f), b.At(0.95f, 0.52f), b.At(0.05f, 0.52f)}, edge);
    p.Rect(b.At(0.37f, 0.44f), b.At(0.63f, 0.94f), body, b.S(0.04f));
    p.Poly({b.At(0.5f, 0.1f), b.At(0.85f, 0.48f), b.At(0.15f, 0.48f)}, body);
}

void Store(const Painter& p, const Box& b) {
    // The bag's handle, an upper half circle centred on the bag's top edge at v = 0.36; the bag is
    // drawn after it and covers the ends.
    p.L().PathArcTo(b.At(0.5f, 0.36f), b.S(0.17f), 3.14159f, 2 * 3.14159f, 10);
    p.L().PathStroke(p.C(0x8E5A2B), 0, b.S(0.07f));
    p.Rect(b.At(0.14f, 0.36f), b.At(0.86f, 0.94f), p.C(0xE67E22), b.S(0.08f));
    p.Rect(b.At(0.14f, 0.36f), b.At(0.86f, 0.5f), p.C(0xF5A35C), b.S(0.04f));
}

void Person(const Painter& p, const Box& b) {
    p.Circle(b.At(0.5f, 0.3f), b.S(0.2f), p.C(0xFFD2AE));
    p.Rect(b.At(0.28f, 0.14f), b.At(0.72f, 0.24f), p.C(0x6B4A2E), b.S(0.04f));  // hat
    p.Rect(b.At(0.18f, 0.55f), b.At(0.82f, 0.98f), p.C(0x2E5AAC), b.S(0.18f));
}

void Star(const Painter& p, const Box& b) {
    ImVec2 points[10];
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart from the top one clockwise, alternate between radius 0.47
        // (even, the tips) and 0.2 (odd, the notches). Point 1 lies at -54 degrees with radius
        // 0.2, at about (0.62, 0.37). The centre is at 0.53, not 0.5, because the lower tips reach
        // less far down than the top one reaches up.
        float angle = -3.14159f / 2 + float(i) * 3.14159f / 5;
        float r = i % 2 ? 0.2f : 0.47f;
        points[i] = b.At(0.5f + r * std::cos(angle), 0.53f + r * std::sin(angle));
    }
    // Concave: a fan from the centre keeps every triangle convex.
    for (int i = 0; i < 10; ++i) p.Poly({b.At(0.5f, 0.53f), points[i], points[(i + 1) % 10]}, p.C(0xFFC928));
}

void Close(const Painter& p, const Box& b) {
    p.Circle(b.At(0.5f, 0.5f), b.S(0.46f), p.C(0xE5484D));
    p.Line(b.At(0.32f, 0.32f), b.At(0.68f, 0.68f), p.C(0xFFFFFF), b.S(0.11f));
    p.Line(b.At(0.68f, 0.32f), b.At(0.32f, 0.68f), p.C(0xFFFFFF), b.S(0.11f));
}

void Gear(const Painter& p, const Box& b) {
    // Eight teeth, 45 degrees apart, are thick lines from radius 0.25 to 0.45. The disc of radius
    // 0.32 drawn next hides their inner ends, leaving 0.13 of each sticking out.
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 3.14159f / 4;
        ImVec2 from = b.At(0.5f + 0.25f * std::cos(a), 0.5f + 0.25f * std::sin(a));
        ImVec2 to = b.At(0.5f + 0.45f * std::cos(a), 0.5f + 0.45f * std::sin(a));
        p.Line(from, to, p.C(0x6F7A8A), b.S(0.16f));
    }
    p.Circle(b.At(0.5f, 0.5f), b.S(0.32f), p.C(0x6F7A8A));
    // The hub is a pale disc painted on top, not a hole, so the background does not show through.
    p.Circle(b.At(0.5f, 0.5f), b.S(0.13f), p.C(0xE8ECF2));
}

void Speaker(const Painter& p, const Box& b) {
    ImU32 col = p.C(0x3C4A5C);
    p.Rect(b.At(0.1f, 0.38f), b.At(0.3f, 0.62f), col);
    p.Poly({b.At(0.28f, 0.38f), b.At(0.52f, 0.15f), b.At(0.52f, 0.85f), b.At(0.28f, 0.62f)}, col);
    // Two sound waves, each an arc of 0.9 radians (about 52 degrees) either side of straight
    // right. Each is stroked before the next begins; otherwise the two would join into one path.
    for (float r : {0.16f, 0.28f}) {
        p.L().PathArcTo(b.At(0.52f, 0.5f), b.S(r), -0.9f, 0.9f, 8);
        p.L().PathStroke(col, 0, b.S(0.06f));
    }
}

void Music(const Painter& p, const Box& b) {
    ImU32 col = p.C(0x3C4A5C);
    p.Circle(b.At(0.3f, 0.76f), b.S(0.14f), col);
    p.Circle(b.At(0.72f, 0.66f), b.S(0.14f), col);
    // Each stem stands just inside the right edge of its note head: 0.42 against 0.3 + 0.14 =
    // 0.44.
    p.Line(b.At(0.42f, 0.76f), b.At(0.42f, 0.16f), col, b.S(0.07f));
    p.Line(b.At(0.84f, 0.66f), b.At(0.84f, 0.08f), col, b.S(0.07f));
    p.Line(b.At(0.42f, 0.18f), b.At(0.84f, 0.1f), col, b.S(0.12f));
}

void Vibration(const Painter& p, const Box& b) {
    ImU32 col = p.C(0x3C4A5C);
    p.Rect(b.At(0.32f, 0.1f), b.At(0.68f, 0.9f), col, b.S(0.07f));
    p.Rect(b.At(0.37f, 0.18f), b.At(0.63f, 0.78f), p.C(0xB9E6FF), b.S(0.03f));
    for (float x : {0.16f, 0.84f}) p.Line(b.At(x, 0.3f), b.At(x, 0.7f), col, b.S(0.06f));
}

void Clock(const Painter& p, const Box& b) {
    p.Circle(b.At(0.5f, 0.5f), b.S(0.46f), p.C(0x3C4A5C));
    p.Circle(b.At(0.5f, 0.5f), b.S(0.38f), p.C(0xFFFFFF));
    // The hands are fixed, so this is a picture of a clock and shows no real time.
    p.Line(b.At(0.5f, 0.5f), b.At(0.5f, 0.22f), p.C(0x3C4A5C), b.S(0.07f));
    p.Line(b.At(0.5f, 0.5f), b.At(0.7f, 0.58f), p.C(0x3C4A5C), b.S(0.07f));
}

void Video(const Painter& p, const Box& b) {
    p.Rect(b.At(0.06f, 0.18f), b.At(0.94f, 0.82f), p.C(0x8E44AD), b.S(0.12f));
    p.Poly({b.At(0.4f, 0.32f), b.At(0.68f, 0.5f), b.At(0.4f, 0.68f)}, p.C(0xFFFFFF));
}

void Truck(const Painter& p, const Box& b) {
    p.Rect(b.At(0.04f, 0.25f), b.At(0.62f, 0.72f), p.C(0x2E86DE), b.S(0.04f));
    p.Rect(b.At(0.62f, 0.4f), b.At(0.94f, 0.72f), p.C(0xE74C3C), b.S(0.06f));
    p.Rect(b.At(0.7f, 0.45f), b.At(0.88f, 0.56f), p.C(0xD6F1FF));
    // The wheels come after the body, since they overlap its lower edge at v = 0.72.
    for (float x : {0.22f, 0.78f}) {
        p.Circle(b.At(x, 0.76f), b.S(0.11f), p.C(0x2B2B2B));
        p.Circle(b.At(x, 0.76f), b.S(0.045f), p.C(0xBBBBBB));
    }
}

void Check(const Painter& p, const Box& b) {
    ImVec2 points[] = {b.At(0.14f, 0.52f), b.At(0.4f, 0.78f), b.At(0.88f, 0.24f)};
    // One open polyline, not two separate lines, so the strokes meet in a proper joint at the
    // corner.
    p.L().AddPolyline(points, 3, p.C(0x2ECC71), 0, b.S(0.16f));
}

void Plus(const Painter& p, const Box& b) {
    p.Rect(b.At(0.4f, 0.1f), b.At(0.6f, 0.9f), p.C(0xFFFFFF), b.S(0.05f));
    p.Rect(b.At(0.1f, 0.4f), b.At(0.9f, 0.6f), p.C(0xFFFFFF), b.S(0.05f));
}

// Buttons: a darker lip under the face and a soft highlight on top, the look of a pressable key.
void ButtonShape(const Painter& p, ImVec2 min, ImVec2 max) {
    // The sizes follow the box: at 200 by 80 pixels the corners are rounded by 22.4 and the lip is
    // 7.2 high, so the face ends at 72.8. The lip is grey 0x9A, which after tinting gives about
    // 60% of the button's own colour.
    float h = max.y - min.y, rounding = std::min(h, max.x - min.x) * 0.28f, lip = h * 0.09f;
    p.Rect(min, max, p.C(0x9A9A9A), rounding);
    p.Rect(min, {max.x, max.y - lip}, p.C(0xFFFFFF), rounding);
    p.Rect({min.x + rounding * 0.5f, min.y + h * 0.08f}, {max.x - rounding * 0.5f, min.y + h * 0.34f},
           p.C(0xFFFFFF, 0.22f), rounding * 0.6f);
}

// A toggle's track with its knob: green with the knob right when on, grey with it left when off.
void Switch(const Painter& p, ImVec2 min, ImVec2 max, bool on) {
    const float h = max.y - min.y;
    p.Rect(min, max, p.C(on ? 0x3DBE5A : 0xB8BEC6), h * 0.5f);
    const float r = h * 0.4f;
    const ImVec2 knob{on ? max.x - h * 0.5f : min.x + h * 0.5f, (min.y + max.y) * 0.5f};
    // A faint shadow slightly below the knob, drawn first so that only its lower rim shows.
    p.Circle({knob.x, knob.y + h * 0.04f}, r, p.C(0x000000, 0.18f));
    p.Circle(knob, r, p.C(0xFFFFFF));
}

void StrikeThrough(const Painter& p, const Box& b) {
    // The wider white stroke lies under the red one as a border, so the red stays visible on icons
    // of a similar colour.
    p.Line(b.At(0.12f, 0.12f), b.At(0.88f, 0.88f), p.C(0xFFFFFF), b.S(0.16f));
    p.Line(b.At(0.12f, 0.12f), b.At(0.88f, 0.88f), p.C(0xE5484D), b.S(0.09f));
}

// The cast to unsigned char matters: std::tolower is undefined for the negative values that a
// plain char can hold in non-ASCII names.
std::string Lowered(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

}  // namespace

bool SpriteStruckThrough(std::string_view spriteName) {
    constexpr std::string_view kOff = "_off";
    // Must come before the substr: with a shorter name the unsigned subtraction would wrap round
    // to a huge offset.
    if (spriteName.size() < kOff.size()) return false;
    const std::string_view tail = spriteName.substr(spriteName.size() - kOff.size());
    for (std::size_t i = 0; i < kOff.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != kOff[i]) return false;
    // A plain rectangle has no icon to cross out, and a switch that is off already has its own
    // drawing, so "switch_off" gets no stroke while "sound_off" does.
    const SpriteShape shape = ShapeForSprite(spriteName);
    return shape != SpriteShape::Rectangle && shape != SpriteShape::SwitchOff;
}

// The word may stand anywhere in the name and the table's order decides between several:
// "Icon_Lock" is lowered to "icon_lock" and gives Lock. An empty name contains none of the words
// and falls through to Rectangle.
SpriteShape ShapeForSprite(std::string_view spriteName) {
    const std::string lower = Lowered(spriteName);
    for (const Match& m : kMatches)
        if (lower.find(m.word) != std::string::npos) return m.shape;
    return SpriteShape::Rectangle;
}

// Uses the same centred square as the icons, so the stroke lines up with an icon drawn into the
// same box. Call it after DrawSprite, or the icon covers it.
void DrawStrikeThrough(ImDrawList& list, ImVec2 min, ImVec2 max, ImVec4 tint) {
    StrikeThrough(Painter(list, tint), Square(min, max));
}

void DrawSprite(ImDrawList& list, SpriteShape shape, ImVec2 min, ImVec2 max, ImVec4 tint) {
    Painter p(list, tint);
    Box icon = Square(min, max);
    float shortSide = std::min(max.x - min.x, max.y - min.y);
    // There is no default case, so a compiler can warn when a new shape lacks a drawing; such a
    // shape would paint nothing.
    switch (shape) {
        case SpriteShape::Rectangle:
            // White times the tint is the tint itself, so the plain shapes appear exactly in the
            // image's colour.
            p.Rect(min, max, p.C(0xFFFFFF));
            break;
        case SpriteShape::Coin:
            Coin(p, icon);
            break;
        case SpriteShape::Gem:
            Gem(p, icon);
            break;
        case SpriteShape::Calf:
            Calf(p, icon);
            break;
        case SpriteShape::CalfBrown:
            CalfBrown(p, icon);
            break;
        case SpriteShape::TapHand:
            TapHand(p, icon);
            break;
        case SpriteShape::Pinch:
            Pinch(p, icon);
            break;
        case SpriteShape::Hand:
            Hand(p, icon);
            break;
        case SpriteShape::Lock:
            Lock(p, icon);
            break;
        case SpriteShape::ArrowUp:
            ArrowUp(p, icon);
            break;
        case SpriteShape::Arrow:
            Arrow(p, icon);
            break;
        case SpriteShape::Star:
            Star(p, icon);
            break;
        case SpriteShape::Close:
            Close(p, icon);
            break;
        case SpriteShape::Store:
            Store(p, icon);
            break;
        case SpriteShape::Person:
            Person(p, icon);
            break;
        case SpriteShape::Gear:
            Gear(p, icon);
            break;
        case SpriteShape::Speaker:
            Speaker(p, icon);
            break;
        case SpriteShape::Music:
            Music(p, icon);
            break;
        case SpriteShape::Vibration:
            Vibration(p, icon);
            break;
        case SpriteShape::Clock:
            Clock(p, icon);
            break;
        case SpriteShape::Video:
            Video(p, icon);
            break;
        case SpriteShape::Truck:
            Truck(p, icon);
            break;
        case SpriteShape::Check:
            Check(p, icon);
            break;
        case SpriteShape::Plus:
            Plus(p, icon);
            break;
        case SpriteShape::Circle:
            p.Circle({(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}, shortSide * 0.5f, p.C(0xFFFFFF));
            break;
        case SpriteShape::Button:
            ButtonShape(p, min, max);
            break;
        case SpriteShape::Bar:
            // Rounding by half the shorter side turns the bar's ends into half circles.
            p.Rect(min, max, p.C(0xFFFFFF), shortSide * 0.5f);
            break;
        case SpriteShape::Panel:
            // The corners grow with the panel: one of 300 by 200 pixels is rounded by 16.
            p.Rect(min, max, p.C(0xFFFFFF), shortSide * 0.08f);
            break;
        case SpriteShape::SwitchOn:
        case SpriteShape::SwitchOff:
            Switch(p, min, max, shape == SpriteShape::SwitchOn);
            break;
    }
}

}  // namespace engine
