#pragma once
// One cow, from a newborn calf to the meat factory. It walks with its path-finding agent from station
// to station, stays its time at each, pays the station's entry earning on arrival, waits in the two
// wait areas until the player sends it on, and books every arrival and departure with the farm
// controller. Its record (shared with the controller's walking list) is its saved state: a restored
// cow resumes from it.
//
// Files: Character_Navmesh.cpp (start, per frame, walking, wandering, leaving a wait area),
// _Stay.cpp (arrival, stay, stand search, departure, restore), _Looks.cpp (models, animations,
// the milking bar, the earning pop-up).

#include <string>

#include "farm/WalkingAgent.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"

namespace engine {
class Animator;
class Image;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace dalvony {

class CharacterHandler;

class Character_Navmesh : public engine::Behaviour<Character_Navmesh>, public WalkingAgent {
public:
    Character_Navmesh() : WalkingAgent(CharacterType::Calf) {}

    // The cow walks at least this long before an arrival counts (a freshly sent agent still reads as
    // arrived), and longer when it leaves a wait area.
    static constexpr float kArrivalDelay = 2;
    static constexpr float kLeaveWaitAreaArrivalDelay = 10;
    // Until this many calves have been bred, feeding keeps every cow this long.
    static constexpr int kOpeningFeedingCalves = 16;
    static constexpr float kOpeningFeedingStay = 60;
    // A cow that holds no milk stand.
    static constexpr int kNoMilkStand = -1;

    static void DeclareOperations(engine::OperationTable& ops);

    engine::NavMeshAgent* agent = nullptr;                // its own, taken when it wakes
    const engine::GameObject* entryEarningPre = nullptr;  // the "+amount" pop-up
    engine::Transform* target = nullptr;
    // Armed: the walk to `target` is under way and its arrival will be taken.
    bool isMovingToTarget = false;
    bool isMovingAroundLocalArea = false;
    engine::Animator* anim = nullptr;  // of the current model
    bool gameStarted = false;
    float _speed = 0;
    engine::Image* fillImage = nullptr;  // the milking bar of the current model
    engine::ObjectId milkMen = 0;        // the milker called to this cow's stand, while he is there

    // After TakeRecord (breeding, restore): starts the cow.
    void Init();
    // A restored cow: its record, then Init.
    void Restore(CharacterRecord record);

    void Awake() override;
    void Update() override;

    void MoveToTarget();
    // Leaves a wait area, if the next station is open and has room (both wait areas use it).
    void MoveToMilking();
    void MoveAroundLocalArea();
    engine::Routine OnReachedAtTarget();
    engine::Routine StartFromRemainStayTime();
    float TimeToStay() const;
    bool CheckIfInQueue() const;

    void EnableDisableCharacter(CharacterType type);
    void EnableCharacter();
    void DisableCharacter();
    // The model made from a template as the cow's only child.
    void SetCurrentCharacter(const engine::GameObject& model);

    void PlayWalkAnimation();
    void PlayWalkAndEatAnimation();
    void PlayIdleAnimation();
    void RandomIdleAnimation();
    void StartFillingAnim(engine::GameObject* g);
    void InstantiateEntryEnrningPre(const std::string& str);

    void UpdateAllListOfProgress();
    void RemoveData_From_AllListOfProgress();
    void SetMovingBoolAfterDelay() { isMovingToTarget = true; }
    // A tap on a cow does nothing.
    void OnClickCharacter() {}

private:
    CharacterHandler& Handler() const;
    void TakeArrival();
    void ReachMidpoint();
    engine::Transform* NextTarget();
    void WalkTo(engine::Transform& point, float armingDelay);
    bool ReachedStandFromMilkingBuilding() const;
    void PayEntryEarning();
    engine::Routine StayThenLeave();
    engine::Routine SearchStandOrDepart();
    engine::Routine SearchMilkStand();
    void ReturnMilkStand();
    void SendMilkerHome();
    void AmbientFiguresAtFeeding();
    engine::GameObject* Model() const;

    engine::TweenHandle milkingBar_;
};

}  // namespace dalvony
