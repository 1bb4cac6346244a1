#pragma once
// Where each product item is made, how long it takes, which progress list it is in while it is made,
// and where it waits as a box. Internal to the product items and their farm controller operations.

#include <array>
#include <vector>

#include "farm/CharacterHandler.h"

namespace dalvony {

struct ProductStep {
    CharacterType made;  // the kind while it is made; the next kind is its box in the queue
    FarmStation station;
    std::vector<CharacterRecord> CharacterHandler::*progress;  // null: no progress bar
    engine::GameObject* CharacterHandler::*queueParent;
};

inline constexpr std::array<ProductStep, 8> kProductSteps{{
    {CharacterType::CowAtMeatFactory, FarmStation::MeatFactory, &CharacterHandler::listOfCow_MeatFactory,
     &CharacterHandler::meatQueue_objectParent},
    {CharacterType::SkinAtMeatFactory, FarmStation::MeatFactory, &CharacterHandler::listOfSkin_MeatFactory,
     &CharacterHandler::skinQueue_objectParent},
    {CharacterType::MilkAtPackaging, FarmStation::MilkPackaging, &CharacterHandler::listOfBox_MilkPackaging,
     &CharacterHandler::milkBoxQueue_objectParent},
    {CharacterType::SkinAtLeatherFactory, FarmStation::LeatherFactory,
     &CharacterHandler::listOfBox_LeatherFactory, &CharacterHandler::leatherBoxQueue_objectParent},
    {CharacterType::MilkAtCheeceFactory, FarmStation::CheeseFactory,
     &CharacterHandler::listOfBox_CheeseFactory, &CharacterHandler::cheeseBoxQueue_objectParent},
    {CharacterType::MilkAtIceCreamFactory, FarmStation::IceCreamFactory, nullptr,
     &CharacterHandler::iceCreamBoxQueue_objectParent},
    {CharacterType::MilkAtMilkShakeFactory, FarmStation::MilkShakeFactory,
     &CharacterHandler::listOfBox_MilkShakeFactory, &CharacterHandler::milkShakeBoxQueue_objectParent},
    {CharacterType::MilkAtChocolateFactory, FarmStation::ChocolateFactory, nullptr,
     &CharacterHandler::chocolateBoxQueue_objectParent},
}};

// The step of an item made (`made`) or queued (`made` + 1) at a factory; null for any other kind.
inline const ProductStep* FindProductStep(CharacterType type) {
    for (const ProductStep& step : kProductSteps)
        if (step.made == type || std::int32_t(step.made) + 1 == std::int32_t(type)) return &step;
    return nullptr;
}

inline bool IsMadeKind(CharacterType type) {
    const ProductStep* step = FindProductStep(type);
    return step && step->made == type;
}

inline bool IsBoxQueueKind(CharacterType type) {
    const ProductStep* step = FindProductStep(type);
    return step && step->made != type;
}

}  // namespace dalvony
