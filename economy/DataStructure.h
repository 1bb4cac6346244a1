#pragma once
// The game's data store, the first object to act when the main scene starts: the two balances, the
// base values of every station and the eleven station records. Balances live in the preference store
// (as IdleCurrency's stored text, written at every change); the station records in "/mf_UpgradeData"
// (rewritten after every level-up). Its start-up brings the farm, the ads, the store and the trucks
// up in a fixed order. Every other part reads balances and records through it and changes the records
// in place.
//
// Damage: a "/mf_UpgradeData" that cannot be read or is not a sound save (see UpgradeDataFile.h) is
// set aside and the station records start as on a first run; the balances are not touched. A balance
// text that is not an amount is logged and counts as missing (its initial amount is stored).

#include <string>
#include <string_view>
#include <tuple>

#include "economy/DataToSave.h"
#include "economy/IdleCurrency.h"
#include "economy/StationData.h"
#include "economy/UpgradableItem.h"
#include "platform/core/Component.h"
#include "platform/core/Singleton.h"

namespace dalvony {

class DataStructure : public engine::Behaviour<DataStructure>, public engine::Singleton<DataStructure> {
public:
    static constexpr std::string_view kUpgradeDataFile = "/mf_UpgradeData";
    // The farm controller's file of walking characters, removed with the station records by DeleteData.
    static constexpr std::string_view kWalkingCharacterFile = "/WalkingCharacterData";
    static constexpr std::string_view kGameCurrencyKey = "mf_gamecurrency";
    static constexpr std::string_view kGemsKey = "mf_gems";
    static constexpr IdleCurrency kInitialGameCurrency{5, 3};
    static constexpr IdleCurrency kInitialGems{10, 0};
    // The base values the scene sets (in assets/), read into baseValue by the scene builder.
    static constexpr std::string_view kBaseValuesAsset = "economy/base_values.json";

    static void DeclareOperations(engine::OperationTable& ops);

    IdleCurrency gameCurrency;
    IdleCurrency gems;
    UpgradableItem baseValue;
    BreedingData BreedingInfo;
    FeedingData FeedingInfo;
    MilkingData MilkingInfo;
    MilkContainerData MilkContainerInfo;
    MeatFactoryData MeatFactoryInfo;
    MilkPackagingFactoryData MilkPackagingInfo;
    LeatherFactoryData LeatherFactoryInfo;
    CheeseFactoryData CheeseFactoryInfo;
    IceCreamFactoryData IceCreamFactoryInfo;
    MilkShakeFactoryData MilkShakefactoryInfo;
    ChocolateFactoryData ChocolateFactoryInfo;

    // The start-up sequence.
    void Start() override;

    // The stored text of the money balance; reading a missing key first stores the initial amount.
    std::string GameCurrency();
    void GameCurrency(std::string_view text);
    // The same for the gem balance.
    std::string Gems();
    void Gems(std::string_view text);

    // Adds `value` to the balance (or takes it off when isDeduct; never below zero) and stores it at
    // once. Callers test affordability first.
    void UpdateGameCurrency(const IdleCurrency& value, bool isDeduct);
    void UpdateGems(const IdleCurrency& value, bool isDeduct);

    // Cows created from breeding × the breeding record's earning per calf per second.
    IdleCurrency GetPerSecondEarning() const;

    // Replaces "/mf_UpgradeData" with the current station records.
    void SaveLevelData();
    // Reads the station records from "/mf_UpgradeData", or creates it (first run).
    void ReadLevelData();
    // Starts the background music and shows every station's building stages up to its level.
    void Init();
    // The save file's record as it would be written now.
    DataToSave SavedRecords() const;

private:
    void SetBaseValueAsPer_RemoteConfig();
    void ReadAllData();
    void InvokeAfterDelay();
    void DeleteData();

    // Every station record but breeding, in the order of the save file.
    auto Stations() {
        return std::tie(FeedingInfo, MilkingInfo, MilkContainerInfo, MeatFactoryInfo, MilkPackagingInfo,
                        LeatherFactoryInfo, CheeseFactoryInfo, IceCreamFactoryInfo, MilkShakefactoryInfo,
                        ChocolateFactoryInfo);
    }
    // The first run: every record at level 0 with its station's base values, then saved.
    void CreateLevelData();
    void TakeSavedRecords(const DataToSave& saved);
};

}  // namespace dalvony
