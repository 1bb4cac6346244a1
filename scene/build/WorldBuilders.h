#pragma once
// The parts of the main scene that are not single named objects: the camera rig, the sound sources,
// the ground with its navigation shapes and scenery, and the truck and flight paths.

#include "scene/PathLayout.h"
#include "scene/build/BuildContext.h"

namespace dalvony::build {

// "OrtrhoCamera" at the overview, its "Main Camera" looking along -distance.
void BuildCamera(BuildContext& context);
// "SoundController" with one audio source per sound of the game.
void BuildSounds(BuildContext& context);
void BuildGround(BuildContext& context);
void BuildPaths(BuildContext& context, const PathLayout& paths);

}  // namespace dalvony::build
