// Read-only game resources by path without extension ("Velk/PROJECT/resources/metadata/monsters"),
// looked up case-insensitively in an index of the resource roots built once by SetRoots.
// Sprites, clips and templates are made by their own modules from the bytes given here.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    // Indexes every file under the roots (the committed assets first, then generated content); when two
    // roots hold the same path and extension the earlier root wins. Drops every cached resource.
    static void SetRoots(std::vector<std::filesystem::path> roots);
    // Roots whose files stay as they are while the process runs (a content pack under tests that set the
    // roots again and again): SetRoots walks each of them once and reuses that list of files afterwards.
    static void SetUnchanging(const std::vector<std::filesystem::path>& roots);

    // A path is '/'-separated and relative; one that could leave a root ("..", absolute, backslashes) is
    // refused with a log line and found nowhere. `extensions` (".png", ".json"; any letter case) limits
    // the lookup to those files, tried in that order; without it a path finds its file of any
    // extension, the earliest root first and then by extension in byte order.
    static bool Exists(std::string_view path, std::initializer_list<std::string_view> extensions = {});

    // The file's bytes, cached; nullptr when not found.
    static std::shared_ptr<const std::string> Bytes(std::string_view path,
                                                    std::initializer_list<std::string_view> extensions = {});
    // The file's bytes read afresh and not cached, for a caller that decodes them and lets them go; safe
    // to call from worker threads. None when not found or unreadable.
    static std::optional<std::string> ReadUncached(std::string_view path,
                                                   std::initializer_list<std::string_view> extensions = {});
    // The file as UTF-8 text, cached: a leading byte-order mark is dropped, CRLF becomes LF and invalid
    // bytes become U+FFFD; nullptr when not found.
    static std::shared_ptr<const std::string> Text(std::string_view path,
                                                   std::initializer_list<std::string_view> extensions = {});

    // Paths (without extension, spelled as on disk) of the resources directly inside `folder`, sorted
    // by their lower-cased spelling; "" lists the roots themselves.
    static std::vector<std::string> List(std::string_view folder);
    // Paths of the resources anywhere under `folder` (inside it and inside its sub-folders at any depth),
    // sorted the same way; "" lists every resource. Walks the whole index: not for per-frame use.
    static std::vector<std::string> ListAll(std::string_view folder);

    // Drops the cached bytes and text of one resource; holders keep theirs.
    static void Release(std::string_view path);
    // Drops every cached resource that nothing outside the cache holds any more.
    static void ReleaseUnused();
};

} // namespace engine
