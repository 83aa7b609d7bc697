// The server's SQLite file: one connection shared by the request threads, one operation at a time. The
// file is in WAL mode, so readers outside the server (a backup, a sqlite3 shell) never block its writes.
#pragma once

#include "server/Statement.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string_view>

struct sqlite3;

namespace server {

// SQLite could not get a lock within the busy timeout (another process is writing).
class DatabaseBusy : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every failure throws std::runtime_error; the route plumbing turns it into an internal-error reply.
class Database {
public:
    // Creates the file when missing, readable and writable by its owner only.
    explicit Database(const std::filesystem::path& file,
                      std::chrono::milliseconds busyTimeout = std::chrono::milliseconds(2000));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs `operation` alone on the connection. A write runs in one transaction that holds the write
    // lock from its start. When the database stays busy past the timeout, the operation is tried again
    // a few times after short pauses before the failure is thrown. A Write or Read inside a Write joins
    // the outer transaction.
    void Read(const std::function<void()>& operation);
    void Write(const std::function<void()>& operation);

    // Inside an operation (or in single-threaded tools and tests):
    // runs fixed SQL (schemas, pragmas); never text from a request.
    void Execute(std::string_view sql);
    // Values from requests go only through a statement's bound parameters.
    Statement Prepare(std::string_view sql);
    // Whether the table has the column (for adding columns to files made before them).
    bool HasColumn(std::string_view table, std::string_view column);

    // Outside any operation, once: opens a second file beside this one as the schema `schema`, private
    // like the first. Its commits do not wait for the disk (WAL, synchronous NORMAL): they survive the
    // server being killed, not the machine losing power. For data that matters only while it is live.
    void AttachUnsynced(const std::filesystem::path& file, std::string_view schema);
    const std::filesystem::path& file() const { return file_; }

private:
    void Run(const std::function<void()>& operation, bool write);
    void RunOnce(const std::function<void()>& operation, bool inTransaction);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::recursive_mutex mutex_;
    int depth_ = 0; // operations running on this connection (nested ones join the outermost)
};

} // namespace server
