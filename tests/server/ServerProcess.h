// The velk-server program started as a child process on 127.0.0.1 with a port the system picks, for
// tests and benchmarks that kill it or measure it from outside.
#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

class ServerProcess {
public:
    // Starts `program --port 0 --data-dir dataDir extraArguments...` and waits for the port it prints.
    ServerProcess(const std::filesystem::path& program, const std::filesystem::path& dataDir,
                  const std::vector<std::string>& extraArguments = {});
    // Kills the process if it still runs.
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool Started() const { return port_ > 0; }
    int Port() const { return port_; }
    pid_t Pid() const { return pid_; }
    // kill -9, then waits for the process to end.
    void Kill();
    // A line of /proc/PID/status ("VmHWM", "VmRSS") in kibibytes; 0 when unknown.
    long StatusKiB(const std::string& field) const;

private:
    pid_t pid_ = -1;
    int port_ = -1;
};
