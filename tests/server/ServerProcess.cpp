/*
 * Spawns the server with its standard output on a pipe and reads from it until the first line is
 * complete, which gives the port the system chose. Any failure on the way leaves the port at -1,
 * so Started() is false. The process id is kept apart from the port: a child that started but
 * never named its port is still killed by the destructor.
 */
#include "tests/server/ServerProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
constexpr int kStartTimeoutMs = 20000;
constexpr std::string_view kListening = "listening on 127.0.0.1:";
} // namespace

ServerProcess::ServerProcess(const std::filesystem::path& program, const std::filesystem::path& dataDir,
                             const std::vector<std::string>& extraArguments) {
    std::vector<std::string> arguments = {program.string(), "--port", "0", "--data-dir", dataDir.string()};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    // The pointers lead into the strings of `arguments`, which must not change or go away before
    // the spawn.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    int output[2];
    if (pipe(output) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to close, or the read below would never see the end
    // of output when the child exits early.
    close(output[1]);
    if (spawned != 0) {
        pid_ = -1;
        close(output[0]);
        return;
    }
    // The first line of output names the port.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (line.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd entry{output[0], POLLIN, 0};
        char buffer[256];
        ssize_t count = 0;
        // A time-out, an error or the end of output stops the wait, and whatever has arrived is
        // still searched.
        if (left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) <= 0 ||
            (count = read(output[0], buffer, sizeof buffer)) <= 0) {
            break;
        }
        line.append(buffer, static_cast<std::size_t>(count));
    }
    close(output[0]);
    const std::size_t at = line.find(kListening);
    if (at != std::string::npos) {
        port_ = std::atoi(line.c_str() + at + kListening.size());
    }
}

ServerProcess::~ServerProcess() {
    Kill();
}

void ServerProcess::Kill() {
    // The check matters beyond a repeated call: kill with -1 would signal every process the user
    // may signal. waitpid then reaps the child, so no zombie remains.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
}

long ServerProcess::StatusKiB(const std::string& field) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The colon makes the whole name match, and atol skips the blanks and stops at the unit:
        // "VmRSS:   5120 kB" gives 5120.
        if (line.rfind(field + ":", 0) == 0) {
            return std::atol(line.c_str() + field.size() + 1);
        }
    }
    return 0;
}
