#pragma once
// Makes one named object of the reference table from its layout entry (see RefKind).

#include "scene/SceneReferences.h"
#include "scene/build/BuildContext.h"

namespace dalvony::build {

void BuildReference(BuildContext& context, const SceneReference& reference);

}  // namespace dalvony::build
