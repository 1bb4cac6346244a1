/*
 * Accepts a new size only when both sides are positive, which keeps Screen::Aspect from dividing
 * by zero; a refused size leaves the previous one in force.
 */
#include "platform/camera/Screen.h"

#include <string>

#include "platform/core/Log.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("screen size " + std::to_string(width) + "x" + std::to_string(height) +
                     " ignored: both sides must be positive");
        return;
    }
    width_ = width;
    height_ = height;
}

}  // namespace engine
