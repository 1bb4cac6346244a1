#pragma once
// The UI's sprites, drawn by our own code from primitives: no image file is read. A sprite name picks
// the drawing by the first of these words it contains (case ignored):
//   switch_on switch_off (a toggle's track) · coin money cash · gem diamond · calf_brown brown · calf baby
//   cow · autoclick · pinch · hand · lock · upgrade arrow_up · arrow · star level · close cross · store
//   shop · manager person worker · setting gear · sound speaker · music · vibrat haptic · clock time ·
//   video · truck · check tick · plus · circle dot round · button btn · bar fill slider · panel bg
//   background frame
// Anything else, and the empty name, is a plain rectangle in the image's colour. An icon whose name
// ends in "_off" ("sound_off") is drawn struck through.

#include <string_view>

namespace engine {

// clang-format off
enum class SpriteShape : unsigned char {
    Rectangle, Coin, Gem, Calf, CalfBrown, TapHand, Pinch, Hand, Lock, ArrowUp, Arrow, Star, Close, Store, Person, Gear, Speaker, Music,
    Vibration, Clock, Video, Truck, Check, Plus, Circle, Button, Bar, Panel, SwitchOn, SwitchOff,
};
// clang-format on

SpriteShape ShapeForSprite(std::string_view spriteName);
bool SpriteStruckThrough(std::string_view spriteName);

}  // namespace engine
