/*
 * Holds compile-time colour constants that the model builders pass straight to MeshBuilder, which
 * takes one colour for each primitive. A value is shared by unrelated models, so changing one
 * recolours all its users together. Being inline constexpr, the constants can be included by many
 * source files without duplicate definitions, and nothing depends on initialisation order.
 */
#pragma once
// The farm's colours: saturated, warm and light, so that every station reads at a glance from the
// camera high above. One place for them keeps the art direction coherent.

#include "platform/render/Mesh.h"

namespace dalvony::palette {

using engine::Color;

// Hex digits are read in pairs as red, green and blue: 0x7CCB52 is 124, 203, 82, so green
// dominates.
inline constexpr Color kGrass = Color::Hex(0x7CCB52);
inline constexpr Color kGrassDark = Color::Hex(0x5FAF3E);
inline constexpr Color kDirt = Color::Hex(0xE4C58C);
inline constexpr Color kRoad = Color::Hex(0x8E949E);
inline constexpr Color kRoadLine = Color::Hex(0xF7F3E3);
inline constexpr Color kWood = Color::Hex(0xB07A4A);
inline constexpr Color kWoodDark = Color::Hex(0x7E5432);
// Ties several models together: the bales, the trough's filling, the grass truck's load and the
// hats of Worker and GrassHand.
inline constexpr Color kHay = Color::Hex(0xF2CF5B);
inline constexpr Color kLeaf = Color::Hex(0x3E9E4A);
inline constexpr Color kLeafLight = Color::Hex(0x66C05A);
inline constexpr Color kStone = Color::Hex(0xC9CCD3);
inline constexpr Color kMetal = Color::Hex(0xA9B4C2);
inline constexpr Color kGlass = Color::Hex(0x9FD8F2);
// Slightly warm, 250, 250, 245. The annex walls use it as the neutral base for their object's
// tint, so a stronger hue here would shift every station colour shown there.
inline constexpr Color kWhite = Color::Hex(0xFAFAF5);
inline constexpr Color kCream = Color::Hex(0xF6EEDC);
inline constexpr Color kCharcoal = Color::Hex(0x2E2E33);
inline constexpr Color kTyre = Color::Hex(0x33363C);
inline constexpr Color kRed = Color::Hex(0xE2504A);
inline constexpr Color kOrange = Color::Hex(0xF59A3A);
inline constexpr Color kYellow = Color::Hex(0xFFD23F);
inline constexpr Color kGold = Color::Hex(0xF4B400);
inline constexpr Color kBlue = Color::Hex(0x3E8EDE);
inline constexpr Color kSky = Color::Hex(0x6EC6F2);
inline constexpr Color kNavy = Color::Hex(0x2C3E6B);
inline constexpr Color kPink = Color::Hex(0xF49AC1);
inline constexpr Color kPurple = Color::Hex(0xA36BD8);
inline constexpr Color kMint = Color::Hex(0x7EDDC4);
inline constexpr Color kChocolate = Color::Hex(0x6B3E26);
inline constexpr Color kMeat = Color::Hex(0xD9464F);
inline constexpr Color kLeather = Color::Hex(0xA8673A);

// Animals.
inline constexpr Color kCowWhite = Color::Hex(0xF7F6F0);
inline constexpr Color kCowBlack = Color::Hex(0x2B2A2E);
inline constexpr Color kCowBrown = Color::Hex(0xA35F33);
inline constexpr Color kCowPatchLight = Color::Hex(0xF3E6D0);
inline constexpr Color kMuzzle = Color::Hex(0xF4A8B8);
inline constexpr Color kHoof = Color::Hex(0x4B3A30);
inline constexpr Color kHorn = Color::Hex(0xEDE0C4);

// People.
inline constexpr Color kSkin = Color::Hex(0xF2C29B);
inline constexpr Color kJeans = Color::Hex(0x3C6FB6);
inline constexpr Color kHair = Color::Hex(0x5A3A24);

}  // namespace dalvony::palette
