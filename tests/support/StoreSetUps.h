#pragma once
// A store without its screen, for test scenes that leave the store out: the set-ups the game asks of
// it (the data store's start-up, the first calf) show as its exchange section placed, which each look
// puts back.

#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "progression/StoreHandler.h"

namespace dalvony_test {

class StoreSetUps {
public:
    explicit StoreSetUps(engine::Scene& scene) {
        engine::GameObject& home = engine::CreateUIObject(scene, "Store", nullptr);
        store_ = &home.AddComponent<dalvony::StoreHandler>();
        section_ = engine::CreateUIObject(scene, "MoreMoney", &home).GetComponent<engine::RectTransform>();
        store_->moreMoneyContent = &section_->gameObject();
    }

    // Whether the store was set up since the last look.
    bool SetUpSinceLastLook() {
        const bool placed = section_->anchoredPosition.y != 0;
        section_->anchoredPosition = {};
        return placed;
    }

private:
    dalvony::StoreHandler* store_ = nullptr;
    engine::RectTransform* section_ = nullptr;
};

}  // namespace dalvony_test
