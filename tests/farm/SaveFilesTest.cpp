// The two save files: exact keys and order, the save points, restore, and damaged files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "farm/SavedFarmRanges.h"
#include "platform/core/Log.h"
#include "tests/farm/FarmScene.h"

namespace dalvony {
namespace {

using Type = CharacterType;
namespace fs = std::filesystem;

// Follows the farm's walking records and counters into their two JSON files and back. A test
// changes the handler's state or replaces a file's text, then triggers a save or a read, and
// compares the file or the restored state with what went in. Saves are started by a direct call, a
// pause, a quit or deactivating the handler's object; reads by a direct call or by the first step
// of a new farm. That first step matters in both directions, since a handler that has not yet read
// its files must not write them. Key order is part of the format, so it is compared as a list of
// names.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

// The fifty counters, in the order the file must hold them.
const std::vector<std::string> kCountDataKeys = {
    "meatBoxCount_StartedFor_MeatFactoryQueue",
    "meatBoxIn_MeatFactoryQueue",
    "meatBoxCount_StartedForSuperMarket",
    "meatBoxCount_AtSuperMarket",
    "skinCountIn_MeatFactory",
    "skinCount_StartedFor_MeatFactoryQueue",
    "skinIn_MeatFactoryQueue",
    "milkQuantityAt_MilkContainer",
    "emptytruck_StartedForLeatherFactory",
    "leatherQuantity_StartedForLeatherFactory",
    "leatherQuantityAt_LeatherFactory",
    "leatherBox_StartedFor_LeatherFactory_Queue",
    "leatherBoxIn_LeatherFactoryQueue",
    "leatherBoxCount_StartedForLeatherFactoryToSM",
    "leatherBoxCount_AtSuperMarket",
    "emptytruck_StartedForMilkPackaging",
    "milkQuantity_StartedForMilkPackaging",
    "milkQuantityAt_Packaging",
    "milkBox_StartedFor_MilkPackaging_Queue",
    "milkBoxIn_PackagingQueue",
    "milkBoxCount_StartedForPackagingToSM",
    "milkBoxCount_AtSuperMarket",
    "emptytruck_StartedForCheeseFactory",
    "milkQuantity_StartedForCheeseFactory",
    "milkQuantityAt_CheeseFactory",
    "cheeseBox_StartedFor_CheeseFactory_Queue",
    "cheeseBoxIn_Queue",
    "cheeseBoxCount_StartedFromCheeseFactoryToSM",
    "cheeseBoxCount_AtSuperMarket",
    "emptytruck_StartedForIceCreamFactory",
    "milkQuantity_StartedForIceCreamFactory",
    "milkQuantityAt_MilkShakeFactory",
    "iceCreamBox_StartedFor_IceCreamFactory_Queue",
    "milkShakeBoxIn_Queue",
    "milkShakeBoxCount_StartedFromMilkShakeFactoryToSM",
    "milkShakeBoxCount_AtSuperMarket",
    "emptytruck_StartedForMilkShakeFactory",
    "milkQuantity_StartedForMilkShakeFactory",
    "milkQuantityAt_IceCreamFactory",
    "milkShakeBox_StartedFor_MilkShakeFactory_Queue",
    "iceCreamBoxIn_Queue",
    "iceCreamBoxCount_StartedFromIceCreamFactoryToSM",
    "iceCreamBoxCount_AtSuperMarket",
    "emptytruck_StartedForChocolateFactory",
    "milkQuantity_StartedForChocolateFactory",
    "milkQuantityAt_ChocolateFactory",
    "chocolateBox_StartedFor_ChocolateFactory_Queue",
    "chocolateBoxIn_Queue",
    "chocolateBoxCount_StartedFromIceCreamFactoryToSM",
    "chocolateBoxCount_AtSuperMarket",
};

// The values differ from zero so that a field lost on the way to the file or back is noticed. The
// fractions 12.5 and 1.5 are exact in binary, which lets the tests compare them with plain
// equality.
CharacterRecord Record(Type type, int stand = 0) {
    auto record = std::make_shared<CharacterPathData>();
    record->characterType = type;
    record->remainTimeToStay = 12.5f;
    record->milkStandIndex = stand;
    record->isOnPath = true;
    record->currentPosition = {1.5f, 0, -2};
    record->currentRotation = {0, 90, 0};
    record->_color = CharacterColor::Brown;
    return record;
}

class SaveFilesTest : public ::testing::Test {
protected:
    // The start-up reads the files in this step, so the handler is allowed to save by the time a
    // test body runs.
    void SetUp() override { farm.Step(); }

