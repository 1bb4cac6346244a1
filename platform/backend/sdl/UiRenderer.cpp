/*
 * Walks the root canvases in draw order and paints their active images, scrollbars and texts into
 * ImGui's draw list. Draw first stores the screen height and the pressed button, which later steps
 * read. DrawTree then recurses, handing each object's pose down to its children, and Place turns a
 * pose into a pixel box with a scale for the drawing methods. That box is upright, so a rotated
 * element is drawn as its bounding box. Depth comes from order alone: a parent is painted before
 * its children, and siblings by index.
 */
#include "platform/backend/sdl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/backend/sdl/ImGuiLayer.h"
#include "platform/backend/sdl/Sprites.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

constexpr float kPressedShade = 0.78f;   // a held button darkens
constexpr float kDisabledShade = 0.78f;  // a disabled one darkens and fades to half
constexpr float kDisabledAlpha = 0.5f;
// Pieces in a full circle; DrawPie takes a proportional share for a smaller sweep.
constexpr int kRadialSegments = 48;
constexpr float kLineSpacing = 1.1f;  // line height per font size

ImVec4 Rgba(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

ImVec4 Shade(ImVec4 c, float shade, float alpha = 1) {
    return {c.x * shade, c.y * shade, c.z * shade, c.w * alpha};
}

// Perceived brightness. The weights add up to 1, so white gives 1, pure green 0.59 and pure red
// 0.3; DrawText compares the result with its shadow threshold.
float Luminance(Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

ImVec2 Lerp2(ImVec2 a, ImVec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

float Length2(ImVec2 a, ImVec2 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Radial fill origins 0 bottom, 1 right, 2 top, 3 left, as angles on screen (y down).
float RadialStart(int origin) {
    constexpr float kQuarter = 3.14159265f / 2;
    switch (origin & 3) {
        case 1:
            return 0;
        case 2:
            return -kQuarter;
        case 3:
            return 2 * kQuarter;
        default:
            return kQuarter;
    }
}

// Fans triangles out from the centre. A positive sweep runs clockwise on screen because y points
// down. A tenth of a turn needs 4.8 pieces, rounded up to 5, and the minimum of 1 avoids dividing
// by zero for an empty sweep.
void DrawPie(ImDrawList& list, ImVec2 centre, float radius, float start, float sweep, ImU32 color) {
    int segments = std::max(1, int(std::ceil(std::abs(sweep) / (2 * 3.14159265f) * kRadialSegments)));
    ImVec2 previous{centre.x + radius * std::cos(start), centre.y + radius * std::sin(start)};
    for (int i = 1; i <= segments; ++i) {
        float a = start + sweep * float(i) / float(segments);
        ImVec2 next{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
        list.AddTriangleFilled(centre, previous, next, color);
        previous = next;
    }
}

// The part of the box a horizontal or vertical fill leaves visible.
void FillClip(const Image& image, float fill, ImVec2& min, ImVec2& max) {
    // Origin 1 keeps the right or top end, any other value the left or bottom one. A box 200 wide
    // with fill 0.25 keeps its last 50 pixels for origin 1 and its first 50 otherwise.
    if (image.fillMethod == FillMethod::Horizontal) {
        float w = (max.x - min.x) * fill;
        if (image.fillOrigin == 1)
            min.x = max.x - w;
        else
            max.x = min.x + w;
    } else {
        float h = (max.y - min.y) * fill;
        if (image.fillOrigin == 1)
            max.y = min.y + h;  // from the top down
        else
            min.y = max.y - h;
    }
}

// Points into the string given to WrapLines, so that string must stay alive and unchanged while
// the lines are in use.
struct Line {
    const char* begin;
    const char* end;
    float width;
};

// Splits at newlines, and also at word breaks when wrapWidth is above 0; a width of 0 or less
// turns wrapping off. An empty line between two newlines is kept with width 0, while a newline at
// the very end adds no line.
std::vector<Line> WrapLines(ImFont& font, float size, const std::string& text, float wrapWidth) {
    std::vector<Line> lines;
    float scale = size / font.FontSize;
    const char* s = text.data();
    const char* end = s + text.size();
    while (s < end) {
        const char* newline = std::find(s, end, '\n');
        const char* lineEnd = newline;
        if (wrapWidth > 0)
            lineEnd = std::min(newline, font.CalcWordWrapPositionA(scale, s, newline, wrapWidth));
        // Lines break between words only: a word wider than the box (an amount, a name) stays whole.
        if (std::find(s, lineEnd, ' ') == lineEnd) lineEnd = std::find(lineEnd, newline, ' ');
        lines.push_back({s, lineEnd, font.CalcTextSizeA(size, 1e9f, 0, s, lineEnd).x});
        // Spaces at a break are dropped so that the next line starts with a word. The newline is
        // then consumed as well, or it would yield an extra empty line.
        s = lineEnd;
        while (s < newline && *s == ' ') ++s;
        if (s == newline && newline < end) ++s;
    }
    return lines;
}

}  // namespace

void UiRenderer::Draw(int screenHeight) {
    screenHeight_ = float(screenHeight);
    const EventSystem& events = EventSystem::Get();
    // A button counts as pressed only while the pointer is down, so the darkening ends on release.
    // This must be set before the trees are drawn, as DrawImage compares against it.
    pressed_ = Input::Get().PointerHeld() ? events.PressedButton() : nullptr;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder())
        DrawTree(canvas->gameObject(), *canvas, std::nullopt);
}

void UiRenderer::DrawTree(const GameObject& object, const Canvas& canvas,
                          const std::optional<CanvasPose>& parent) {
    // An inactive object hides its whole subtree, since the recursion stops here.
    if (!object.ActiveInHierarchy()) return;
    const auto* rect = object.GetComponent<RectTransform>();
    // Stays empty for an object without a RectTransform that is not the canvas itself. Such an
    // object draws nothing, and its children, finding no parent pose, work out theirs from the
    // canvas.
    std::optional<CanvasPose> pose;
    if (rect)
        pose = parent ? rect->PoseUnder(*parent) : rect->PoseInCanvas();
    else if (&object == &canvas.gameObject())
        pose = canvas.RootPose();
    const auto* image = object.GetComponent<Image>();
    const auto* text = object.GetComponent<Text>();
    const auto* scrollbar = object.GetComponent<Scrollbar>();
    bool drawsImage = image && image->Enabled(), drawsText = text && text->Enabled() && !text->text.empty();
    bool drawsBar = scrollbar && scrollbar->Enabled();
    if (drawsImage || drawsText || drawsBar) {
        float alpha = CanvasGroup::CombinedAlpha(object);
        if (alpha > 0 && pose)
            if (auto placed = Place(*pose, canvas)) {
                if (drawsImage) DrawImage(*image, *placed, alpha);
                if (drawsBar) DrawScrollbar(*scrollbar, *placed, alpha);
                if (drawsText) DrawText(*text, *placed, alpha);
            }
    }
    for (int i = 0; i < object.ChildCount(); ++i) DrawTree(object.Child(i), canvas, pose);
}

// Returns nothing when the element cannot be shown: a world-space canvas without a camera, a
// corner behind the camera or a coordinate that is not finite.
std::optional<UiRenderer::Placed> UiRenderer::Place(const CanvasPose& pose, const Canvas& canvas) const {
    const Camera* camera = canvas.IsWorldSpace() ? canvas.EventCamera() : nullptr;
    if (canvas.IsWorldSpace() && !camera) return std::nullopt;
    Rect r = pose.InCanvas();
    const Vec2 corners[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    Quad quad;
    for (std::size_t i = 0; i < 4; ++i) {
        Vec3 p = canvas.CanvasToWorldPoint(corners[i]);
        if (camera) {
            p = camera->WorldToScreenPoint(p);
            // Written as a negation so that a NaN depth is rejected too.
            if (!(p.z > 0)) return std::nullopt;  // behind the camera
        }
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
        // Screen points have y up from the bottom, while ImGui has it down from the top.
        quad[i] = {p.x, screenHeight_ - p.y};
    }
    Placed placed{quad[0], quad[0], canvas.ScaleFactor()};
    for (const ImVec2& q : quad) {
        placed.min = {std::min(placed.min.x, q.x), std::min(placed.min.y, q.y)};
        placed.max = {std::max(placed.max.x, q.x), std::max(placed.max.y, q.y)};
    }
    // Pixels per local unit, measured along the left edge, or the bottom one if the height is 0.
    // An element 100 units high that covers 250 pixels gives 2.5. This takes in perspective and
    // scaling, which the canvas factor set above does not; that factor remains only for an element
    // without size.
    if (pose.local.height > 0)
        placed.pixelsPerUnit = Length2(quad[0], quad[1]) / pose.local.height;
    else if (pose.local.width > 0)
        placed.pixelsPerUnit = Length2(quad[0], quad[3]) / pose.local.width;
    return placed;
}

void UiRenderer::DrawImage(const Image& image, const Placed& at, float alpha) const {
    ImVec4 tint = Rgba(image.color, alpha);
    if (const auto* button = image.gameObject().GetComponent<Button>()) {
        if (!button->IsInteractable())
            tint = Shade(tint, kDisabledShade, kDisabledAlpha);
        else if (button == pressed_)
            tint = Shade(tint, kPressedShade);
    }
    if (tint.w <= 0) return;
    ImDrawList& list = imgui_.DrawList();
    SpriteShape shape = ShapeForSprite(image.sprite);
    ImVec2 min = at.min, max = at.max;
    if (image.type == ImageType::Filled) {
        float fill = image.EffectiveFill();
        if (fill <= 0) return;
        // A full radial fill skips the pie and reaches the DrawSprite at the end, so the complete
        // sprite shows with its details.
        if (image.fillMethod == FillMethod::Radial360 && fill < 1) {
            // A pie over the box, cut to it: the radial fill of a rectangle, or of a round sprite.
            ImVec2 centre = Lerp2(min, max, 0.5f);
            bool round =
                shape == SpriteShape::Circle || shape == SpriteShape::Clock || shape == SpriteShape::Coin;
            // A rectangle needs half its diagonal as the radius to reach the corners (60 by 80
            // pixels gives 50), and the clip cuts off the excess. A round sprite takes half its
            // shorter side and stays a circle.
            float radius = round ? std::min(max.x - min.x, max.y - min.y) * 0.5f : Length2(min, max) * 0.5f;
            float sweep = fill * 2 * 3.14159265f * (image.fillClockwise ? 1.0f : -1.0f);
            list.PushClipRect(min, max, true);
            DrawPie(list, centre, radius, RadialStart(image.fillOrigin), sweep,
                    ImGui::ColorConvertFloat4ToU32(tint));
            list.PopClipRect();
            return;
        }
        if (image.fillMethod != FillMethod::Radial360) {
            ImVec2 clipMin = min, clipMax = max;
            FillClip(image, fill, clipMin, clipMax);
            list.PushClipRect(clipMin, clipMax, true);
            // The sprite is drawn at its full size and merely clipped, so a filling bar is
            // uncovered, not squeezed.
            DrawSprite(list, shape, min, max, tint);
            list.PopClipRect();
            return;
        }
    }
    DrawSprite(list, shape, min, max, tint);
    if (SpriteStruckThrough(image.sprite)) DrawStrikeThrough(list, min, max, tint);
}

// Measures the block with the same wrapping and line height as DrawText, so the two must change
// together. boxWidth is in pixels, as is the result.
Vec2 UiRenderer::TextBlock(const Text& text, float boxWidth, float pixelsPerUnit) const {
    ImFont* font = imgui_.Font(text.bold);
    const float size = float(text.fontSize) * pixelsPerUnit;
    // The negated comparison also turns away a NaN size.
    if (!font || !(size >= 1) || text.text.empty()) return {};
    float widest = 0;
    const std::vector<Line> lines = WrapLines(*font, size, text.text, boxWidth);
    for (const Line& line : lines) widest = std::max(widest, line.width);
    return {widest, size * kLineSpacing * float(lines.size())};
}

void UiRenderer::DrawText(const Text& text, const Placed& at, float alpha) const {
    ImFont* font = imgui_.Font(text.bold);
    float size = float(text.fontSize) * at.pixelsPerUnit;
    if (!(size >= 1) || !font) return;
    float boxWidth = at.max.x - at.min.x;
    std::vector<Line> lines = WrapLines(*font, size, text.text, boxWidth);
    float lineHeight = size * kLineSpacing;
    float blockHeight = lineHeight * float(lines.size());
    // The alignment counts row by row in threes: 5 gives column 2 and row 1, which is right and
    // middle.
    int column = int(text.alignment) % 3,
        row = int(text.alignment) / 3;  // left/centre/right, upper/middle/lower
    float y = row == 0   ? at.min.y
              : row == 1 ? (at.min.y + at.max.y - blockHeight) * 0.5f
                         : at.max.y - blockHeight;
    ImU32 color = ImGui::ColorConvertFloat4ToU32(Rgba(text.color, alpha));
    // Light text gets a soft drop shadow so it reads over grass and sky alike.
    bool shadowed = Luminance(text.color) > 0.55f;
    ImU32 shadow = ImGui::ColorConvertFloat4ToU32({0, 0, 0, 0.35f * text.color.a * alpha});
    ImDrawList& list = imgui_.DrawList();
    for (const Line& line : lines) {
        float x = column == 0   ? at.min.x
                  : column == 1 ? (at.min.x + at.max.x - line.width) * 0.5f
                                : at.max.x - line.width;
        if (shadowed) list.AddText(font, size, {x, y + size * 0.06f}, shadow, line.begin, line.end);
        list.AddText(font, size, {x, y}, color, line.begin, line.end);
        y += lineHeight;
    }
}

void UiRenderer::DrawScrollbar(const Scrollbar& bar, const Placed& at, float alpha) const {
    float w = at.max.x - at.min.x, h = at.max.y - at.min.y;
    // The handle never shrinks below a twentieth of the track, so it stays visible with very long
    // content.
    float size = std::clamp(bar.Size(), 0.05f, 1.0f), value = bar.Value();
    ImVec2 min = at.min, max = at.max;
    if (w >= h) {
        // The handle travels only over the free part of the track. With w = 200, size 0.25 and
        // value 0.5 it starts 75 pixels in and is 50 wide; at value 1 it ends flush with the right
        // edge.
        min.x += (w - w * size) * value;
        max.x = min.x + w * size;
    } else {
        // Value 0 at the bottom.
        max.y -= (h - h * size) * value;
        min.y = max.y - h * size;
    }
    imgui_.DrawList().AddRectFilled(min, max, ImGui::ColorConvertFloat4ToU32({1, 1, 1, 0.85f * alpha}),
                                    std::min(w, h) * 0.5f);
}

}  // namespace engine
