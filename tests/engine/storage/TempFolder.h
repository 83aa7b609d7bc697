// A fresh folder under the system temporary folder, removed with everything in it when the test ends.
// Names never repeat within a process, so a store bound to an earlier test's folder never matches.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

class TempFolder {
public:
    TempFolder() {
        static int made = 0;
        std::string name = "velk-test-" + std::to_string(::getpid()) + "-" + std::to_string(++made) + "-XXXXXX";
        std::string pattern = (std::filesystem::temp_directory_path() / name).string();
        if (char* folder = ::mkdtemp(pattern.data())) {
            path_ = folder;
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
