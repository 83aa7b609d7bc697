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
    Statement& Bind(int index, std::int64_t value);

    // True while a row is available; false once the statement is done. Throws on failure.
    bool Step();
    // Columns of the current row, counted from 0.
    std::string Text(int column) const;
    std::string Blob(int column) const;
    std::int64_t Int(int column) const;

private:
    void Check(int result, const char* what) const;

    sqlite3_stmt* statement_;
};

} // namespace server