    CharacterHandler& h() { return farm.Handler(); }
    std::optional<std::string> File(std::string_view name) { return farm.Data().ReadAll(name); }

    dalvony_test::FarmScene farm;
};

TEST_F(SaveFilesTest, BothFilesAreCompactWithEveryKeyInDeclarationOrder) {
    h().walkingCharacterData.walkingCharacterList.push_back(Record(Type::CowAtMilking, 2));
    h().countData.milkShakeBoxIn_Queue = 4;
    h().SaveLevelData();

    const std::string walking = *File("/WalkingCharacterData");
    // No key contains a space, so a space or line break anywhere would mean that the file was
    // written in an indented form.
    EXPECT_EQ(walking.find('\n'), std::string::npos);
    EXPECT_EQ(walking.find(' '), std::string::npos);
    // ordered_json keeps the keys as they stand in the text; the default json type would sort them
    // and hide a wrong order.
    const auto json = nlohmann::ordered_json::parse(walking);
    EXPECT_EQ(Keys(json), std::vector<std::string>{"walkingCharacterList"});
    const auto& cow = json["walkingCharacterList"][0];
    EXPECT_EQ(Keys(cow), (std::vector<std::string>{
                             "characterType", "currentTime", "remainTimeToStay", "subPathNumber",
                             "milkStandIndex", "isOnPath", "isGoingIntoMilkingHome", "isGoingToMilkStand",
                             "isGoneThroughRandomPoint", "currentPosition", "currentRotation", "_color"}));
    // Enumerations are stored as their numbers, CowAtMilking as 3 and Brown as 1. Renumbering an
    // enumerator would therefore change the meaning of files that players already have.
    EXPECT_EQ(cow["characterType"], 3);
    EXPECT_EQ(cow["_color"], 1);
    EXPECT_EQ(cow["isOnPath"], true);
    EXPECT_EQ(cow["remainTimeToStay"], 12.5);
    EXPECT_EQ(Keys(cow["currentPosition"]), (std::vector<std::string>{"x", "y", "z"}));

    const std::string counts = *File("/CountDataPath");
    EXPECT_EQ(counts.find('\n'), std::string::npos);
    const auto countJson = nlohmann::ordered_json::parse(counts);
    // Compares names and positions at once, so a counter that is renamed, moved, added or left out
    // fails here.
    EXPECT_EQ(Keys(countJson), kCountDataKeys);
    EXPECT_EQ(countJson["milkShakeBoxIn_Queue"], 4);
}

TEST_F(SaveFilesTest, ARestartRestoresTheRecordsAndTheCounters) {
    h().walkingCharacterData.walkingCharacterList = {Record(Type::Calf), Record(Type::CowAtMilking, 2),
                                                     Record(Type::MeatBoxAtMeatFactory_InQueue)};
    // A counter that no walking record stands for (milk units), so the file alone decides it.
    h().countData.milkQuantityAt_MilkContainer = 7;
    h().SaveLevelData();

    // A second farm with its own data folder stands for the restarted game. Both files must be
    // copied in before its first step, because that step reads them.
    dalvony_test::FarmScene next;
    for (const char* name : {"/WalkingCharacterData", "/CountDataPath"})
        next.Data().Replace(name, *File(name));
    next.Step();  // the start-up reads them
    CharacterHandler& restored = next.Handler();
    EXPECT_EQ(restored.countData.milkQuantityAt_MilkContainer, 7);
    // The queued box of the walking records is what the queue counter says, whatever the file held.
    EXPECT_EQ(restored.countData.meatBoxIn_MeatFactoryQueue, 1);
    // Stops the test on a wrong size, as the next line indexes into the list.
    ASSERT_EQ(restored.walkingCharacterData.walkingCharacterList.size(), 3u);
    const CharacterPathData& cow = *restored.walkingCharacterData.walkingCharacterList[1];
    EXPECT_EQ(cow.characterType, Type::CowAtMilking);
    EXPECT_EQ(cow.currentPosition, (engine::Vec3{1.5f, 0, -2}));
    EXPECT_EQ(cow._color, CharacterColor::Brown);
    // The cows come from the cow template and the item from the item template, whose agents restore
    // them.
    std::vector<std::string> restored_from;
    // The children are listed in the order of the records: calf, cow, meat box.
    for (int i = 0; i < restored.characterParent->ChildCount(); ++i)
        restored_from.push_back(restored.characterParent->Child(i).Name());
    EXPECT_EQ(restored_from, (std::vector<std::string>{"Cow", "Cow", "Item"}));
    // Each record got its agent under the character parent, where it was.
    ASSERT_EQ(restored.characterParent->ChildCount(), 3);
    EXPECT_EQ(restored.characterParent->Child(1).transform().Position(), (engine::Vec3{1.5f, 0, -2}));
    // The restored milking cow's stand 2 is taken before Init, so no new cow is sent to it.
    EXPECT_EQ(restored.usedMilkingStand, std::vector<int>{2});
    // Stand numbers are child indexes counted from 0, so stand 2 is GetChild(2). Three requests
    // must not return it, and the fourth finds no stand left.
    for (int i = 0; i < 3; ++i) EXPECT_NE(restored.GetMilkingPoint(), &restored.milkingPoints->GetChild(2));
    EXPECT_EQ(restored.GetMilkingPoint(), nullptr);
}

TEST_F(SaveFilesTest, MissingKeysReadAsZeroAndUnknownKeysAreIgnored) {
    farm.Data().Replace("/CountDataPath", R"({"cheeseBoxCount_AtSuperMarket":3,"somethingElse":9})");
    farm.Data().Replace("/WalkingCharacterData",
                        R"({"walkingCharacterList":[{"characterType":1}],"extra":[]})");
    // This 5 must not survive the read: a key missing from the file sets its counter to 0 instead
    // of keeping the value in memory.
    h().countData.milkQuantityAt_MilkContainer = 5;
    h().ReadLevelData();
    EXPECT_EQ(h().countData.cheeseBoxCount_AtSuperMarket, 3);
    EXPECT_EQ(h().countData.milkQuantityAt_MilkContainer, 0);
    ASSERT_EQ(h().walkingCharacterData.walkingCharacterList.size(), 1u);
    EXPECT_EQ(h().walkingCharacterData.walkingCharacterList[0]->remainTimeToStay, 0);
}

// A walking list of `count` records of one kind, in the file's own form.
std::string WalkingList(int kind, int count, const std::string& extra = "") {
    // The extra text goes inside each record, after its kind. A call with kind 1 and count 2 gives
    // {"walkingCharacterList":[{"characterType":1},{"characterType":1}]}.
    std::string list;
    for (int i = 0; i < count; ++i)
        list += std::string(i ? "," : "") + R"({"characterType":)" + std::to_string(kind) + extra + "}";
    return R"({"walkingCharacterList":[)" + list + "]}";
}

// A file that exists but is not one the game wrote (not its format, another shape, a value the game
// cannot hold) is set aside whole, and only that file starts empty: the other one is still read.
TEST_F(SaveFilesTest, ADamagedFileIsSetAsideAndTheOtherOneStillRead) {
    const std::string kWalking = "/WalkingCharacterData", kCounts = "/CountDataPath";
    // Both sound texts leave a mark that can be checked, two records in one and a counter of 2 in
    // the other, so it is visible that the undamaged file was really read.
    const std::string soundWalking = WalkingList(1, 2),
                      soundCounts = R"({"leatherQuantity_StartedForLeatherFactory":2})";
    // Each row damages one file only. Several rows lie just past an edge: a stay of 86401 seconds
    // is one more than a day, and 6 boxes queued with 5 on their way make 11 for a queue of ten.
    // The text with a zero byte is built with its length, as it would otherwise end at that byte.
    const struct {
        const char* what;
        std::string file, text;
    } damaged[] = {
        {"cut short", kWalking, "{\"walkingCharacterList\":[{\"characterType\":"},
        {"an array", kWalking, "[1,2,3]"},
        {"a kind that is text", kWalking, R"({"walkingCharacterList":[{"characterType":"cow"}]})"},
        {"a flag that is a number", kWalking, R"({"walkingCharacterList":[{"isOnPath":1}]})"},
        {"not text", kWalking, std::string("\0\xff", 2)},
        {"another shape", kWalking, R"({"unexpected":{"walkingCharacterList":[]}})"},
        {"an empty object", kWalking, "{}"},
        {"a stay past a day", kWalking, WalkingList(1, 1, R"(,"remainTimeToStay":86401)")},
        {"a negative stay", kWalking, WalkingList(1, 1, R"(,"remainTimeToStay":-1)")},
        {"20000 meat boxes", kWalking, WalkingList(6, 20000)},
        {"another shape", kCounts, R"({"unexpected":3})"},
        {"an empty object", kCounts, "{}"},
        {"a negative queue", kCounts, R"({"milkBoxIn_PackagingQueue":-1})"},
        {"a counter near the integer limit", kCounts, R"({"meatBoxCount_AtSuperMarket":2147483647})"},
        {"a counter near the negative limit", kCounts,
         R"({"emptytruck_StartedForLeatherFactory":-2147483648})"},
        {"20000 boxes in a queue of ten", kCounts, R"({"meatBoxIn_MeatFactoryQueue":20000})"},
        {"a queue over with the boxes on their way", kCounts,
         R"({"cheeseBoxIn_Queue":6,"cheeseBox_StartedFor_CheeseFactory_Queue":5})"},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.file + ": " + c.what);
        // A new farm for each row keeps the files set aside by earlier rows out of the count
        // below.
        dalvony_test::FarmScene fresh;
        // The start-up has to be over before the files are replaced; otherwise it would read the
        // damaged one first, outside the log capture.
        fresh.Step();
        fresh.Data().Replace(kWalking, c.file == kWalking ? c.text : soundWalking);
        fresh.Data().Replace(kCounts, c.file == kCounts ? c.text : soundCounts);
        engine::Log::StartCapture();
        fresh.Handler().ReadLevelData();
        EXPECT_TRUE(engine::Log::Captured(c.file + " is damaged"));
        engine::Log::StopCapture();
        const CharacterHandler& h = fresh.Handler();
        EXPECT_EQ(h.walkingCharacterData.walkingCharacterList.size(), c.file == kWalking ? 0u : 2u);
        EXPECT_EQ(h.countData.leatherQuantity_StartedForLeatherFactory, c.file == kCounts ? 0 : 2);
        // The damaged text no longer stands under its own name, so a later read does not meet it
        // again.
        EXPECT_FALSE(fresh.Data().Exists(c.file));
        int setAside = 0;
        for (const auto& entry : fs::directory_iterator(fresh.Data().Root()))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
                ++setAside;
                // The name in the table begins with a slash, which substr(1) drops before it is
                // compared with the file name on disk.
                EXPECT_TRUE(entry.path().filename().string().starts_with(c.file.substr(1)));
                // Binary mode keeps the bytes as they are, which the row with a zero byte and 0xFF
                // needs for an exact comparison.
                std::ifstream in(entry.path(), std::ios::binary);
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text) << "kept as it was";
            }
        // Exactly one: the damaged file was moved once and the sound one was left in place.
        EXPECT_EQ(setAside, 1);
    }
}

