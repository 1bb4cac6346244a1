/*
 * Exercises the folder that holds save files: which names it accepts, how it reads, replaces,
 * deletes and sets files aside, and how its root is chosen. Fixture tests work in a temporary
 * folder with a frozen clock, and many list the real directory afterwards, so a stray temporary
 * shows up as well as a wrong return value. Failures are staged with real conditions such as a
 * file size limit, a folder in a file's place or a vanished folder. The log is captured around
 * them so that the reported reason can be checked.
 */
#include "platform/persistence/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>

#include "platform/core/Log.h"
#include "tests/platform_persistence/FileContent.h"
#include "tests/support/TempFolder.h"

namespace persistence_test {
namespace {

namespace fs = std::filesystem;
using engine::DataFolder;

// Directory order is unspecified, so the names are sorted to compare with a fixed list. Names with
// a leading dot are included, which lets the tests see leftover temporaries.
std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class DataFolderTest : public ::testing::Test {
protected:
    // The scratch folder and the clock are declared before the data folder because it is built
    // from the path and keeps to the clock's address; it is also destroyed before them.
    dalvony_test::TempFolder scratch;
    engine::Clock clock = engine::Clock::Frozen({2026, 12, 23, 10, 30, 0});
    DataFolder data{scratch.Path(), &clock};
};

TEST_F(DataFolderTest, NamesResolveOnlyInsideTheFolder) {
    // The leading slash is optional, and both forms name a file directly inside the folder.
    EXPECT_EQ(data.Resolve("/mf_UpgradeData"), scratch.Path() / "mf_UpgradeData");
    EXPECT_EQ(data.Resolve("AllTruckData"), scratch.Path() / "AllTruckData");
    EXPECT_EQ(data.Resolve("/events.jsonl"), scratch.Path() / "events.jsonl");
    // Refused are names with nothing after the slash, further separators, "..", a lone dot, and an
    // embedded NUL, at which system calls would stop and reach "mf" instead. The explicit length 5
    // keeps that NUL in the string. A ".tmp-" name is refused because such files are removed at
    // the next start.
    const std::string refused[] = {"",
                                   "/",
                                   "//mf",
                                   "/../mf",
                                   "/..",
                                   "..",
                                   "/a/b",
                                   "/a..b",
                                   "/.",
                                   std::string("/mf\0x", 5),
                                   "/.tmp-mf_UpgradeData.abc123"};
    for (const std::string& name : refused) {
        engine::Log::StartCapture();
        EXPECT_EQ(data.Resolve(name), std::nullopt) << name;
        EXPECT_TRUE(engine::Log::Captured("refused data file name")) << name;
        engine::Log::StopCapture();
        EXPECT_FALSE(data.Replace(name, "x")) << name;
    }
    // The refused Replace calls must not have left a file or a temporary either.
    EXPECT_EQ(FileNames(scratch.Path()), std::vector<std::string>{});
}

TEST_F(DataFolderTest, WholeFilesAreReadReplacedAndDeleted) {
    engine::Log::StartCapture();
    // A missing file gives nullopt, which stays distinct from the empty string that an empty file
    // gives below.
    EXPECT_EQ(data.ReadAll("/CountDataPath"), std::nullopt);
    EXPECT_FALSE(engine::Log::Captured("[error]"));  // a first start is not an error
    engine::Log::StopCapture();
    EXPECT_FALSE(data.Exists("/CountDataPath"));

    // The length 4 keeps the NUL byte inside the string, so the round trip covers content that is
    // neither plain text nor free of NULs.
    const std::string binary("{\0\xff}", 4);
    for (const std::string& content : {std::string(R"({"feeding":1})"), std::string(), binary}) {
        ASSERT_TRUE(data.Replace("/CountDataPath", content));
        EXPECT_EQ(data.ReadAll("/CountDataPath"), content);
    }
    EXPECT_TRUE(data.Exists("/CountDataPath"));
    EXPECT_EQ(FileNames(scratch.Path()), std::vector<std::string>{"CountDataPath"});

    EXPECT_TRUE(data.Delete("/CountDataPath"));
    EXPECT_FALSE(data.Exists("/CountDataPath"));
    // Delete reports whether the file is gone, not whether this call removed it.
    EXPECT_TRUE(data.Delete("/CountDataPath"));  // already gone
}

// Saving what the file holds already costs no write; anything else at the file's place is written over.
TEST_F(DataFolderTest, OnlyAChangedFileIsWrittenAgain) {
    const fs::path file = scratch.Path() / "CountDataPath";
    struct Case {
        const char* what;
        std::function<void()> between;  // after the first save of "{\"a\":1}", before the second
        std::size_t writes;             // of the second save
    };
    // The grown file begins with the very text being saved, so comparing just that many bytes
    // would miss the change. The link reads back the same content, yet must still be replaced by a
    // file of its own.
    const Case cases[] = {
        {"nothing changed", [] {}, 0},
        {"edited behind the game's back", [&] { WriteFile(file, R"({"a":2})"); }, 1},
        {"grown behind its back", [&] { WriteFile(file, R"({"a":1} )"); }, 1},
        {"deleted", [&] { data.Delete("/CountDataPath"); }, 1},
        {"set aside", [&] { data.SetAside("/CountDataPath", "damaged"); }, 1},
        {"a link to the same content",
         [&] {
             WriteFile(scratch.Path() / "elsewhere", R"({"a":1})");
             fs::remove(file);
             fs::create_symlink(scratch.Path() / "elsewhere", file);
         },
         1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(data.Replace("/CountDataPath", R"({"a":0})"));
        // Saving two different texts forces a write here, so every case starts from a file just
        // written, whatever the case before it left.
        ASSERT_TRUE(data.Replace("/CountDataPath", R"({"a":1})"));
        c.between();
        // The counter runs on across cases, so the difference is what belongs to the second save.
        const std::size_t before = data.Writes();
        EXPECT_TRUE(data.Replace("/CountDataPath", R"({"a":1})")) << c.what;
        EXPECT_EQ(data.Writes() - before, c.writes) << c.what;
        EXPECT_EQ(ReadFile(file), R"({"a":1})") << c.what;
        // symlink_status looks at the entry itself; fs::status would follow a link and report its
        // target as a regular file.
        EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular) << c.what;
    }
}

// A folder in a save file's place is not a save of ours: damage, moved aside whole, after which the
// file saves again.
TEST_F(DataFolderTest, AFolderInAFilesPlaceIsDamage) {
    fs::create_directory(scratch.Path() / "mf_UpgradeData");
    // A file inside shows later that the folder was moved with its contents and not emptied or
    // recreated.
    WriteFile(scratch.Path() / "mf_UpgradeData" / "inside", "kept");
    engine::Log::StartCapture();
    const engine::DataFolder::ReadOutcome read = data.Read("/mf_UpgradeData");
    EXPECT_TRUE(engine::Log::Captured("cannot read"));
    engine::Log::StopCapture();
    EXPECT_EQ(read.text, std::nullopt);
    // The damage text is what separates this from a first start, where the text is missing as
    // well.
    EXPECT_EQ(read.damage, "a folder, not a file");
    EXPECT_EQ(data.SavesHeld(), "") << "damage is no reason to stop saving";
    EXPECT_TRUE(data.Exists("/mf_UpgradeData"));
    const std::optional<fs::path> aside = data.SetAside("/mf_UpgradeData", read.damage);
    ASSERT_TRUE(aside);
    EXPECT_TRUE(fs::exists(*aside / "inside"));
    // Setting the folder aside has freed the name, so an ordinary save can take it.
    EXPECT_TRUE(data.Replace("/mf_UpgradeData", "{}"));
}

TEST_F(DataFolderTest, WhileSavesAreHeldNothingChanges) {
    WriteFile(scratch.Path() / "mf_UpgradeData", "mine");
    // This file has to exist, because deleting a missing one would count as success and the
    // refusal could not be seen.
    WriteFile(scratch.Path() / "CountDataPath", "{}");
    data.HoldSaves("the store is away");
    data.HoldSaves("a later reason");
    EXPECT_EQ(data.SavesHeld(), "the store is away") << "the first reason is kept";
    engine::Log::StartCapture();
    EXPECT_FALSE(data.Replace("/mf_UpgradeData", "new"));
    EXPECT_FALSE(data.Delete("/CountDataPath"));
    EXPECT_FALSE(data.SetAside("/CountDataPath", "damaged"));
    EXPECT_TRUE(engine::Log::Captured("saving /mf_UpgradeData refused: saving is held (the store is away)"));
    engine::Log::StopCapture();
    EXPECT_EQ(FileNames(scratch.Path()), (std::vector<std::string>{"CountDataPath", "mf_UpgradeData"}));
    // Holding saves stops changes but not reading.
    EXPECT_EQ(data.ReadAll("/mf_UpgradeData"), "mine");
}

TEST_F(DataFolderTest, LeftoverTemporariesAreRemovedAtStart) {
    WriteFile(scratch.Path() / ".tmp-mf_UpgradeData.Ab12Cd", "half a sa");
    WriteFile(scratch.Path() / "mf_UpgradeData", "{}");
    WriteFile(scratch.Path() / "preferences.sqlite-wal", "journal");
    // The cleanup runs in the constructor, so a second DataFolder is opened on the same path after
    // the leftovers are in place. The SQLite log must survive it, as it can hold committed data
    // not yet in the main file.
    DataFolder reopened(scratch.Path());
    EXPECT_EQ(FileNames(scratch.Path()),
              (std::vector<std::string>{"mf_UpgradeData", "preferences.sqlite-wal"}));
}

TEST_F(DataFolderTest, FolderIsCreatedWhenMissing) {
    // Neither "a" nor "b" exists, so missing parents have to be created too.
    DataFolder nested(scratch.Path() / "a" / "b");
    EXPECT_TRUE(nested.Ok());
    EXPECT_TRUE(nested.Replace("/AllTruckData", "{}"));
}

TEST_F(DataFolderTest, FailedWriteKeepsTheOldFileAndSaysSo) {
    ASSERT_TRUE(data.Replace("/WalkingCharacterData", "old"));
    // In a child, so the file size limit binds only there: the write fails as on a full disk.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With the signal ignored, a write past the limit returns an error; by default SIGXFSZ
        // would kill the child.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        engine::Log::SetEchoToStderr(false);
        engine::Log::StartCapture();
        // 4096 bytes against a limit of 1024 makes the write fail partway, after a temporary file
        // has been started.
        const bool saved = data.Replace("/WalkingCharacterData", std::string(4096, 'n'));
        // The child's own test failures would not reach the parent, so it answers through its exit
        // code. Leaving by _exit keeps it from running on into the fixture's teardown, which
        // belongs to the parent.
        const bool logged = engine::Log::Captured("not saved") && engine::Log::Captured("cannot write");
        ::_exit(!saved && logged ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code has a meaning just for a normal exit, so a child ended by a signal fails here
    // first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(data.ReadAll("/WalkingCharacterData"), "old");
    // A temporary left by the failed write would appear in this list.
    EXPECT_EQ(FileNames(scratch.Path()), std::vector<std::string>{"WalkingCharacterData"});
}

TEST_F(DataFolderTest, FailedRenameKeepsWhatWasThere) {
    // A file cannot be renamed over a directory, so the temporary is written in full and the last
    // step is what fails.
    fs::create_directories(scratch.Path() / "AllTruckData" / "inside");
    engine::Log::StartCapture();
    EXPECT_FALSE(data.Replace("/AllTruckData", "{}"));
    EXPECT_TRUE(engine::Log::Captured("cannot rename into place"));
    engine::Log::StopCapture();
    EXPECT_TRUE(fs::is_directory(scratch.Path() / "AllTruckData" / "inside"));
    // The temporary must be cleaned up after a failed rename as well.
    EXPECT_EQ(FileNames(scratch.Path()), std::vector<std::string>{"AllTruckData"});
}

TEST_F(DataFolderTest, VanishedFolderFailsToSave) {
    DataFolder gone(scratch.Path() / "gone");
    // The constructor has just created this folder, and it is still empty, so a plain remove is
    // enough.
    fs::remove(scratch.Path() / "gone");
    engine::Log::StartCapture();
    EXPECT_FALSE(gone.Replace("/mf_UpgradeData", "{}"));
    EXPECT_TRUE(engine::Log::Captured("cannot create a temporary file"));
    engine::Log::StopCapture();
}

TEST_F(DataFolderTest, DamagedFilesAreSetAsideWithATimeStamp) {
    ASSERT_TRUE(data.Replace("/mf_UpgradeData", "{broken"));
    engine::Log::StartCapture();
    // The stamp is the fixture's frozen time, 10:30:00 on 23 December 2026, which makes the whole
    // name predictable.
    EXPECT_EQ(data.SetAside("/mf_UpgradeData", "does not parse"),
              scratch.Path() / "mf_UpgradeData.damaged-20261223T103000");
    EXPECT_TRUE(engine::Log::Captured("does not parse"));
    engine::Log::StopCapture();
    EXPECT_FALSE(data.Exists("/mf_UpgradeData"));

    // A second damaged file in the same second gets its own name.
    ASSERT_TRUE(data.Replace("/mf_UpgradeData", "{again"));
    // The clock has not moved, so the plain name is taken and "-2" is added. Without it the rename
    // would replace the first damaged copy.
    EXPECT_EQ(data.SetAside("/mf_UpgradeData", "does not parse"),
              scratch.Path() / "mf_UpgradeData.damaged-20261223T103000-2");
    EXPECT_EQ(ReadFile(scratch.Path() / "mf_UpgradeData.damaged-20261223T103000"), "{broken");
    EXPECT_EQ(ReadFile(scratch.Path() / "mf_UpgradeData.damaged-20261223T103000-2"), "{again");
    // The file was moved away just above, so there is nothing left to set aside.
    EXPECT_EQ(data.SetAside("/mf_UpgradeData", "missing"), std::nullopt);
}

// Sets a variable for the life of the object, or removes it when the value is null, then puts back
// the earlier state. Nested uses on one name unwind correctly because the inner object is
// destroyed first.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // Copied, since changing the variable may invalidate the pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Just the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set, so the destructor removes it again instead of leaving
    // an empty value.
    std::optional<std::string> old_;
};

TEST(DataFolderRoot, FollowsXdgDataHome) {
    // A fixed HOME makes the fallback path the same on any machine.
    ScopedEnvironment home("HOME", "/home/farmer");
    {
        ScopedEnvironment xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(DataFolder::DefaultRoot(), fs::path("/data/xdg/dalvony"));
    }
    // The XDG rules treat an empty value as unset and call for relative paths to be ignored, so
    // both fall back to the folder under HOME.
    for (const char* ignored : {"", "relative/path"}) {
        ScopedEnvironment xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(DataFolder::DefaultRoot(), fs::path("/home/farmer/.local/share/dalvony")) << ignored;
    }
    ScopedEnvironment xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DataFolder::DefaultRoot(), fs::path("/home/farmer/.local/share/dalvony"));
}

TEST(DataFolderRoot, CommandLineChoosesTheFolder) {
    ScopedEnvironment xdg("XDG_DATA_HOME", "/data/xdg");
    using Args = std::vector<std::string_view>;
    struct Case {
        Args args;
        std::optional<fs::path> root;
    };
    // The folder may follow "--data" as the next argument or after an equals sign, and
    // "--database" shows that a shared prefix is not enough. An option without a value gives
    // nullopt instead of the default root, so the caller can tell a faulty command line from one
    // that names no folder.
    const Case cases[] = {
        {{"dalvony"}, fs::path("/data/xdg/dalvony")},
        {{"dalvony", "--headless", "--data", "/tmp/run1"}, fs::path("/tmp/run1")},
        {{"dalvony", "--data=/tmp/run2", "--headless"}, fs::path("/tmp/run2")},
        {{"dalvony", "--database", "x"}, fs::path("/data/xdg/dalvony")},
        {{"dalvony", "--data"}, std::nullopt},
        {{"dalvony", "--data="}, std::nullopt},
        {{"dalvony", "--data", ""}, std::nullopt},
    };
    engine::Log::StartCapture();
    for (const Case& c : cases) EXPECT_EQ(DataFolder::RootFromArguments(c.args), c.root) << c.args.back();
    engine::Log::StopCapture();
}

}  // namespace
}  // namespace persistence_test
