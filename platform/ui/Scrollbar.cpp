/*
 * Keeps handle position and size within 0…1; a non-finite input leaves the old value.
 */
#include "platform/ui/Scrollbar.h"

#include <cmath>

namespace engine {

void Scrollbar::SetValue(float value) {
    if (std::isfinite(value)) value_ = Clamp01(value);
}

void Scrollbar::SetSize(float size) {
    if (std::isfinite(size)) size_ = Clamp01(size);
}

}  // namespace engine
