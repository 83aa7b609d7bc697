#include "server/Database.h"

#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace server {

Database::Database(const std::filesystem::path& file) {
    const int opened = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        const std::string error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(opened);
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open " + file.string() + ": " + error);
    }
    Execute("PRAGMA foreign_keys = ON");
}

Database::~Database() {
    sqlite3_close(db_);
}

void Database::Execute(std::string_view sql) {
    Statement statement = Prepare(sql);
    while (statement.Step()) {
    }
}

Statement Database::Prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        throw std::runtime_error(std::string("SQL refused: ") + sqlite3_errmsg(db_));
    }
    return Statement(statement);
}

} // namespace server
