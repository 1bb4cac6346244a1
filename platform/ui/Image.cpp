/*
 * Turns the stored fill amount into one fit for drawing.
 */
#include "platform/ui/Image.h"

#include <cmath>

namespace engine {

float Image::EffectiveFill() const {
    return std::isfinite(fillAmount) ? Clamp01(fillAmount) : 0.0f;
}

}  // namespace engine
