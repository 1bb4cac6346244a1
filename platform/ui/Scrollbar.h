#pragma once
// A scroll bar's handle position (0…1) and size, as drawn.

#include "platform/core/Component.h"

namespace engine {

class Scrollbar : public Behaviour<Scrollbar> {
public:
    float Value() const { return value_; }
    // Clamped to 0…1; a non-finite value is ignored.
    void SetValue(float value);
    float Size() const { return size_; }
    void SetSize(float size);

private:
    float value_ = 0;
    float size_ = 0.2f;
};

}  // namespace engine
