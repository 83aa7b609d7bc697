// The server's SQLite file: one connection shared by the request threads, one operation at a time.
#pragma once

#include "server/Statement.h"

#include <filesystem>
#include <mutex>
#include <string_view>

struct sqlite3;

namespace server {

// Every failure throws std::runtime_error; the route plumbing turns it into an internal-error reply.
class Database {
public:
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs fixed SQL (schemas, transactions); never text from a request.
    void Execute(std::string_view sql);
    // Values from requests go only through a statement's bound parameters.
    Statement Prepare(std::string_view sql);
    // Held around each store operation, so that the statements of one request do not interleave with
    // another's.
    std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(mutex_); }

private:
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

} // namespace server
