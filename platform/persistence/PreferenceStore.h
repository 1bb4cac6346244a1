#pragma once
// The key-value preference store: typed ints, floats and texts in one SQLite file, every change
// committed before the call returns. Reads come from a copy in memory that every change keeps in step
// (the farm and the HUD read some values every frame; one read from SQLite costs microseconds). The
// game never sees an error from it: failures are logged and reads fall back to the caller's default.
// Main thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/clock/Clock.h"

struct sqlite3;

namespace engine {

class SqliteStatement;
struct PreferenceStatements;
using PrefValue = std::variant<int, float, std::string>;

class PreferenceStore {
public:
    // The store's file name in the data folder.
    static constexpr std::string_view kFileName = "/preferences.sqlite";

    // Opens the store, creating it if missing. A file that is not a sound store of ours (not SQLite,
    // damaged, a foreign schema, another program's database) is set aside unchanged with a time-stamped
    // name, from `clock` when given, and a fresh store takes its place. If even that fails, or the file
    // cannot be used (no access, held by another program), the store lives in memory for this run.
    explicit PreferenceStore(std::filesystem::path file, const Clock* clock = nullptr);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key holds one type: reading it as another type, or reading a missing key, gives `def`.
    int GetInt(std::string_view key, int def = 0);
    float GetFloat(std::string_view key, float def = 0);
    std::string GetString(std::string_view key, std::string_view def = "");
    // Setting a key replaces its value and its type.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Every key with a readable value, sorted by key (byte order).
    std::vector<std::pair<std::string, PrefValue>> All();

    // Whether the last operation succeeded, and what went wrong otherwise (for tests and diagnostics).
    bool Ok() const { return lastError_.empty(); }
    const std::string& LastError() const { return lastError_; }
    // False when the file could not be used and the store lives in memory. A store that cannot write
    // its file (held by another program, a read-only folder, a full disk) moves to memory at the first
    // failed change, with what the file held: the rest of the run reads what it wrote.
    bool Persistent() const { return persistent_; }
    // Called once the store lives in memory (at once if it already does), with the reason.
    void OnMovedToMemory(std::function<void(const std::string& why)> observer);
    // Whether the file was found damaged (and set aside) when the store opened.
    bool FoundDamaged() const { return foundDamaged_; }

    // Writes a consistent copy of the store to `copy` (a new file, in SQLite's backup call) as a
    // store of its own with no journal beside it. False (logged) on failure, `copy` then removed.
    bool CopyTo(const std::filesystem::path& copy);
    // Replaces the whole content of the store with that of the store file `copy`, in one transaction.
    // False (logged, nothing changed) when `copy` is not a sound store of ours or the store lives in
    // memory.
    bool RestoreFrom(const std::filesystem::path& copy);
    // Writes `entries` as a new store file at `file` with no journal beside it; false (logged) on
    // failure.
    static bool WriteStoreFile(const std::filesystem::path& file,
                               const std::vector<std::pair<std::string, PrefValue>>& entries);

private:
    // A store in memory from the start, without the log lines of a file that could not be used.
    struct InMemory {};
    explicit PreferenceStore(InMemory);

    void Open(const std::filesystem::path& file, const Clock& clock);
    void Close();
    void MoveToMemory(const std::string& why, const std::vector<std::pair<std::string, PrefValue>>& kept);
    // Whether a change's outcome left the store as asked; on a failed write to the file the store moves
    // to memory and gives false, so that the caller makes the change again there.
    bool Written(int code);
    void Set(std::string_view key, const PrefValue& value);
    // Fills the copy in memory from the store's rows.
    void Load();
    // Steps through every row in key order, with its value when readable (unreadable ones logged).
    template <class F>
    void ForEachRow(F&& visit);
    int Store(std::string_view key, const PrefValue& value);
    int Remove(std::string_view key);
    int RemoveAll();
    // The stored value of `key` when it has the type `T` and fits it.
    template <class T>
    std::optional<T> Get(std::string_view key);
    // Steps once and records the outcome; gives SQLITE_ROW, SQLITE_DONE or the error code, logged as
    // "cannot <action> "<key>"".
    int Run(SqliteStatement& statement, std::string_view action, std::optional<std::string_view> key = {});

    sqlite3* db_ = nullptr;
    std::unique_ptr<PreferenceStatements> statements_;
    std::string lastError_;
    bool persistent_ = false;
    bool foundDamaged_ = false;
    std::filesystem::path file_;
    std::function<void(const std::string&)> onMovedToMemory_;
    // By key; a row whose value cannot be read is there without a value (the key exists, reads give
    // the default).
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, std::optional<PrefValue>, KeyHash, std::equal_to<>> values_;
};

}  // namespace engine
