#pragma once
// The errand a supply truck and the milking-point figure both run: out to a stop, a bar that fills
// there while the work is done, then on to where the walker goes and is removed. A walker just sent
// somewhere still reads as arrived for a moment, so reaching a place counts only once the timer of
// that leg has set its flag (`isMovingToTarget` on the way out, `isreturning` on the way back).
//
// A walker is a component with the fields `agent`, `isMovingToTarget` and `isreturning`, and the
// timer operations `SetMovingAfterDelay` and `SetReturningAfterDelay`.

#include "platform/core/Component.h"
#include "platform/core/Operations.h"
#include "platform/core/Scene.h"
#include "platform/core/Tween.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/ui/Image.h"

namespace dalvony::errand {

constexpr float kStoppingDistance = 0.005f;
// After this long on a leg, reaching the destination counts as arriving.
constexpr float kArrivalDelay = 2;
constexpr float kFillSeconds = 3;

enum class Leg { ToStop, Back };

// Whether the agent is walking and has reached its destination (its path known, within its stopping
// distance).
bool Reached(const engine::NavMeshAgent& agent);
// Shows or hides the bar that `fill` fills (its parent).
void ShowBar(engine::Image* fill, bool shown);
// The end of the errand: `callBack` gets the walker's object, then the object goes.
void Finish(engine::GameObject& walker, void (*callBack)(engine::GameObject&));

// A walker found again by its object when a callback comes later: it may be gone by then.
template <class Walker>
class Later {
public:
    explicit Later(Walker& walker) : scene_(&walker.scene()), id_(walker.gameObject().Id()) {}
    Walker* Get() const {
        engine::GameObject* object = scene_->Resolve(id_);
        return object ? object->template GetComponent<Walker>() : nullptr;
    }

private:
    engine::Scene* scene_;
    engine::ObjectId id_;
};

template <class Walker>
void DeclareTimers(engine::OperationTable& ops) {
    ops.Add<&Walker::SetMovingAfterDelay>("SetMovingAfterDelay");
    ops.Add<&Walker::SetReturningAfterDelay>("SetReturningAfterDelay");
}

// Sends the walker to `to` on one leg; arriving there counts after kArrivalDelay.
template <class Walker>
void HeadFor(Walker& walker, const engine::Transform& to, Leg leg) {
    walker.Invoke(leg == Leg::ToStop ? "SetMovingAfterDelay" : "SetReturningAfterDelay", kArrivalDelay);
    walker.agent->SetDestination(to.Position());
}

// One frame: at the stop `atStop` runs; at the end of the way back the errand finishes.
template <class Walker>
void Arrive(Walker& walker, void (Walker::*atStop)(), void (*callBack)(engine::GameObject&)) {
    if (!walker.agent || !Reached(*walker.agent)) return;
    if (walker.isMovingToTarget) {
        walker.isMovingToTarget = false;
        (walker.*atStop)();
    } else if (walker.isreturning) {
        walker.isreturning = false;
        Finish(walker.gameObject(), callBack);
    }
}

// Runs the bar of `fill` from empty to full over kFillSeconds, then `done` on the walker if it is still
// there; without a bar, `done` at once.
template <class Walker>
void FillBar(Walker& walker, engine::Image* fill, void (Walker::*done)()) {
    if (!fill) return (walker.*done)();
    fill->fillAmount = 0;
    ShowBar(fill, true);
    walker.scene()
        .Tweens()
        .Float(fill->gameObject(), &fill->fillAmount, 1, kFillSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = Later<Walker>(walker), done] {
            if (Walker* w = self.Get()) (w->*done)();
        });
}

}  // namespace dalvony::errand
