#pragma once
// A scene that keeps the runtime busy: objects with an updating component, looping routines,
// endless tweens and repeating timers. Shared by the allocation test and the frame benchmark.

#include "platform/core/Engine.h"

namespace engine::testing {

struct BusySceneSize {
    int objects = 0;
    int routines = 0;
    int tweens = 0;
    int timers = 0;
};

class Spinner : public Behaviour<Spinner> {
public:
    void Update() override {
        angle += 90.0f * Time().deltaTime;
        if (angle > 360.0f) angle -= 360.0f;
    }
    void Tick() { ++ticks; }
    static void DeclareOperations(OperationTable& ops) { ops.Add<&Spinner::Tick>("Tick"); }
    float angle = 0;
    int ticks = 0;
};

inline Routine Pace(float seconds) {
    for (;;) {
        co_await WaitForSeconds(seconds);
        co_await NextFrame();
    }
}

inline void BuildBusyScene(Scene& scene, BusySceneSize size) {
    for (int i = 0; i < size.objects; ++i) {
        GameObject& o = scene.CreateObject("busy");
        Spinner& s = o.AddComponent<Spinner>();
        if (i < size.routines) s.StartCoroutine(Pace(0.1f + 0.01f * float(i % 50)));
        if (i < size.tweens)
            scene.Tweens().MoveLocal(o, {float(i % 100), 0, 3}, 1.0f + float(i % 7)).SetLoops(-1, true);
        if (i < size.timers) s.InvokeRepeating("Tick", 0.5f, 0.25f);
    }
}

}  // namespace engine::testing
