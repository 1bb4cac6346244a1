/*
 * Exercises a key-value store of ints, floats and strings kept in an SQLite file, using real files
 * in temporary folders. The tests reopen the file with a second store, or reach it directly with
 * SQLite or raw bytes to damage or lock it. A sound file must keep its values, a damaged one is
 * renamed with a time stamp and replaced by a fresh store, and an unreachable one is left alone
 * while values live in memory. A frozen clock makes the new name predictable.
 */
#include "platform/persistence/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tests/platform_persistence/FileContent.h"
#include "tests/support/TempFolder.h"

namespace persistence_test {
namespace {

using engine::PreferenceStore;
using engine::PrefValue;

// Appears in set-aside names as 20261223T103000, so the names expected below change with it.
constexpr engine::LocalDateTime kStamp{2026, 12, 23, 10, 30, 0};

class PreferenceStoreTest : public ::testing::Test {
protected:
    std::filesystem::path StoreFile() const { return folder.Path() / "preferences.sqlite"; }

    // Runs SQL on the store file the way a foreign writer (or a damaged disk) would.
    void RawSql(const char* sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    dalvony_test::TempFolder folder;
    engine::Clock clock = engine::Clock::Frozen(kStamp);
};

TEST_F(PreferenceStoreTest, EachKeyHoldsOneTypedValue) {
    PreferenceStore store(StoreFile());
    ASSERT_TRUE(store.Persistent());
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetString("missing", "none"), "none");
    // Asked after the two reads above: reading with a default must not create the key.
    EXPECT_FALSE(store.HasKey("missing"));

    store.SetInt("lu_currentLevel", 4);
    store.SetFloat("LevelUpFill", 0.25f);
    store.SetString("mf_gamecurrency", "5,3");
    EXPECT_TRUE(store.Ok()) << store.LastError();
    EXPECT_EQ(store.GetInt("lu_currentLevel"), 4);
    EXPECT_EQ(store.GetFloat("LevelUpFill"), 0.25f);
    EXPECT_EQ(store.GetString("mf_gamecurrency"), "5,3");

    // Read as another type: the default, as the game expects.
    EXPECT_EQ(store.GetFloat("lu_currentLevel", -1), -1);
    EXPECT_EQ(store.GetString("lu_currentLevel", "d"), "d");
    EXPECT_EQ(store.GetInt("mf_gamecurrency", -1), -1);
    EXPECT_EQ(store.GetInt("LevelUpFill", -1), -1);

    // Setting replaces the value and its type.
    store.SetString("lu_currentLevel", "five");
    EXPECT_EQ(store.GetInt("lu_currentLevel", -1), -1);
    EXPECT_EQ(store.GetString("lu_currentLevel"), "five");

