#pragma once
// The game's fixed balance values. Set once per process; the farm controller overwrites the station
// caps when it initialises (from the building stages of the scene), the store the pack amounts, and
// the remote configuration the two tunable tables.

#include <string_view>
#include <tuple>

#include "economy/CellsPackData.h"
#include "economy/IdleCurrency.h"
#include "economy/UnlockAndUpgradeData.h"

namespace dalvony {

struct Constants {
    // Station caps: a station's level runs from 0 to its cap - 1.
    static inline int MaxLimit_Breeding = 100;
    static inline int MaxLimit_Feeding = 50;
    static inline int MaxLimit_Milking = 50;
    static inline int MaxLimit_MilkContainer = 100;
    static inline int MaxLimit_MeatFactory = 50;
    static inline int MaxLimit_MilkPackaging = 50;
    static inline int MaxLimit_LeatherFactory = 50;
    static inline int MaxLimit_CheeseFactory = 50;
    static inline int MaxLimit_MilkShakeFactory = 50;
    static inline int MaxLimit_ChocolateFactory = 50;
    static inline int MaxLimit_IceCreamFactory = 50;

    // Money given by store packs 1 to 6.
    static inline IdleCurrency GAMECURRENCY_PACK_1_COINS = 100;
    static inline IdleCurrency GAMECURRENCY_PACK_2_COINS = 100;
    static inline IdleCurrency GAMECURRENCY_PACK_3_COINS = 100;
    static inline IdleCurrency GAMECURRENCY_PACK_4_COINS = 100;
    static inline IdleCurrency GAMECURRENCY_PACK_5_COINS = 100;
    static inline IdleCurrency GAMECURRENCY_PACK_6_COINS = 100;

    // Gem price of store packs 1 to 6.
    static constexpr int GAMECURRENCY_PACK_1_AMOUNT = 50;
    static constexpr int GAMECURRENCY_PACK_2_AMOUNT = 100;
    static constexpr int GAMECURRENCY_PACK_3_AMOUNT = 150;
    static constexpr int GAMECURRENCY_PACK_4_AMOUNT = 500;
    static constexpr int GAMECURRENCY_PACK_5_AMOUNT = 1200;
    static constexpr int GAMECURRENCY_PACK_6_AMOUNT = 2500;

    // The active money-pack and price tables.
    static inline CellsPackData CELLPACKDATA{};
    static inline UnlockAndUpgradeData UNLOCK_AND_UPGRADE_DATA{};

    // Opened from the settings panel. The published page's address goes here.
    static constexpr std::string_view PRIVACY_POLICY = "https://dalvony.example/privacy-policy";

    // Every value the game changes while it runs, as references: a copy keeps them and assigning the
    // copy back restores them (tests, and runs that start over in the same process).
    static auto Changeable() {
        return std::tie(MaxLimit_Breeding, MaxLimit_Feeding, MaxLimit_Milking, MaxLimit_MilkContainer,
                        MaxLimit_MeatFactory, MaxLimit_MilkPackaging, MaxLimit_LeatherFactory,
                        MaxLimit_CheeseFactory, MaxLimit_MilkShakeFactory, MaxLimit_ChocolateFactory,
                        MaxLimit_IceCreamFactory, GAMECURRENCY_PACK_1_COINS, GAMECURRENCY_PACK_2_COINS,
                        GAMECURRENCY_PACK_3_COINS, GAMECURRENCY_PACK_4_COINS, GAMECURRENCY_PACK_5_COINS,
                        GAMECURRENCY_PACK_6_COINS, CELLPACKDATA, UNLOCK_AND_UPGRADE_DATA);
    }
};

}  // namespace dalvony
