/*
 * Starts a program with posix_spawn and follows it with waitpid. The polling in Running is the one
 * place that notices the child's end and stores its exit code; Wait repeats it until the deadline,
 * and the destructor asks it before killing. Once the end is noted, the pid is not waited for or
 * signalled again, since the system may give it to another process.
 */
#include "tests/support/ChildProcess.h"

#include <algorithm>
#include <csignal>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <thread>

extern char** environ;

ChildProcess::ChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    std::vector<std::string> variables = environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view inherited(*entry);
        // The prefix keeps its "=", so "PATH=" does not match a given "PATHS=x".
        const std::string prefix(inherited.substr(0, inherited.find('=') + 1));
        if (std::none_of(environment.begin(), environment.end(),
                         [&](const std::string& variable) { return variable.starts_with(prefix); })) {
            variables.emplace_back(inherited);
        }
    }
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    // The pointers are taken only after `variables` has stopped growing, because growth can move
    // its strings.
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        pid_ = -1;
    }
}

ChildProcess::~ChildProcess() {
    if (Running()) {
        kill(pid_, SIGKILL);
        // Collects the killed child, which would otherwise stay a zombie.
        waitpid(pid_, nullptr, 0);
    }
}

bool ChildProcess::Running() {
    if (pid_ <= 0 || ended_) {
        return false;
    }
    int status = 0;
    const pid_t result = waitpid(pid_, &status, WNOHANG);
    if (result == 0) {
        return true;
    }
    ended_ = true;
    // A child ended by a signal leaves the exit code empty.
    if (result == pid_ && WIFEXITED(status)) {
        exitCode_ = WEXITSTATUS(status);
    }
    return false;
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (Running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return exitCode_;
}
