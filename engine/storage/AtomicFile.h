// Whole-file reads that tell a missing file from an unreadable one, and crash-safe whole-file writes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AtomicFile {
public:
    enum class Status { Ok, Missing, Unreadable };
    struct Content {
        Status status = Status::Missing;
        std::string bytes;
    };
    enum class Access { Default, OwnerOnly };

    // The whole file. Unreadable (logged) when it exists but cannot be read: it is never mistaken for
    // an empty or missing file.
    static Content Read(const std::filesystem::path& file);

    // Replaces the file's content: the bytes go to a new temporary file beside it ("<file>.tmp-" and a name
    // of its own, so two writers of one file never share one), which is flushed to disk and renamed over
    // the file, and then the folder itself is flushed. A crash at any moment leaves either
    // the old or the new content. OwnerOnly gives the file mode 0600. False (logged) on any failure, and
    // the old content is then untouched. A successful write also removes the temporaries of the file left by
    // writers whose process has ended (killed before their rename).
    static bool Write(const std::filesystem::path& file, std::string_view bytes, Access access = Access::Default);
    // The temporary files of `file` in its folder: writes under way, or left by a writer that was killed.
    static std::vector<std::filesystem::path> TemporariesOf(const std::filesystem::path& file);
};

} // namespace engine
