/*
 * Wraps one SQLite statement from binding to reading and frees it on destruction. The bind calls
 * return the statement so that they chain into Step, which moves to the next row for Text, Blob
 * and Int to read. Failed binds and steps go through Check to Throw, which turns SQLite's result
 * code into an exception.
 */
#include "server/Statement.h"

#include "server/Database.h"

#include <sqlite3.h>
#include <stdexcept>
#include <utility>

namespace server {

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

// The source is left with null, which sqlite3_finalize ignores, so the handle is freed once.
Statement::Statement(Statement&& other) noexcept : statement_(std::exchange(other.statement_, nullptr)) {}

Statement& Statement::Bind(int index, std::string_view text) {
    Check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT), "bind");
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so they may come from a temporary.
    Check(sqlite3_bind_blob(statement_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT), "bind");
    return *this;
}

Statement& Statement::BindView(int index, std::string_view text) {
    Check(sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8), "bind");
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(statement_, index, value), "bind");
    return *this;
}

bool Statement::Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    // SQLITE_DONE is the normal end of a statement, so it must reach Check as SQLITE_OK.
    Check(result == SQLITE_DONE ? SQLITE_OK : result, "step");
    return false;
}

std::string Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // The length is asked for after the text, since fetching the text may convert the column. NULL
    // reads as an empty string.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
}

std::string Statement::Blob(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                 : std::string();
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(statement_, column);
}

void Statement::Check(int result, const char* what) const {
    if (result != SQLITE_OK) {
        Throw(result, std::string("SQL ") + what + " failed: " + sqlite3_errmsg(sqlite3_db_handle(statement_)));
    }
}

void Statement::Throw(int result, const std::string& message) {
    // Extended codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT, 517, gives 5,
    // which is SQLITE_BUSY.
    const int primary = result & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        throw DatabaseBusy(message);
    }
    throw std::runtime_error(message);
}

} // namespace server
