#include "platform/persistence/PreferenceStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/persistence/SetAside.h"
#include "platform/persistence/SqliteStatement.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The type of each stored value, in the `kind` column; these numbers are part of the file format and
// follow the order of the alternatives of PrefValue.
enum Kind : std::int64_t { kIntKind = 0, kFloatKind = 1, kTextKind = 2 };
static_assert(std::is_same_v<std::variant_alternative_t<kIntKind, PrefValue>, int> &&
              std::is_same_v<std::variant_alternative_t<kFloatKind, PrefValue>, float> &&
              std::is_same_v<std::variant_alternative_t<kTextKind, PrefValue>, std::string>);

constexpr const char* kCreateTableSql =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
    " WITHOUT ROWID";
// WAL with synchronous NORMAL: a commit is safe from any crash of the game and the file can never be
// left half-written, while power loss may roll back the last commits. FULL adds an fsync to every set
// (measured: about 120 us a set against 23 us) on a store written every second and on taps.
constexpr const char* kJournalSql[] = {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL"};
// Another program holding the store (the game's own copies are kept out by the folder lock) makes a
// write wait this long at most, once: the store then goes on in memory.
constexpr int kBusyTimeoutMs = 5;

enum class OpenOutcome { Ready, Damaged, Unavailable };

bool MeansDamaged(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs `sql` and gives its first result column's value of the first row (or "" when there is none).
int QueryFirst(sqlite3* db, const char* sql, std::string& first) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    first.clear();
    bool firstRow = true;
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW && firstRow && sqlite3_column_text(statement, 0) != nullptr)
            first = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        firstRow = firstRow && code != SQLITE_ROW;
    }
    sqlite3_finalize(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::string Describe(sqlite3* db, int code) {
    return std::string(sqlite3_errstr(code)) + " (" + sqlite3_errmsg(db) + ")";
}

}  // namespace

struct PreferenceStatements {
    explicit PreferenceStatements(sqlite3* db)
        : set(db,
              "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"
              " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
          remove(db, "DELETE FROM preferences WHERE key = ?1"),
          removeAll(db, "DELETE FROM preferences"),
          all(db, "SELECT key, kind, value FROM preferences ORDER BY key") {}

    // The first statement that did not prepare, if any: the table is not ours.
    const SqliteStatement* Broken() const {
        for (const SqliteStatement* statement : {&set, &remove, &removeAll, &all})
            if (!statement->Valid()) return statement;
        return nullptr;
    }

    SqliteStatement set, remove, removeAll, all;
};

namespace {

// Opens `file` and checks that it is a sound SQLite database; on success `db` is open.
OpenOutcome TryOpen(const std::string& file, sqlite3*& db, std::string& why) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        std::string verdict;
        code = QueryFirst(db, "PRAGMA integrity_check", verdict);
        if (code == SQLITE_OK && verdict != "ok") {
            why = "integrity check: " + verdict;
            return OpenOutcome::Damaged;
        }
    }
    // A database of another program is left as it is: our table is added only to an empty one.
    std::string foreign;
    if (code == SQLITE_OK)
        code = QueryFirst(
            db, "SELECT count(*) FROM sqlite_master WHERE NOT (type = 'table' AND name = 'preferences')",
            foreign);
    if (code == SQLITE_OK && foreign != "0") {
        why = "a database of another program";
        return OpenOutcome::Damaged;
    }
    std::string none;
    if (code == SQLITE_OK) code = QueryFirst(db, kCreateTableSql, none);
    if (code == SQLITE_OK) return OpenOutcome::Ready;
    why = Describe(db, code);
    return MeansDamaged(code) ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
}