// The edges of the ranges are values the game can hold (the start-up may still correct a counter
// against the records; the file itself is sound).
TEST_F(SaveFilesTest, ValuesAtTheEdgesOfTheirRangesAreRead) {
    // 86400 is the longest stay accepted, one second below the value refused in the damaged files.
    farm.Data().Replace("/WalkingCharacterData", WalkingList(6, 10, R"(,"remainTimeToStay":86400)"));
    h().ReadLevelData();
    EXPECT_EQ(h().walkingCharacterData.walkingCharacterList.size(), 10u);

    // The largest list and the extreme counters are handed to OutOfRange directly, without going
    // through a file.
    WalkingCharacterData largest;
    for (std::size_t i = 0; i < kMostWalkingRecords; ++i)
        largest.walkingCharacterList.push_back(std::make_shared<CharacterPathData>());
    EXPECT_EQ(OutOfRange(largest), "");
    CountData counts;
    // 6 queued + 4 on their way = 10 just fits, while 6 + 5 counts as damage.
    counts.cheeseBoxIn_Queue = 6;
    counts.cheeseBox_StartedFor_CheeseFactory_Queue = 4;
    counts.meatBoxCount_AtSuperMarket = kMostCounted;
    counts.emptytruck_StartedForLeatherFactory = -15;  // a reservation may run below zero in play
    EXPECT_EQ(OutOfRange(counts), "");
}

