/*
 * Runs callers' operations one after another on a single SQLite connection. Read and Write both go
 * through Run, which takes the mutex and repeats an operation that found the database busy;
 * RunOnce wraps one attempt in a transaction when asked. The nesting depth tells an outermost call
 * from one made inside another operation, and only the outermost may begin, commit or retry.
 */
#include "server/Database.h"

#include "engine/log/Log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace server {

namespace {
// Retries after the first attempt: an operation runs at most three times, with pauses of 20 and 40
// ms between.
constexpr int kBusyRetries = 2;
constexpr std::chrono::milliseconds kFirstRetryPause{20};

// SQLite gives new WAL and shared-memory files the mode of the database file, so making that one
// private keeps all three private.
void CreatePrivateFile(const std::filesystem::path& file) {
    // The mode given here counts only for a new file and is narrowed by the umask; the fchmod
    // below also covers a file that already existed.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw std::runtime_error("cannot create " + file.string());
    }
    ::fchmod(fd, 0600);
    ::close(fd);
}
} // namespace

Database::Database(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout) : file_(file) {
    CreatePrivateFile(file);
    const int opened = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails: it holds the error text
        // and must still be closed. The destructor does not run after a throwing constructor, so
        // that happens here.
        const std::string error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(opened);
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open " + file.string() + ": " + error);
    }
    // Set before the first statement, so the journal mode change below already waits for other
    // processes.
    sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout.count()));
    try {
        Execute("PRAGMA journal_mode = WAL");
    } catch (const std::runtime_error& error) {
        // Another process holds the file in the old journal mode; the server still works, it only
        // waits for outside readers again.
        engine::Log::Warning(std::string("[Server] The database stays in its old journal mode: ") + error.what());
    }
    // SQLite keeps this setting per connection, not in the file, and ignores it inside a
    // transaction.
    Execute("PRAGMA foreign_keys = ON");
}

Database::~Database() {
    sqlite3_close(db_);
}

void Database::Read(const std::function<void()>& operation) {
    Run(operation, false);
}

void Database::Write(const std::function<void()>& operation) {
    Run(operation, true);
}

void Database::Run(const std::function<void()>& operation, bool write) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // The mutex is recursive, so a depth above zero means that this same thread is inside an
    // operation. A busy failure here is not retried but passes up, and the outermost call repeats
    // the whole operation.
    if (depth_ > 0) {
        RunOnce(operation, false);
        return;
    }
    std::chrono::milliseconds pause = kFirstRetryPause;
    for (int attempt = 0;; ++attempt) {
        try {
            // The operation may run again from its beginning, so whatever it gathers outside the
            // database must be reset at its start.
            RunOnce(operation, write);
            return;
        } catch (const DatabaseBusy&) {
            if (attempt == kBusyRetries) {
                throw;
            }
        }
        std::this_thread::sleep_for(pause);
        pause *= 2;
    }
}

void Database::RunOnce(const std::function<void()>& operation, bool inTransaction) {
    // Counts down on every way out, exceptions included; a depth left too high would make later
    // writes run without a transaction.
    struct Depth {
        int& depth;
        explicit Depth(int& value) : depth(++value) {}
        ~Depth() { --depth; }
    } depth(depth_);
    if (inTransaction) {
        // Taking the write lock now makes a busy database show before the operation has done any
        // work, instead of at its first change.
        Execute("BEGIN IMMEDIATE");
    }
    try {
        operation();
        if (inTransaction) {
            Execute("COMMIT");
        }
    } catch (...) {
        // Some errors make SQLite roll back by itself; autocommit is then on again and there is
        // nothing left to undo. The result of ROLLBACK is ignored so that the first error is the
        // one thrown on.
        if (inTransaction && !sqlite3_get_autocommit(db_)) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        throw;
    }
}

void Database::Execute(std::string_view sql) {
    Statement statement = Prepare(sql);
    while (statement.Step()) {
    }
}

Statement Database::Prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    // The null tail means that only the first statement in sql is compiled: give one statement per
    // call.
    const int prepared = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (prepared != SQLITE_OK) {
        Statement::Throw(prepared, std::string("SQL refused: ") + sqlite3_errmsg(db_));
    }
    return Statement(statement);
}

void Database::AttachUnsynced(const std::filesystem::path& file, std::string_view schema) {
    CreatePrivateFile(file);
    // The path is bound as a value, but the schema name becomes part of the SQL text, so it must
    // be a fixed, plain identifier.
    Prepare("ATTACH DATABASE ? AS " + std::string(schema)).Bind(1, file.string()).Step();
    Execute("PRAGMA " + std::string(schema) + ".journal_mode = WAL");
    Execute("PRAGMA " + std::string(schema) + ".synchronous = NORMAL");
}

bool Database::HasColumn(std::string_view table, std::string_view column) {
    Statement columns = Prepare("SELECT name FROM pragma_table_info(?)");
    columns.Bind(1, table);
    while (columns.Step()) {
        if (columns.Text(0) == column) {
            return true;
        }
    }
    return false;
}

} // namespace server