// Switches an opened file store to its journal; only after the table is known to be ours, so that a
// foreign file is set aside unchanged.
OpenOutcome UseJournal(sqlite3* db, std::string& why) {
    for (const char* sql : kJournalSql) {
        std::string result;
        const int code = QueryFirst(db, sql, result);
        if (code != SQLITE_OK) {
            why = Describe(db, code);
            return MeansDamaged(code) ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
        }
        if (sql == kJournalSql[0] && result != "wal") {
            why = "cannot use a write-ahead journal (" + result + ")";
            return OpenOutcome::Unavailable;
        }
    }
    return OpenOutcome::Ready;
}

bool IsFileOrMissing(const fs::path& file) {
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(file, ec).type();
    return type == fs::file_type::not_found || type == fs::file_type::regular;
}

// Decodes one stored value; nothing (logged) when the row does not hold what its kind says.
std::optional<PrefValue> Decode(const SqliteStatement& row, int kindColumn, std::string_view key) {
    const std::int64_t kind = row.ColumnInt(kindColumn);
    const int storage = row.ColumnType(kindColumn + 1);
    if (kind == kIntKind && storage == SQLITE_INTEGER) {
        const std::int64_t value = row.ColumnInt(kindColumn + 1);
        if (value >= INT_MIN && value <= INT_MAX) return PrefValue(int(value));
    } else if (kind == kFloatKind && storage == SQLITE_NULL) {
        // SQLite stores a NaN as NULL.
        return PrefValue(std::numeric_limits<float>::quiet_NaN());
    } else if (kind == kFloatKind && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        const double value = row.ColumnDouble(kindColumn + 1);
        if (!std::isfinite(value) || std::fabs(value) <= FLT_MAX) return PrefValue(float(value));
    } else if (kind == kTextKind && storage == SQLITE_TEXT) {
        return PrefValue(row.ColumnText(kindColumn + 1));
    }
    Log::Warning("preference \"" + std::string(key) + "\" holds an unreadable value; using the default");
    return std::nullopt;
}

// Opens the store file with our table and journal; on Ready, `db` and `statements` are set.
OpenOutcome OpenFile(const fs::path& file, sqlite3*& db, std::unique_ptr<PreferenceStatements>& statements,
                     std::string& why) {
    if (!IsFileOrMissing(file)) {
        why = "not a file";
        return OpenOutcome::Damaged;
    }
    OpenOutcome outcome = TryOpen(file.string(), db, why);
    if (outcome != OpenOutcome::Ready) return outcome;
    statements = std::make_unique<PreferenceStatements>(db);
    if (const SqliteStatement* broken = statements->Broken()) {
        why = "not our table: " + broken->Error();
        return OpenOutcome::Damaged;
    }
    return UseJournal(db, why);
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file, const Clock* clock) {
    const Clock systemClock;
    Open(file, clock != nullptr ? *clock : systemClock);
}

PreferenceStore::PreferenceStore(InMemory) {
    std::string ignored;
    TryOpen(":memory:", db_, ignored);
    statements_ = std::make_unique<PreferenceStatements>(db_);
}

PreferenceStore::~PreferenceStore() {
    Close();
}

void PreferenceStore::Open(const fs::path& file, const Clock& clock) {
    std::string why;
    OpenOutcome outcome = OpenFile(file, db_, statements_, why);
    if (outcome == OpenOutcome::Damaged) {
        foundDamaged_ = true;
        Close();
        Log::Error("preference store " + file.string() + " is damaged: " + why);
        if (SetAsideFile(file, why, clock.Now(), {"-wal", "-shm"}))
            outcome = OpenFile(file, db_, statements_, why);
    }
    persistent_ = outcome == OpenOutcome::Ready;
    file_ = file;
    if (persistent_)
        Load();
    else
        MoveToMemory(why, {});
}

void PreferenceStore::MoveToMemory(const std::string& why,
                                   const std::vector<std::pair<std::string, PrefValue>>& kept) {
    // The game still runs; its preferences just do not outlive this run.
    Close();
    Log::Error("preference store " + file_.string() + " cannot be used (" + why +
               "); keeping preferences in memory");
    std::string ignored;
    TryOpen(":memory:", db_, ignored);
    statements_ = std::make_unique<PreferenceStatements>(db_);
    persistent_ = false;
    for (const auto& [key, value] : kept) Store(key, value);
    Load();
    lastError_ = why;
    if (onMovedToMemory_) onMovedToMemory_(why);
}