TEST_F(SaveFilesTest, RecordsOfNoKnownKindAreDroppedAndTheRestKept) {
    // The one known kind, 2, stands between unknown ones, so reading has to go on after a dropped
    // record. An unknown number costs only its own record, unlike a kind written as text, which
    // sets the whole file aside.
    farm.Data().Replace(
        "/WalkingCharacterData",
        R"({"walkingCharacterList":[{"characterType":15},{"characterType":2},{"characterType":-1},)"
        R"({"characterType":47}]})");
    engine::Log::StartCapture();
    h().ReadLevelData();
    EXPECT_TRUE(engine::Log::Captured("unknown kind 15"));
    engine::Log::StopCapture();
    ASSERT_EQ(h().walkingCharacterData.walkingCharacterList.size(), 1u);
    EXPECT_EQ(h().walkingCharacterData.walkingCharacterList[0]->characterType, Type::CowAtFeeding_InQueue);
}

TEST_F(SaveFilesTest, PausingSavesAndResumingDoesNot) {
    h().countData.cheeseBoxIn_Queue = 1;
    farm.Engine().Pause(true);
    EXPECT_NE(File("/CountDataPath")->find("\"cheeseBoxIn_Queue\":1"), std::string::npos);
    // Changes memory only. If resuming saved, the file would now say 2 instead of the 1 written by
    // the pause.
    h().countData.cheeseBoxIn_Queue = 2;
    farm.Engine().Pause(false);
    EXPECT_NE(File("/CountDataPath")->find("\"cheeseBoxIn_Queue\":1"), std::string::npos);
    farm.Engine().Quit();
    EXPECT_NE(File("/CountDataPath")->find("\"cheeseBoxIn_Queue\":2"), std::string::npos);
    // A new value before each save point shows which of them wrote the file; deactivating the
    // object must write this 3 even after the quit.
    h().countData.cheeseBoxIn_Queue = 3;
    h().gameObject().SetActive(false);
    EXPECT_NE(File("/CountDataPath")->find("\"cheeseBoxIn_Queue\":3"), std::string::npos);
}

