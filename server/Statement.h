// A prepared SQLite statement: parameters bound by position (from 1), rows stepped through.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace server {

class Statement {
public:
    explicit Statement(sqlite3_stmt* statement) : statement_(statement) {}
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::string_view text);
    Statement& BindBlob(int index, std::string_view bytes);
    // Binds without a copy: `text` must stay alive and unchanged until the statement is done. For large
    // texts (a cloud file) that are already held once.
    Statement& BindView(int index, std::string_view text);
    Statement& Bind(int index, std::int64_t value);

    // True while a row is available; false once the statement is done. Throws on failure.
    bool Step();
    // Columns of the current row, counted from 0.
    std::string Text(int column) const;
    std::string Blob(int column) const;
    std::int64_t Int(int column) const;

    // Throws DatabaseBusy for a lock SQLite could not get in time, std::runtime_error otherwise.
    [[noreturn]] static void Throw(int result, const std::string& message);

private:
    void Check(int result, const char* what) const;

    sqlite3_stmt* statement_;
};

} // namespace server