void PreferenceStore::OnMovedToMemory(std::function<void(const std::string& why)> observer) {
    onMovedToMemory_ = std::move(observer);
    if (!persistent_ && onMovedToMemory_) onMovedToMemory_(lastError_);
}

bool PreferenceStore::Written(int code) {
    if (code == SQLITE_DONE || !persistent_) return true;
    // The file took part of this run's changes and will take no more: what it holds is kept for the
    // rest of the run, in memory, with the change that failed.
    const std::string why = lastError_;
    MoveToMemory(why, All());
    return false;
}

void PreferenceStore::Close() {
    statements_.reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

int PreferenceStore::Run(SqliteStatement& statement, std::string_view action,
                         std::optional<std::string_view> key) {
    const int code = statement.Step();
    if (code == SQLITE_ROW || code == SQLITE_DONE) {
        lastError_.clear();
        return code;
    }
    // Built only on failure: the message costs more than a successful set.
    lastError_.assign(action);
    if (key) lastError_.append(" \"").append(*key).append("\"");
    lastError_.append(": ").append(statement.Error());
    Log::Error(std::string("preferences: cannot ").append(lastError_));
    return code;
}

template <class T>
std::optional<T> PreferenceStore::Get(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end() || !found->second) return std::nullopt;
    if (const T* value = std::get_if<T>(&*found->second)) return *value;
    return std::nullopt;
}

int PreferenceStore::GetInt(std::string_view key, int def) {
    return Get<int>(key).value_or(def);
}

float PreferenceStore::GetFloat(std::string_view key, float def) {
    return Get<float>(key).value_or(def);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view def) {
    return Get<std::string>(key).value_or(std::string(def));
}

int PreferenceStore::Store(std::string_view key, const PrefValue& value) {
    SqliteStatement& set = statements_->set;
    StatementUse use(set);
    set.BindText(1, key);
    set.BindInt(2, std::int64_t(value.index()));
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, int>) set.BindInt(3, v);
            if constexpr (std::is_same_v<V, float>) set.BindDouble(3, v);
            if constexpr (std::is_same_v<V, std::string>) set.BindText(3, v);
        },
        value);
    return Run(set, "save", key);
}

void PreferenceStore::Set(std::string_view key, const PrefValue& value) {
    int code = Store(key, value);
    if (!Written(code)) code = Store(key, value);
    if (code != SQLITE_DONE) return;
    // Assigned in place: the money is set every second, and a key already there allocates nothing.
    if (const auto found = values_.find(key); found != values_.end())
        found->second = value;
    else
        values_.emplace(std::string(key), value);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, PrefValue(value));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, PrefValue(value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, PrefValue(std::string(value)));
}

bool PreferenceStore::HasKey(std::string_view key) {
    return values_.find(key) != values_.end();
}