// A controller that never read its files holds the scene's empty records: it must not write them
// over the player's farm.
TEST(SaveFilesGuardTest, NothingIsWrittenBeforeTheFilesWereRead) {
    // Builds its own farm instead of using the fixture, whose SetUp would already have run the
    // start-up.
    dalvony_test::FarmScene farm;
    farm.Store().SetEnabled(false);  // the start-up never reaches the farm
    farm.Data().Replace("/CountDataPath", R"({"cheeseBoxIn_Queue":3})");
    farm.Step();
    // Pausing and deactivating both save in a running farm, so the two are tried here while the
    // handler has read nothing.
    farm.Engine().Pause(true);
    farm.Handler().gameObject().SetActive(false);
    // The text must be the same byte for byte; a save would have replaced it with all fifty
    // counters.
    EXPECT_EQ(*farm.Data().ReadAll("/CountDataPath"), R"({"cheeseBoxIn_Queue":3})");
    EXPECT_FALSE(farm.Data().Exists("/WalkingCharacterData"));
}

TEST_F(SaveFilesTest, RemovingARecordTakesThatVeryObject) {
    auto& list = h().walkingCharacterData.walkingCharacterList;
    list = {Record(Type::Calf), Record(Type::Calf)};
    // A copy with the same contents at another address. Removal goes by identity, so passing it
    // must leave both records in the list.
    const CharacterPathData equalButOther = *list[1];
    h().RemoveCharacterData(equalButOther);
    EXPECT_EQ(list.size(), 2u);
    // This shared pointer keeps the record alive while it is removed by reference, and afterwards
    // for the comparison. The second of two equal records is chosen because a search by value
    // would take the first.
    const CharacterRecord second = list[1];
    h().RemoveCharacterData(*second);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NE(list[0], second);
}

}  // namespace
}  // namespace dalvony
