/*
 * Wraps one prepared statement: the caller binds values, steps, reads the columns of the current
 * row and resets before the next use. Parameter indexes count from 1 and column indexes from 0, as
 * in SQLite itself. The connection is borrowed, so it must outlive the statement.
 */
#include "platform/persistence/SqliteStatement.h"

#include <sqlite3.h>

namespace engine {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v3(db, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement_,
                           nullptr) != SQLITE_OK) {
        // The message is copied before any further SQLite call can replace it.
        error_ = sqlite3_errmsg(db);
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::BindText(int index, std::string_view text) {
    // An empty view may carry no pointer, which SQLite would store as NULL instead of "".
    const char* bytes = text.empty() ? "" : text.data();
    sqlite3_bind_text64(statement_, index, bytes, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::BindInt(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
}

void SqliteStatement::BindDouble(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
}

int SqliteStatement::Step() {
    const int code = sqlite3_step(statement_);
    // A row and the end of the rows are both normal results. A later success does not clear an
    // earlier error text.
    if (code != SQLITE_ROW && code != SQLITE_DONE) error_ = sqlite3_errmsg(db_);
    return code;
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement_);
    // sqlite3_reset alone keeps the old bindings; clearing sets them to NULL.
    sqlite3_clear_bindings(statement_);
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(statement_, column);
}

std::int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    // The text is fetched before its size, because this call may convert the value to UTF-8 and so
    // change its byte count.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    const int bytes = sqlite3_column_bytes(statement_, column);
    return text == nullptr ? std::string() : std::string(text, std::size_t(bytes));
}

}  // namespace engine