int PreferenceStore::Remove(std::string_view key) {
    SqliteStatement& remove = statements_->remove;
    StatementUse use(remove);
    remove.BindText(1, key);
    return Run(remove, "delete", key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    int code = Remove(key);
    if (!Written(code)) code = Remove(key);
    if (const auto found = values_.find(key); code == SQLITE_DONE && found != values_.end())
        values_.erase(found);
}

int PreferenceStore::RemoveAll() {
    StatementUse use(statements_->removeAll);
    return Run(statements_->removeAll, "delete all");
}

void PreferenceStore::DeleteAll() {
    int code = RemoveAll();
    if (!Written(code)) code = RemoveAll();
    if (code == SQLITE_DONE) values_.clear();
}

template <class F>
void PreferenceStore::ForEachRow(F&& visit) {
    SqliteStatement& all = statements_->all;
    StatementUse use(all);
    while (Run(all, "list") == SQLITE_ROW) {
        std::string key = all.ColumnText(0);
        std::optional<PrefValue> value = Decode(all, 1, key);
        visit(std::move(key), std::move(value));
    }
}

void PreferenceStore::Load() {
    values_.clear();
    ForEachRow([&](std::string key, std::optional<PrefValue> value) {
        values_.insert_or_assign(std::move(key), std::move(value));
    });
}

std::vector<std::pair<std::string, PrefValue>> PreferenceStore::All() {
    std::vector<std::pair<std::string, PrefValue>> entries;
    ForEachRow([&](std::string key, std::optional<PrefValue> value) {
        if (value) entries.emplace_back(std::move(key), std::move(*value));
    });
    return entries;
}

namespace {

// A copy is a plain store file: no write-ahead journal beside it to lose or to mix up.
int UseNoJournal(sqlite3* db) {
    std::string mode;
    const int code = QueryFirst(db, "PRAGMA journal_mode = DELETE", mode);
    return code == SQLITE_OK && mode != "delete" ? SQLITE_ERROR : code;
}

// Copies every page of `from` into `to`; SQLITE_OK or the error code.
int CopyPages(sqlite3* to, sqlite3* from) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr) return sqlite3_errcode(to);
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    return stepped == SQLITE_DONE ? finished : stepped;
}

void Discard(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
    fs::remove(file.string() + "-journal", ignored);
}

}  // namespace

bool PreferenceStore::CopyTo(const fs::path& copy) {
    Discard(copy);
    sqlite3* target = nullptr;
    int code = sqlite3_open_v2(copy.c_str(), &target,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (code == SQLITE_OK) code = CopyPages(target, db_);
    if (code == SQLITE_OK) code = UseNoJournal(target);
    const std::string why = target != nullptr ? Describe(target, code) : sqlite3_errstr(code);
    sqlite3_close_v2(target);
    if (code == SQLITE_OK) return true;
    Log::Error("preferences: cannot copy the store to " + copy.string() + ": " + why);
    Discard(copy);
    return false;
}

bool PreferenceStore::RestoreFrom(const fs::path& copy) {
    if (!persistent_) {
        Log::Error("preferences: the store lives in memory; " + copy.string() + " is not restored");
        return false;
    }
    sqlite3* source = nullptr;
    std::string why;
    int code = sqlite3_open_v2(copy.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (code == SQLITE_OK) {
        std::string verdict;
        code = QueryFirst(source, "PRAGMA integrity_check", verdict);
        std::string ours;
        if (code == SQLITE_OK && verdict == "ok")
            code = QueryFirst(source, "SELECT count(*) FROM sqlite_master WHERE name = 'preferences'", ours);
        if (code == SQLITE_OK && (verdict != "ok" || ours != "1")) {
            why = verdict != "ok" ? "integrity check: " + verdict : "not a store of ours";
            code = SQLITE_CORRUPT;
        }
    }
    if (code == SQLITE_OK) code = CopyPages(db_, source);
    if (code != SQLITE_OK && why.empty())
        why = source != nullptr ? Describe(source, code) + " / " + Describe(db_, code) : sqlite3_errstr(code);
    sqlite3_close_v2(source);
    if (code == SQLITE_OK) {
        Load();  // the copy in memory follows the file's new content
        return true;
    }
    Log::Error("preferences: cannot restore the store from " + copy.string() + ": " + why);
    return false;
}

bool PreferenceStore::WriteStoreFile(const fs::path& file,
                                     const std::vector<std::pair<std::string, PrefValue>>& entries) {
    Discard(file);
    bool written = false;
    {
        PreferenceStore store{InMemory{}};
        for (const auto& [key, value] : entries) store.Set(key, value);
        written = store.CopyTo(file);
    }
    return written;
}

}  // namespace engine
