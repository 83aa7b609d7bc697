// Runs a program as a child process for tests that drive the game executable from outside.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess {
public:
    // Starts `args[0]` with `args`, in this process's environment plus `environment` ("NAME=value",
    // replacing a variable of the same name).
    ChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});
    // Kills the child if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    bool Running();
    // The exit code once the child has ended by itself within `limit`; none when it was killed by a signal
    // or still runs at the limit.
    std::optional<int> Wait(std::chrono::milliseconds limit);

private:
    pid_t pid_ = -1;
    bool ended_ = false;
    std::optional<int> exitCode_;
};
