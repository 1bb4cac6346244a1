#pragma once
// The top bar: money, gems, money per second and the level progress, refreshed every frame; and the
// game's passive income, which pays the farm's per-second earning into the money balance once a second.

#include <string>

#include "economy/IdleCurrency.h"
#include "platform/core/Component.h"
#include "presentation/NumberNotation.h"
#include "scene/SceneBinding.h"

namespace engine {
class Text;
}

namespace dalvony {

class TopHUD : public engine::Behaviour<TopHUD> {
public:
    // Calves that fill one player level.
    static constexpr int kCalvesPerLevel = 50;
    static constexpr std::string_view kLevelKey = "lu_currentLevel";

    static void DeclareOperations(engine::OperationTable& ops);

    // Pays calves bred × the breeding station's earning per calf into the money balance.
    void UpdateScoreEverySec();

    void Start() override;
    void Update() override;

    engine::Text* gameCurrencyText = nullptr;
    engine::Text* perSecondGameCurrencyText = nullptr;
    engine::Text* dimondText = nullptr;
    engine::Text* fillText = nullptr;
    engine::Text* cowCountInBreedingUpgrade = nullptr;

    // What the binder fills, by the reference table's names (scene/SceneBinder.h).
    static constexpr auto kSceneReferences = std::tuple{
        Ref("gameCurrencyText", &TopHUD::gameCurrencyText),
        Ref("perSecondGameCurrencyText", &TopHUD::perSecondGameCurrencyText),
        Ref("dimondText", &TopHUD::dimondText),
        Ref("fillText", &TopHUD::fillText),
    };

private:
    // What the labels showed last, so that an unchanged frame builds no text.
    struct Shown {
        IdleCurrency money{-1, 0};
        IdleCurrency gems{-1, 0};
        IdleCurrency perSecond{-1, 0};
        int calves = -1;
        int levelTarget = -1;
        NumberNotation notation = NumberNotation::Short;
    };
    void ShowAmount(engine::Text* label, IdleCurrency& shown, const IdleCurrency& amount,
                    std::string_view suffix);
    void ShowCalves(int calves, int levelTarget);
    int LevelTarget() const;

    Shown shown_;
};

}  // namespace dalvony