    store.DeleteKey("lu_currentLevel");
    EXPECT_FALSE(store.HasKey("lu_currentLevel"));
    EXPECT_TRUE(store.HasKey("LevelUpFill"));
    store.DeleteAll();
    EXPECT_TRUE(store.All().empty());
}

TEST_F(PreferenceStoreTest, ValuesOutliveTheStoreAndListSortedByKey) {
    // The explicit length keeps the zero byte; built from the literal alone, the string would stop
    // after the first letter.
    const std::string withNul("a\0b", 3);
    const std::string longText(1 << 20, 'x');
    {
        // The inner scope destroys this store before the next one opens, so the values checked
        // below come from the file.
        PreferenceStore store(StoreFile());
        store.SetInt("b_max", INT_MAX);
        store.SetInt("b_min", INT_MIN);
        store.SetFloat("c_nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("c_inf", -std::numeric_limits<float>::infinity());
        store.SetFloat("c_max", FLT_MAX);
        store.SetFloat("c_tiny", FLT_TRUE_MIN);
        store.SetFloat("c_negzero", -0.0f);
        store.SetString("a_empty", "");
        store.SetString("a_nul", withNul);
        store.SetString("a_long", longText);
        store.SetString("", "empty key");
        store.SetInt(withNul, 3);
    }
    PreferenceStore store(StoreFile());
    EXPECT_EQ(store.GetInt("b_max"), INT_MAX);
    EXPECT_EQ(store.GetInt("b_min"), INT_MIN);
    // SQLite turns a NaN bound as a double into NULL, so this case needs its own checks: the key
    // must exist, read as NaN and not pass for an int.
    EXPECT_TRUE(std::isnan(store.GetFloat("c_nan")));
    EXPECT_TRUE(store.HasKey("c_nan"));
    EXPECT_EQ(store.GetInt("c_nan", -1), -1);
    EXPECT_EQ(store.GetFloat("c_inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetFloat("c_max"), FLT_MAX);
    EXPECT_EQ(store.GetFloat("c_tiny"), FLT_TRUE_MIN);
    // -0.0f equals 0.0f, so only the sign bit tells them apart; the default of 1 makes a missing
    // key fail.
    EXPECT_TRUE(std::signbit(store.GetFloat("c_negzero", 1)));
    EXPECT_EQ(store.GetString("a_empty", "default"), "");
    EXPECT_EQ(store.GetString("a_nul"), withNul);
    EXPECT_EQ(store.GetString("a_long"), longText);
    EXPECT_EQ(store.GetString(""), "empty key");
    EXPECT_EQ(store.GetInt(withNul), 3);

    std::vector<std::string> keys;
    for (const auto& [key, value] : store.All()) keys.push_back(key);
    // Keys sort byte by byte: the zero byte in withNul comes before '_', so it precedes a_empty.
    // That puts b_max at index 5.
    const std::vector<std::string> sorted = {"",      withNul, "a_empty", "a_long", "a_nul",     "b_max",
                                             "b_min", "c_inf", "c_max",   "c_nan",  "c_negzero", "c_tiny"};
    EXPECT_EQ(keys, sorted);
    EXPECT_EQ(store.All()[5].second, PrefValue(INT_MAX));
}

// Opening and closing a store first creates the table that the raw INSERT needs.
TEST_F(PreferenceStoreTest, UnsoundStoredValuesReadAsTheDefault) {
    { PreferenceStore store(StoreFile()); }
    // The middle column is the kind: 0 for an int, 1 for a float, 2 for a text. 4294967296 is
    // 2^32, which cut to 32 bits would read as 0, and 1e300 is beyond a float, so both must give
    // the default instead of a mangled number.
    RawSql(
        "INSERT INTO preferences VALUES ('big', 0, 4294967296), ('int_as_text', 0, '12'),"
        " ('huge_float', 1, 1e300), ('float_as_text', 1, 'x'), ('text_as_int', 2, 5),"
        " ('strange_kind', 9, 1), ('fine', 0, 12)");
    PreferenceStore store(StoreFile());
    engine::Log::StartCapture();
    EXPECT_EQ(store.GetInt("big", -1), -1);
    EXPECT_EQ(store.GetInt("int_as_text", -1), -1);
    EXPECT_EQ(store.GetFloat("huge_float", -1), -1);
    EXPECT_EQ(store.GetFloat("float_as_text", -1), -1);
    EXPECT_EQ(store.GetString("text_as_int", "d"), "d");
    EXPECT_EQ(store.GetInt("strange_kind", -1), -1);
    EXPECT_EQ(store.GetInt("fine"), 12);
    EXPECT_TRUE(store.HasKey("big")) << "the key is there, its value unreadable";
    const auto all = store.All();
    EXPECT_TRUE(engine::Log::Captured("\"big\" holds an unreadable value"));
    engine::Log::StopCapture();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].first, "fine");
}

struct Damage {
    const char* what;
    void (*apply)(const std::filesystem::path& file);
};

void Garbage(const std::filesystem::path& file) {
    WriteFile(file, "this is not a database\n\x01\x02");
}

void OverwriteMiddle(const std::filesystem::path& file) {
    // A store with many pages, one of them overwritten with noise.
    {
        PreferenceStore store(file);
        for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    std::string bytes = ReadFile(file);
    // Bytes 12288 to 16383 get a fixed pattern, the same in each run. The start of the file with
    // its SQLite header stays intact, so the header alone does not reveal the damage.
    for (std::size_t i = 4096 * 3; i < 4096 * 4 && i < bytes.size(); ++i) bytes[i] = char(i * 31);
    WriteFile(file, bytes);
}

// The cut at 8192 bytes also removes the noise, which began at 12288, so what remains is an
// undamaged beginning of a file that is too short.
void Truncate(const std::filesystem::path& file) {
    OverwriteMiddle(file);
    std::filesystem::resize_file(file, 4096 * 2);
}

// Valid SQLite with a table of the expected name but other columns, so only the table's layout
// shows that it is not a store.
void ForeignSchema(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE preferences (name TEXT, data BLOB)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Also valid SQLite, but without a preferences table: it must be set aside, not have a table added
// to it.
void AnotherProgramsDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE songs (title TEXT); INSERT INTO songs VALUES ('a song')", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}

void Folder(const std::filesystem::path& file) {
    std::filesystem::create_directory(file);
}

TEST_F(PreferenceStoreTest, DamagedStoreIsSetAsideAndAFreshOneUsed) {
    const Damage cases[] = {{"not SQLite", Garbage},
                            {"a damaged page", OverwriteMiddle},
                            {"cut short", Truncate},
                            {"someone else's table", ForeignSchema},
                            {"another program's database", AnotherProgramsDatabase},
                            {"a folder in its place", Folder}};
    for (const Damage& damage : cases) {
        // Each case gets its own folder: with the clock frozen the set-aside name is the same each
        // time and would clash in a shared one.
        dalvony_test::TempFolder scratch;
        const std::filesystem::path file = scratch.Path() / "preferences.sqlite";
        damage.apply(file);
        WriteFile(scratch.Path() / "mf_UpgradeData", "{}");
        // Empty for the folder case, which skips the byte comparison further down; in the other
        // cases the set-aside file must match the damaged one exactly.
        const std::string damagedBytes = std::filesystem::is_regular_file(file) ? ReadFile(file) : "";

        engine::Log::StartCapture();
        {
            PreferenceStore store(file, &clock);
            EXPECT_TRUE(store.Persistent()) << damage.what;
            // OverwriteMiddle and Truncate start from stores that held key1, so this shows that
            // the fresh store begins without the old contents.
            EXPECT_FALSE(store.HasKey("key1")) << damage.what;
            store.SetInt("mf_fresh", 1);
        }
        EXPECT_TRUE(engine::Log::Captured("is damaged")) << damage.what;
        EXPECT_TRUE(engine::Log::Captured("set aside")) << damage.what;
        engine::Log::StopCapture();

        const std::filesystem::path aside = scratch.Path() / "preferences.sqlite.damaged-20261223T103000";
        ASSERT_TRUE(std::filesystem::exists(aside)) << damage.what;
        if (!damagedBytes.empty()) {
            EXPECT_EQ(ReadFile(aside), damagedBytes) << damage.what;
        }
        EXPECT_EQ(ReadFile(scratch.Path() / "mf_UpgradeData"), "{}") << damage.what;
        EXPECT_EQ(PreferenceStore(file).GetInt("mf_fresh"), 1) << damage.what;
    }
}

TEST_F(PreferenceStoreTest, LeftoverJournalGoesAsideWithItsStore) {
    // A journal left next to the store's name would be replayed into the fresh store.
    Folder(StoreFile());
    WriteFile(folder.Path() / "preferences.sqlite-wal", "old journal");
    PreferenceStore store(StoreFile(), &clock);
    EXPECT_TRUE(store.Persistent());
    // SQLite finds this journal by the database name plus -wal, so the suffix stays last to keep
    // the pair together.
    EXPECT_EQ(ReadFile(folder.Path() / "preferences.sqlite.damaged-20261223T103000-wal"), "old journal");
}

TEST_F(PreferenceStoreTest, StoreThatCannotBeReachedIsKeptAndMemoryUsed) {
    // A store locked by another program is sound: it must not be set aside.
    PreferenceStore(StoreFile()).SetInt("mf_gems", 10);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &holder), SQLITE_OK);
    // The transaction is left open, so the lock lasts until holder is closed.
    ASSERT_EQ(
        sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM preferences",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    engine::Log::StartCapture();
    {
        PreferenceStore store(StoreFile(), &clock);
        EXPECT_FALSE(store.Persistent());
        EXPECT_FALSE(store.Ok());
        store.SetInt("in_memory", 2);
        EXPECT_EQ(store.GetInt("in_memory"), 2);
        // Ok() was false after the failed opening and is true again once a write to memory
        // succeeds.
        EXPECT_TRUE(store.Ok());
    }
    EXPECT_TRUE(engine::Log::Captured("keeping preferences in memory"));
    engine::Log::StopCapture();
    // Closing rolls the transaction back and frees the lock; otherwise the store reopened below
    // could not read mf_gems from the file.
    sqlite3_close(holder);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "preferences.sqlite.damaged-20261223T103000"));
    PreferenceStore store(StoreFile());
    EXPECT_EQ(store.GetInt("mf_gems"), 10);
    EXPECT_FALSE(store.HasKey("in_memory"));
}

// Another program takes the store during the run: the first change that cannot be written moves the
// store to memory with everything it held, the change included, and says so once.
TEST_F(PreferenceStoreTest, AStoreThatStopsTakingWritesGoesOnInMemory) {
    PreferenceStore store(StoreFile(), &clock);
    store.SetString("mf_gamecurrency", "7,3");
    store.SetInt("cow_in_feeding", 4);
    std::vector<std::string> told;
    store.OnMovedToMemory([&](const std::string& why) { told.push_back(why); });
    // Registering while the file still works must not call the listener.
    EXPECT_TRUE(told.empty());

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::Log::StartCapture();
    // This write meets the lock and triggers the move; the next one goes straight to memory, so
    // told ends with one entry.
    store.SetInt("cow_in_feeding", 5);
    store.SetInt("cow_in_milking", 1);
    EXPECT_TRUE(engine::Log::Captured("keeping preferences in memory"));
    engine::Log::StopCapture();
    // The lock must go before the file is reopened below, or that store would fall back to memory
    // too.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    EXPECT_FALSE(store.Persistent());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("locked"), std::string::npos) << told[0];
    EXPECT_EQ(store.GetString("mf_gamecurrency"), "7,3");
    EXPECT_EQ(store.GetInt("cow_in_feeding"), 5);
    EXPECT_EQ(store.GetInt("cow_in_milking"), 1);
    PreferenceStore file(StoreFile());
    EXPECT_EQ(file.GetInt("cow_in_feeding"), 4) << "the file keeps what it held";
    EXPECT_FALSE(file.HasKey("cow_in_milking"));
}

TEST_F(PreferenceStoreTest, MissingFolderFallsBackToMemory) {
    engine::Log::StartCapture();
    // SQLite creates a missing file but not a missing folder, so opening fails here.
    PreferenceStore store(folder.Path() / "no such folder" / "preferences.sqlite");
    engine::Log::StopCapture();
    EXPECT_FALSE(store.Persistent());
    store.SetString("Sound", "on");
    EXPECT_EQ(store.GetString("Sound"), "on");
}

}  // namespace
}  // namespace persistence_test
