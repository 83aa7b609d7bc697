// POSIX file calls, so that data and the folder entry can be flushed to disk before a write reports done.
#include "engine/storage/AtomicFile.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

std::string ErrorText() {
    return std::error_code(errno, std::generic_category()).message();
}

void LogFailure(const char* what, const std::filesystem::path& file) {
    Log::Error(std::string("[Storage] Could not ") + what + " " + file.string() + ": " + ErrorText());
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename is only durable once the folder entry itself has reached the disk.
bool SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Opens a new temporary file beside `file`, named after it with this process's id and a counter, so that two
// writers of one file (threads, or processes sharing the folder) never write into or rename each other's.
int CreateTemporary(const std::filesystem::path& file, mode_t mode, std::filesystem::path& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = file;
        temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// The writer's process id in a temporary's name ("<file>.tmp-<pid>-<n>"); 0 when the name is not one of
// ours, whatever else it may be.
pid_t WriterOf(const std::filesystem::path& temporary, const std::string& prefix) {
    const std::string name = temporary.filename().string();
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) {
        return 0;
    }
    auto digits = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    long pid = 0;
    const std::string_view number = rest.substr(0, dash);
    if (!digits(number) || !digits(rest.substr(dash + 1)) ||
        std::from_chars(number.data(), number.data() + number.size(), pid).ec != std::errc() || pid <= 0) {
        return 0;
    }
    return static_cast<pid_t>(pid);
}

// Removes the temporaries of `file` whose writer process has ended (killed before its rename). A writer
// that is still running, or whose state cannot be told (another user's process), keeps its file.
void RemoveStaleTemporaries(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".tmp-";
    for (const std::filesystem::path& temporary : AtomicFile::TemporariesOf(file)) {
        const pid_t writer = WriterOf(temporary, prefix);
        if (writer == 0 || writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH) {
            continue;
        }
        std::error_code error;
        if (std::filesystem::symlink_status(temporary, error).type() != std::filesystem::file_type::regular) {
            continue;
        }
        if (std::filesystem::remove(temporary, error)) {
            Log::Info("[Storage] Removed " + temporary.string() + ", left by a writer that ended before finishing");
        }
    }
}

} // namespace

std::vector<std::filesystem::path> AtomicFile::TemporariesOf(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> found;
    const std::string prefix = file.filename().string() + ".tmp-";
    std::error_code error;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path());
        }
    }
    return found;
}

AtomicFile::Content AtomicFile::Read(const std::filesystem::path& file) {
    Content content;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return content;
        }
        LogFailure("read", file);
        content.status = Status::Unreadable;
        return content;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Log::Error("[Storage] Could not read " + file.string() + ": not a regular file");
        ::close(fd);
        content.status = Status::Unreadable;
        return content;
    }
    content.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    while (true) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) {
            break;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            LogFailure("read", file);
            ::close(fd);
            content.bytes.clear();
            content.status = Status::Unreadable;
            return content;
        }
        content.bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    content.status = Status::Ok;
    return content;
}

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view bytes, Access access) {
    std::filesystem::path temporary;
    const mode_t mode = access == Access::OwnerOnly ? 0600 : 0666;
    const int fd = CreateTemporary(file, mode, temporary);
    if (fd < 0) {
        LogFailure("create", temporary);
        return false;
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) {
        LogFailure("write", temporary);
    }
    if (::close(fd) != 0 && ok) {
        LogFailure("close", temporary);
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), file.c_str()) != 0) {
        LogFailure("replace", file);
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (!SyncFolder(folder)) {
        // The new content is in place; only its durability across a power cut is in doubt.
        LogFailure("flush the folder of", file);
    }
    RemoveStaleTemporaries(file);
    return true;
}

} // namespace engine
