#pragma once
// What images and texts share: a colour (its alpha fades them) and whether the UI ray cast sees them.

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace engine {

class Graphic {
public:
    virtual ~Graphic() = default;

    Color color = Color::White();  // tween color.a to fade
    bool raycastTarget = true;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    Graphic& operator=(const Graphic&) = default;
};

template <class T>
class GraphicComponent : public Behaviour<T>, public Graphic {};

}  // namespace engine
