#pragma once
// The templates the game instantiates (cows and their models, items, workers, trucks, figures, pop-ups,
// bonus buttons), registered in the engine's resources under the names of the game's fields.

#include "scene/build/BuildContext.h"

namespace dalvony::build {

void RegisterTemplates(BuildContext& context);

}  // namespace dalvony::build
