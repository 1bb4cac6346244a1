/*
 * Starts a timer on each enable that deactivates the object when it runs out.
 */
#include "presentation/DisableAfterDelay.h"

#include "platform/core/GameObject.h"

namespace dalvony {

void DisableAfterDelay::DeclareOperations(engine::OperationTable& ops) {
    // The name must match the strings given to Invoke and CancelInvoke.
    ops.Add<&DisableAfterDelay::Hide>("Hide");
}

void DisableAfterDelay::OnEnable() {
    // A timer left from an earlier showing would hide the object too soon.
    CancelInvoke("Hide");
    Invoke("Hide", isTimeGiven ? time + kShownTime : kShownTime);
}

void DisableAfterDelay::Hide() {
    gameObject().SetActive(false);
}

void DisableObjectAfterDelay::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&DisableObjectAfterDelay::Hide>("Hide");
}

void DisableObjectAfterDelay::OnEnable() {
    CancelInvoke("Hide");
    Invoke("Hide", delay);
}

void DisableObjectAfterDelay::Hide() {
    gameObject().SetActive(false);
}

}  // namespace dalvony
