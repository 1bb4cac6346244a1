/*
 * Takes a product item from its making at a station into a queue and finally out to the
 * supermarket. Restore attaches the record, and Init picks the way in by kind and state: drop the
 * item, have it carried again, leave it queued, or let its stay run. Update counts the stay down
 * in the record while a coroutine waits on that same record, then for room, and orders a worker.
 * The worker's callback turns the item into the next kind and adds it to the queue's count.
 */
#include "farm/Character_AfterMeatFActory.h"

#include <algorithm>

#include "farm/ProductChain.h"
#include "farm/RoomAhead.h"
#include "farm/StayCountdown.h"
#include "logistics/WorkerHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace dalvony {

void Character_AfterMeatFActory::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&Character_AfterMeatFActory::SendToSuperMarket>("SendToSuperMarket");
}

CharacterHandler& Character_AfterMeatFActory::Handler() const {
    return *CharacterHandler::Instance();
}

void Character_AfterMeatFActory::Restore(CharacterRecord record) {
    TakeRecord(std::move(record));
    Init();
    UpdateAllListOfProgress();
}

void Character_AfterMeatFActory::Init() {
    if (!characterInfo || !CharacterHandler::Instance()) {
        engine::Log::Error("a product item started without its record or the farm controller");
        return;
    }
    if (!FindProductStep(thisCharacterType)) {
        // No factory makes or queues this kind (a damaged record): nothing could ever move it on.
        engine::Log::Warning("a product item of kind " + std::to_string(std::int32_t(thisCharacterType)) +
                             " has no place in the chain and is dropped");
        // The record goes together with the object, so that no record is left without an item.
        Handler().RemoveCharacterData(*characterInfo);
        scene().Destroy(gameObject());
        return;
    }
    SetObjectParent(thisCharacterType);
    if (characterInfo->isOnPath)
        MoveToNext();  // restored while carried: a new carrier is ordered
    else if (!CheckIfInQueue())
        StartCoroutine(StartFromRemainStayTime());
}

void Character_AfterMeatFActory::Update() {
    if (!characterInfo) return;
    CountDownStay(*characterInfo, engine::Time().deltaTime);
    // An item is made once: its stay never starts again, so there is nothing left to count.
    if (characterInfo->remainTimeToStay == 0) LeaveUpdates();
}

// Only kinds being made have a stay. The step is used without a null check, so IsMadeKind must
// hold only for kinds that have one.
float Character_AfterMeatFActory::TimeToStay() const {
    if (!IsMadeKind(thisCharacterType)) return 0;
    return float(Handler().StayTimeAt(FindProductStep(thisCharacterType)->station));
}

void Character_AfterMeatFActory::SetObjectParent(CharacterType type) {
    const ProductStep* step = FindProductStep(type);
    if (!step) return;
    CharacterHandler& handler = Handler();
    // Items still being made share one parent; queued ones go under the parent of their own queue.
    engine::GameObject* parent = step->made == type ? handler.characterParent : handler.*step->queueParent;
    if (parent) gameObject().SetParent(parent);
}

engine::Routine Character_AfterMeatFActory::StartFromRemainStayTime() {
    co_await StayIsOver(characterInfo);
    SetObjectParent(thisCharacterType);
    // A finished product waits at its factory while its queue is full or its truck is loading.
    CharacterHandler& handler = Handler();
    // Its kind changes only once it is carried on.
    co_await RoomToLeave(handler, thisCharacterType);
    // The list and the count are both looked up by the current kind, so they must be updated
    // before arrival changes it.
    RemoveData_From_AllListOfProgress();
    handler.UpdateCount_Out(thisCharacterType);
    MoveToNext();
}

void Character_AfterMeatFActory::MoveToNext() {
    // Set before the worker is ordered, so that a record restored from the middle of a carry makes
    // Init order a new one.
    characterInfo->isOnPath = true;
    WorkerHandler* workers = WorkerHandler::Instance();
    if (!workers) {
        engine::Log::Error("no worker service to carry a product to its queue");
        return;
    }
    // The worker may arrive after the item is gone, so the callback keeps the id and resolves it
    // then, instead of holding on to this.
    engine::Scene* itemScene = &scene();
    const engine::ObjectId item = gameObject().Id();
    workers->CreateWorker(thisCharacterType, [itemScene, item] {
        if (engine::GameObject* object = itemScene->Resolve(item))
            if (auto* product = object->GetComponent<Character_AfterMeatFActory>())
                product->OnReachedCallback();
    });
}

void Character_AfterMeatFActory::OnReachedCallback() {
    characterInfo->isOnPath = false;
    OnReachedAtTarget();
}

void Character_AfterMeatFActory::OnReachedAtTarget() {
    // Has to come first, as the count and the parent follow the new kind: MilkAtPackaging, 24,
    // becomes MilkBox_InQueue, 25.
    SetCharacterType(CharacterType(std::int32_t(thisCharacterType) + 1));
    Handler().UpdateCount_In(thisCharacterType);  // the box joins the queue and its stack
    SetObjectParent(thisCharacterType);
}

void Character_AfterMeatFActory::SendToSuperMarket() {
    CharacterHandler& handler = Handler();
    // The count is taken down by the queued kind; no next kind is set, since the item ends here.
    handler.UpdateCount_Out(thisCharacterType);
    handler.RemoveCharacterData(*characterInfo);
    scene().Destroy(gameObject());
}

void Character_AfterMeatFActory::UpdateAllListOfProgress() {
    const ProductStep* step = FindProductStep(thisCharacterType);
    // Listed only while at its station, not when carried or queued. The search below keeps a
    // record from being listed twice.
    if (!step || !step->progress || step->made != thisCharacterType || characterInfo->isOnPath) return;
    auto& list = Handler().*step->progress;
    if (std::find(list.begin(), list.end(), characterInfo) == list.end()) list.push_back(characterInfo);
}

void Character_AfterMeatFActory::RemoveData_From_AllListOfProgress() {
    const ProductStep* step = FindProductStep(thisCharacterType);
    if (step && step->progress) std::erase(Handler().*step->progress, characterInfo);
}

bool Character_AfterMeatFActory::CheckIfInQueue() const {
    return IsBoxQueueKind(thisCharacterType);
}

}  // namespace dalvony
