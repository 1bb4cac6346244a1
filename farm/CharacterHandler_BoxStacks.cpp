/*
 * Shows and hides the boxes of the farm's queue stacks, where a box is a child object of the stack
 * that is switched on or off in place. Each Increase and Decrease method picks one stack and
 * passes its index on to ShowBox, which does the checking and the switching. No count is kept or
 * changed here, so the caller has to name the box that matches its own booking.
 */
#include "farm/CharacterHandler.h"
#include "platform/core/Log.h"

namespace dalvony {

// Sets a state instead of toggling it, so a repeated request for the same box leaves it as it is.
// A null stack is skipped without a log entry, while a bad index is logged.
void CharacterHandler::ShowBox(engine::GameObject* stack, int ind, bool shown) {
    if (!stack) return;
    // The queue limit keeps the index inside the stack; a request outside it is a booking fault.
    if (ind < 0 || ind >= kQueueLimit || ind >= stack->ChildCount()) {
        engine::Log::Warning("box " + std::to_string(ind) + " of the stack \"" + stack->Name() +
                             "\" does not exist; ignored");
        return;
    }
    // Here ind is zero-based and below both limits: a stack with 3 children accepts 0 to 2, even
    // if kQueueLimit is larger.
    stack->Child(ind).SetActive(shown);
}

void CharacterHandler::IncreaseMeatInQueue(int ind) {
    ShowBox(meatBoxParent, ind, true);
}
void CharacterHandler::DecreaseMeatInQueue(int ind) {
    ShowBox(meatBoxParent, ind, false);
}
void CharacterHandler::IncreaseSkinInQueue(int ind) {
    ShowBox(skinParent, ind, true);
}
void CharacterHandler::DecreaseSkinInQueue(int ind) {
    ShowBox(skinParent, ind, false);
}
void CharacterHandler::IncreaseMilkBoxInQueue(int ind) {
    ShowBox(milkBoxParent, ind, true);
}
void CharacterHandler::DecreaseMilkBoxInQueue(int ind) {
    ShowBox(milkBoxParent, ind, false);
}
void CharacterHandler::IncreaseLeatherBoxInQueue(int ind) {
    ShowBox(leatherBoxParent, ind, true);
}
void CharacterHandler::DecreaseLeatherBoxInQueue(int ind) {
    ShowBox(leatherBoxParent, ind, false);
}
void CharacterHandler::IncreaseCheeseBoxInQueue(int ind) {
    ShowBox(cheeseBoxParent, ind, true);
}
void CharacterHandler::DecreaseCheeseBoxInQueue(int ind) {
    ShowBox(cheeseBoxParent, ind, false);
}
void CharacterHandler::IncreaseIceCreamBoxInQueue(int ind) {
    ShowBox(iceCreamBoxParent, ind, true);
}
void CharacterHandler::DecreaseIceCreamBoxInQueue(int ind) {
    ShowBox(iceCreamBoxParent, ind, false);
}
void CharacterHandler::IncreaseMilkShakeBoxInQueue(int ind) {
    ShowBox(milkShakeBoxParent, ind, true);
}
void CharacterHandler::DecreaseMilkShakeBoxInQueue(int ind) {
    ShowBox(milkShakeBoxParent, ind, false);
}
void CharacterHandler::IncreaseChocolateBoxInQueue(int ind) {
    ShowBox(chocolateBoxParent, ind, true);
}
void CharacterHandler::DecreaseChocolateBoxInQueue(int ind) {
    ShowBox(chocolateBoxParent, ind, false);
}

}  // namespace dalvony
