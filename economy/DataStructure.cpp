/*
 * Holds the player's balances and the station records, loads them at start and writes them back.
 * Balances live as text in the preference store under one key each, and the station levels live in
 * one file of the data folder. Start first fills the base values from the price table, then reads
 * balances and levels, then hands the levels to the farm. A missing or damaged level file leads to
 * level-zero records built from those base values, so they must be in place before anything is
 * read.
 */
#include "economy/DataStructure.h"

#include <optional>
#include <vector>

#include "economy/Constants.h"
#include "economy/CurrencyErrors.h"
#include "economy/UpgradeDataFile.h"
#include "farm/CharacterHandler.h"
#include "logistics/ExportTruckHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/persistence/DataFolder.h"
#include "platform/persistence/PreferenceStore.h"
#include "presentation/SoundController.h"
#include "progression/StoreHandler.h"
#include "services/AdsManager.h"

namespace dalvony {
namespace {

engine::PreferenceStore& Prefs() {
    return engine::Engine::Current().Prefs();
}
engine::DataFolder& Data() {
    return engine::Engine::Current().Data();
}

// The text under `key`, first storing `initial` there when the key is missing.
std::string StoredBalance(std::string_view key, const IdleCurrency& initial) {
    engine::PreferenceStore& prefs = Prefs();
    // After this line the key exists, so the read below returns either the stored text or the
    // initial amount just written, and later calls find the same text.
    if (!prefs.HasKey(key)) prefs.SetString(key, initial.GetStringForSave());
    return prefs.GetString(key);
}

// The balance stored under `key`; a text that is not an amount, or a negative amount (which no
// arithmetic of the game gives), counts as missing.
IdleCurrency ReadBalance(std::string_view key, const IdleCurrency& initial) {
    const std::string text = StoredBalance(key, initial);
    IdleCurrency balance;
    // Points only at string literals, so it stays valid after the catch block; while it is empty
    // the balance is accepted.
    std::string_view problem;
    try {
        balance.SetValueFromString(text);
        if (balance.Value < 0) problem = "a negative amount";
    } catch (const CurrencyFormatError&) {
        problem = "not an amount";
    }
    if (problem.empty()) return balance;
    engine::Log::Warning("DataStructure: \"" + std::string(key) + "\" holds \"" + text + "\", which is " +
                         std::string(problem) + "; it starts again from " + initial.GetStringForSave());
    // The bad text is overwritten as well, so GameCurrency() and Gems(), which read the store
    // directly, agree with the amount returned here and the next start does not warn again.
    Prefs().SetString(key, initial.GetStringForSave());
    return initial;
}

// An amount of the price table, [mantissa, exponent]; missing entries read 0.
IdleCurrency TableAmount(const std::vector<int>& entry) {
    // The pair is mantissa × 10^exponent: {5, 3} gives 5 × 10^3 = 5000, {250} gives 250 because
    // the exponent reads 0, and an empty entry gives 0.
    return {entry.empty() ? 0.0 : double(entry[0]), entry.size() < 2 ? 0 : entry[1]};
}

// The stations name their capacity and time fields differently, so StationTraits supplies member
// pointers and one body serves each record. Growth factors are not touched.
template <class Record>
void SetToLevelZero(Record& record, const UpgradableItem& base) {
    using Traits = StationTraits<Record>;
    record.currentLevel = 0;
    record.*Traits::kCapacity = base.*Traits::kBaseCapacity;
    record.currentLevelUpgradeCost = base.*Traits::kBaseUpgradeCost;
    // Decided at compile time, so a record whose traits lack the entry and time pointers still
    // compiles.
    if constexpr (Traits::kHasEntryAndTime) {
        record.entryEarning = base.*Traits::kBaseEntry;
        record.*Traits::kTime = base.*Traits::kBaseTime;
    }
}

// Field by field, so that the record keeps its growth factors; the milk container keeps its own
// entry earning and time.
template <class Record>
void TakeSaved(Record& record, const Record& saved) {
    using Traits = StationTraits<Record>;
    record.currentLevel = saved.currentLevel;
    record.*Traits::kCapacity = saved.*Traits::kCapacity;
    record.currentLevelUpgradeCost = saved.currentLevelUpgradeCost;
    if constexpr (Traits::kHasEntryAndTime) {
        record.entryEarning = saved.entryEarning;
        record.*Traits::kTime = saved.*Traits::kTime;
    }
}

// Calls f(record, saved) for the store's station records and the matching ones of `saved`.
template <class Records, class F>
void ForEachSavedStation(Records records, const DataToSave& saved, F f) {
    // Pairing is by position, so this order must follow the tuple that Stations() returns.
    // TakeSaved wants the same Record type on both sides, which turns a mix-up of two different
    // record types into a compile error.
    const auto savedStations =
        std::tie(saved.feedingData, saved.milkingData, saved.milkContainerData, saved.meatFactoryData,
                 saved.milkPackagingFactoryData, saved.leatherFactoryData, saved.cheeseFactorydata,
                 saved.iceCreamFactorydata, saved.milkShakeFactorydata, saved.chocolateFactorydata);
    // The count comes from the store's tuple: a station missing from the saved list stops the
    // build, but an extra saved one would be skipped silently.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(std::get<I>(records), std::get<I>(savedStations)), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<Records>>{});
}

}  // namespace

void DataStructure::DeclareOperations(engine::OperationTable& ops) {
    ops.Add<&DataStructure::SaveLevelData>("SaveLevelData");
    ops.Add<&DataStructure::ReadLevelData>("ReadLevelData");
    ops.Add<&DataStructure::Init>("Init");
    // Start schedules this operation by name, so the text here and in its Invoke call must stay
    // the same.
    ops.Add<&DataStructure::InvokeAfterDelay>("InvokeAfterDelay");
    ops.Add<&DataStructure::DeleteData>("DeleteData");
}

// The order matters: base values come before ReadAllData, which may build level-zero records from
// them, and Init comes after it because it passes the loaded levels to the farm. The truck fleet
// is initialised a second later through InvokeAfterDelay.
void DataStructure::Start() {
    SetBaseValueAsPer_RemoteConfig();
    if (AdsManager::instance) AdsManager::instance->Init();
    if (CharacterHandler* farm = CharacterHandler::Instance()) farm->InitializaMilkingStandData();
    ReadAllData();
    Init();
    if (CharacterHandler* farm = CharacterHandler::Instance()) farm->Init();
    if (StoreHandler* store = StoreHandler::Instance()) store->InitStore();
    Invoke("InvokeAfterDelay", 1.0f);
}

// ---- balances ----

std::string DataStructure::GameCurrency() {
    return StoredBalance(kGameCurrencyKey, kInitialGameCurrency);
}
// Writes only the stored text; the gameCurrency member keeps its value until ReadAllData or
// UpdateGameCurrency sets it.
void DataStructure::GameCurrency(std::string_view text) {
    Prefs().SetString(kGameCurrencyKey, text);
}
std::string DataStructure::Gems() {
    return StoredBalance(kGemsKey, kInitialGems);
}
void DataStructure::Gems(std::string_view text) {
    Prefs().SetString(kGemsKey, text);
}

// The member is the working balance and the stored text follows it on every change, so a restart
// resumes from the latest amount.
void DataStructure::UpdateGameCurrency(const IdleCurrency& value, bool isDeduct) {
    gameCurrency = isDeduct ? gameCurrency - value : gameCurrency + value;
    GameCurrency(gameCurrency.GetStringForSave());
}

void DataStructure::UpdateGems(const IdleCurrency& value, bool isDeduct) {
    gems = isDeduct ? gems - value : gems + value;
    Gems(gems.GetStringForSave());
}

// Bred cows times the earning of one cow: 20 cows at 3 per second earn 60. Without a farm
// controller the count is 0, and so is the earning.
IdleCurrency DataStructure::GetPerSecondEarning() const {
    const CharacterHandler* farm = CharacterHandler::Instance();
    const int bred = farm ? farm->CowCreatedFromBreeding.Get() : 0;
    return IdleCurrency(bred) * BreedingInfo.earningPerSecValue;
}

// ---- start-up steps ----

void DataStructure::SetBaseValueAsPer_RemoteConfig() {
    // These are starting prices only: a station loaded from a save keeps its saved upgrade cost,
    // since TakeSavedRecords copies that instead of the base value.
    const UnlockAndUpgradeData& table = Constants::UNLOCK_AND_UPGRADE_DATA;
    baseValue.unlock_Cost_milking = TableAmount(table.MILKING_UNLOCK_COST);
    baseValue.unlock_Cost_meatFactory = TableAmount(table.MEATFACTORY_UNLOCK_COST);
    baseValue.unlock_Cost_milkPackaging = TableAmount(table.MILKPACKAGING_UNLOCK_COST);
    baseValue.unlock_Cost_leatherFactory = TableAmount(table.LEATHERFACTORY_UNLOCK_COST);
    baseValue.unlock_Cost_cheeseFactory = TableAmount(table.CHEESEFACTORY_UNLOCK_COST);
    baseValue.unlock_Cost_milkShakeFactory = TableAmount(table.MILKSHAKEFACTORY_UNLOCK_COST);
    baseValue.upgradeCost_Breeding = TableAmount(table.BREEDING_UPGRADE_COST);
    baseValue.upgradeCost_Feeding = TableAmount(table.FEEDING_UPGRADE_COST);
    baseValue.upgradeCost_milking = TableAmount(table.MILKING_UPGRADE_COST);
    baseValue.upgradeCost_milkContainer = TableAmount(table.MILK_CONTAINER_UPGRADE_COST);
    baseValue.upgradeCost_meatFactory = TableAmount(table.MEATFACTORY_UPGRADE_COST);
    baseValue.upgradeCost_milkPackaging = TableAmount(table.MILKPACKAGING_UPGRADE_COST);
    baseValue.upgradeCost_LeatherFactory = TableAmount(table.LEATHERFACTORY_UPGRADE_COST);
    baseValue.upgradeCost_CheeseFactory = TableAmount(table.CHEESEFACTORY_UPGRADE_COST);
    baseValue.upgradeCost_MilkShakeFactory = TableAmount(table.MILKSHAKEFACTORY_UPGRADE_COST);
}

void DataStructure::ReadAllData() {
    gameCurrency = ReadBalance(kGameCurrencyKey, kInitialGameCurrency);
    gems = ReadBalance(kGemsKey, kInitialGems);
    ReadLevelData();
    if (CharacterHandler* farm = CharacterHandler::Instance()) farm->ReadLevelData();
}

void DataStructure::Init() {
    SoundController::PlayBackgroundMusic();
    CharacterHandler* farm = CharacterHandler::Instance();
    if (!farm) return;
    farm->ResetFeeding_UptoUpgrade(FeedingInfo.currentLevel);
    farm->ResetMilking_UptoUpgrade(MilkingInfo.currentLevel);
    farm->ResetMeatFactory_UptoUpgrade(MeatFactoryInfo.currentLevel);
    farm->ResetMilkPackaging_UptoUpgrade(MilkPackagingInfo.currentLevel);
    farm->ResetLeatherFactory_UptoUpgrade(LeatherFactoryInfo.currentLevel);
    farm->ResetCheeseFactory_UptoUpgrade(CheeseFactoryInfo.currentLevel);
    farm->ResetMilkShakeFactory_UptoUpgrade(MilkShakefactoryInfo.currentLevel);
}

void DataStructure::InvokeAfterDelay() {
    if (ExportTruckHandler* fleet = ExportTruckHandler::Instance()) fleet->Init();
}

// Removes the two files only. Balances in the preference store and the records in memory stay, so
// a later SaveLevelData writes the current levels out again.
void DataStructure::DeleteData() {
    Data().Delete(kUpgradeDataFile);
    Data().Delete(kWalkingCharacterFile);
}

// ---- the station records and their save file ----

DataToSave DataStructure::SavedRecords() const {
    // Filled by position, so the order must match the member order of DataToSave; ice cream stands
    // before milk shake here.
    return {BreedingInfo,        FeedingInfo,          MilkingInfo,         MilkContainerInfo,
            MeatFactoryInfo,     MilkPackagingInfo,    LeatherFactoryInfo,  CheeseFactoryInfo,
            IceCreamFactoryInfo, MilkShakefactoryInfo, ChocolateFactoryInfo};
}

void DataStructure::SaveLevelData() {
    Data().Replace(kUpgradeDataFile, UpgradeDataText(SavedRecords()));
}

void DataStructure::ReadLevelData() {
    engine::DataFolder& data = Data();
    const engine::DataFolder::ReadOutcome read = data.Read(kUpgradeDataFile);
    // Missing: the first run. There but unreadable: the file is kept and this run saves nothing (the
    // data folder holds its saves), so the levels start again in memory only.
    if (!read.text && read.damage.empty()) {
        CreateLevelData();
        return;
    }
    DataToSave saved;
    // Text that was read is parsed into `saved`, otherwise the read damage is the problem; an
    // empty problem means success. Parsing into a local keeps a half-read file away from the live
    // records.
    if (const std::string problem = read.text ? ReadUpgradeData(*read.text, saved) : read.damage;
        !problem.empty()) {
        engine::Log::Warning("DataStructure: " + std::string(kUpgradeDataFile) + " is damaged (" + problem +
                             "); the station levels start again");
        // Must come before CreateLevelData, which saves under the same name and would otherwise
        // replace the damaged file.
        data.SetAside(kUpgradeDataFile, problem);
        CreateLevelData();
        return;
    }
    TakeSavedRecords(saved);
}

void DataStructure::CreateLevelData() {
    BreedingInfo.currentLevel = 0;
    BreedingInfo.earningPerSecValue = baseValue.breeding;
    BreedingInfo.earningPerSecUpgradeCost = baseValue.upgradeCost_Breeding;
    // Stations() hands out references, so the fold resets the store's own records. Breeding is set
    // by hand above because it has an earning per second where the others have a capacity.
    std::apply([&](auto&... station) { (SetToLevelZero(station, baseValue), ...); }, Stations());
    SaveLevelData();
}

void DataStructure::TakeSavedRecords(const DataToSave& saved) {
    BreedingInfo.currentLevel = saved.breedingData.currentLevel;
    BreedingInfo.earningPerSecValue = saved.breedingData.earningPerSecValue;
    BreedingInfo.earningPerSecUpgradeCost = saved.breedingData.earningPerSecUpgradeCost;
    ForEachSavedStation(Stations(), saved,
                        [](auto& station, const auto& savedStation) { TakeSaved(station, savedStation); });
}

}  // namespace dalvony
