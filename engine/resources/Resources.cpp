// The index maps each lower-cased path without extension to its files; loaded bytes and text are cached
// per file and shared with callers, so releasing the unused ones is a use-count test. The index changes
// only in SetRoots, so uncached reads (which touch nothing else) may run on worker threads.
#include "engine/resources/Resources.h"

#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/RelativePath.h"

#include <algorithm>
#include <map>
#include <optional>
#include <system_error>
#include <unordered_map>

namespace engine {

namespace {

struct IndexedFile {
    std::size_t root = 0;
    // Lower-case with the dot, "" for a file without one.
    std::string extension;
    // Inside its root, '/'-separated and spelled as on disk, with the extension. A plain string: a
    // filesystem path per file keeps a list of its parts besides, several times the size of the index.
    std::string relative;
};

struct IndexedResource {
    // As spelled on disk in the first root that has it, without extension.
    std::string path;
    // By root, then by extension; at most one file per extension.
    std::vector<IndexedFile> files;
};

struct CachedFile {
    std::shared_ptr<const std::string> bytes;
    std::shared_ptr<const std::string> text;
};

struct ResourceState {
    std::vector<std::filesystem::path> roots;
    std::unordered_map<std::string, IndexedResource> resources;
    std::unordered_map<std::string, std::vector<std::string>> folders;
    std::map<std::string, CachedFile> cache;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// Resource paths are ASCII in practice; other bytes are compared as they are.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = LowerAscii(c);
    }
    return lower;
}

std::string ParentOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Relative '/'-separated paths of the visible regular files under the root, in byte order.
std::vector<std::string> FilesUnder(const std::filesystem::path& root) {
    std::vector<std::string> files;
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        Log::Warning("[Resources] Resource root " + root.string() + " is not a folder");
        return files;
    }
    auto options = std::filesystem::directory_options::skip_permission_denied;
    std::filesystem::recursive_directory_iterator walk(root, options, error);
    // Each entry's path is the root's spelling followed by its place inside the root: plain string work,
    // as the index is built at every start-up.
    std::size_t rootLength = std::string::npos;
    for (; !error && walk != std::filesystem::recursive_directory_iterator(); walk.increment(error)) {
        const std::filesystem::directory_entry& entry = *walk;
        const std::string& full = entry.path().native();
        if (rootLength == std::string::npos) {
            rootLength = full.size() - entry.path().filename().native().size();
        }
        if (full.compare(full.rfind('/') + 1, 1, ".") == 0) {
            walk.disable_recursion_pending();
            continue;
        }
        std::error_code typeError;
        if (entry.is_regular_file(typeError)) {
            files.push_back(full.substr(rootLength));
        }
    }
    if (error) {
        Log::Warning("[Resources] Could not read all of " + root.string() + ": " + error.message());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The walks of the roots said to stay as they are, by root (none until first walked); kept when the
// roots are set again.
std::map<std::filesystem::path, std::optional<std::vector<std::string>>>& UnchangingWalks() {
    static std::map<std::filesystem::path, std::optional<std::vector<std::string>>> walks;
    return walks;
}

const std::vector<std::string>& WalkOf(const std::filesystem::path& root, std::vector<std::string>& fresh) {
    auto found = UnchangingWalks().find(root);
    if (found == UnchangingWalks().end()) {
        fresh = FilesUnder(root);
        return fresh;
    }
    if (!found->second) {
        found->second = FilesUnder(root);
    }
    return *found->second;
}

void AddFile(ResourceState& state, std::size_t rootIndex, const std::string& relative) {
    // The file name's extension as std::filesystem names it: from its last dot, unless the name begins there.
    const std::size_t nameStart = relative.rfind('/') + 1;
    const std::size_t dot = relative.rfind('.');
    std::string extension = dot != std::string::npos && dot > nameStart ? relative.substr(dot) : std::string();
    std::string path = relative.substr(0, relative.size() - extension.size());
    auto [found, added] = state.resources.try_emplace(AsciiLower(path));
    IndexedResource& resource = found->second;
    if (added) {
        resource.path = path;
        state.folders[AsciiLower(ParentOf(path))].push_back(path);
    }
    std::string lowerExtension = AsciiLower(extension);
    for (const IndexedFile& file : resource.files) {
        if (file.extension == lowerExtension) {
            if (file.root == rootIndex) {
                Log::Warning("[Resources] " + relative + " differs from another file only in letter case; ignored");
            }
            return;
        }
    }
    resource.files.push_back({rootIndex, std::move(lowerExtension), relative});
}

// The indexed resource at a path, or nullptr; a path that could leave the roots is refused with a log line.
const IndexedResource* FindResource(std::string_view path) {
    if (!RelativePath::IsSafe(path)) {
        Log::Warning("[Resources] Refused resource path \"" + std::string(path) + "\"");
        return nullptr;
    }
    ResourceState& state = State();
    auto found = state.resources.find(AsciiLower(path));
    return found == state.resources.end() ? nullptr : &found->second;
}

// The file a lookup resolves to, or nullptr.
const IndexedFile* Find(std::string_view path, std::initializer_list<std::string_view> extensions) {
    const IndexedResource* resource = FindResource(path);
    if (!resource) {
        return nullptr;
    }
    const std::vector<IndexedFile>& files = resource->files;
    if (extensions.size() == 0) {
        return &files.front();
    }
    for (std::string_view wanted : extensions) {
        std::string lower = AsciiLower(wanted);
        for (const IndexedFile& file : files) {
            if (file.extension == lower) {
                return &file;
            }
        }
    }
    return nullptr;
}

std::string DecodeText(std::string_view bytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    std::string text = Utf8::Sanitize(bytes);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

std::filesystem::path FileOf(const IndexedFile& file) {
    return State().roots[file.root] / file.relative;
}

// The file's bytes; none when it cannot be read (the storage layer logs why).
std::optional<std::string> ReadFile(const IndexedFile& file) {
    AtomicFile::Content content = AtomicFile::Read(FileOf(file));
    if (content.status != AtomicFile::Status::Ok) {
        return std::nullopt;
    }
    return std::move(content.bytes);
}

using CachedSlot = std::shared_ptr<const std::string> CachedFile::*;

std::shared_ptr<const std::string> Load(std::string_view path, std::initializer_list<std::string_view> extensions,
                                        CachedSlot slot, bool asText) {
    const IndexedFile* file = Find(path, extensions);
    if (!file) {
        return nullptr;
    }
    std::map<std::string, CachedFile>& cache = State().cache;
    const std::string key = FileOf(*file).native();
    auto found = cache.find(key);
    if (found != cache.end() && found->second.*slot) {
        return found->second.*slot;
    }
    std::optional<std::string> content = ReadFile(*file);
    if (!content) {
        return nullptr;
    }
    auto loaded = std::make_shared<const std::string>(asText ? DecodeText(*content) : std::move(*content));
    cache[key].*slot = loaded;
    return loaded;
}

// The index key of a folder to list ("" for the roots), or none for one that could leave the roots.
std::optional<std::string> FolderKey(std::string_view folder) {
    if (folder.ends_with('/')) {
        folder.remove_suffix(1);
    }
    if (!folder.empty() && !RelativePath::IsSafe(folder)) {
        Log::Warning("[Resources] Refused resource folder \"" + std::string(folder) + "\"");
        return std::nullopt;
    }
    return AsciiLower(folder);
}

void SortByLowerCase(std::vector<std::string>& paths) {
    // Each path's lower-case spelling is made once, not at every comparison.
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(paths.size());
    for (std::string& path : paths) {
        keyed.emplace_back(AsciiLower(path), std::move(path));
    }
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        paths[i] = std::move(keyed[i].second);
    }
}
} // namespace

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    ResourceState& state = State();
    state = ResourceState();
    for (std::size_t index = 0; index < roots.size(); ++index) {
        std::vector<std::string> fresh;
        for (const std::string& relative : WalkOf(roots[index], fresh)) {
            AddFile(state, index, relative);
        }
    }
    state.roots = std::move(roots);
    for (auto& [key, resource] : state.resources) {
        std::sort(resource.files.begin(), resource.files.end(), [](const IndexedFile& a, const IndexedFile& b) {
            return a.root != b.root ? a.root < b.root : a.extension < b.extension;
        });
    }
    for (auto& [key, paths] : state.folders) {
        SortByLowerCase(paths);
    }
}

void Resources::SetUnchanging(const std::vector<std::filesystem::path>& roots) {
    for (const std::filesystem::path& root : roots) {
        UnchangingWalks().try_emplace(root);
    }
}

bool Resources::Exists(std::string_view path, std::initializer_list<std::string_view> extensions) {
    return Find(path, extensions) != nullptr;
}

std::shared_ptr<const std::string> Resources::Bytes(std::string_view path,
                                                    std::initializer_list<std::string_view> extensions) {
    return Load(path, extensions, &CachedFile::bytes, false);
}

std::optional<std::string> Resources::ReadUncached(std::string_view path,
                                                   std::initializer_list<std::string_view> extensions) {
    const IndexedFile* file = Find(path, extensions);
    return file ? ReadFile(*file) : std::nullopt;
}

std::shared_ptr<const std::string> Resources::Text(std::string_view path,
                                                   std::initializer_list<std::string_view> extensions) {
    return Load(path, extensions, &CachedFile::text, true);
}

std::vector<std::string> Resources::List(std::string_view folder) {
    const std::optional<std::string> key = FolderKey(folder);
    if (!key) {
        return {};
    }
    ResourceState& state = State();
    auto found = state.folders.find(*key);
    return found == state.folders.end() ? std::vector<std::string>() : found->second;
}

std::vector<std::string> Resources::ListAll(std::string_view folder) {
    const std::optional<std::string> key = FolderKey(folder);
    if (!key) {
        return {};
    }
    const std::string prefix = key->empty() ? std::string() : *key + "/";
    std::vector<std::string> paths;
    for (const auto& [lower, resource] : State().resources) {
        if (lower.starts_with(prefix)) {
            paths.push_back(resource.path);
        }
    }
    SortByLowerCase(paths);
    return paths;
}

void Resources::Release(std::string_view path) {
    if (const IndexedResource* resource = FindResource(path)) {
        for (const IndexedFile& file : resource->files) {
            State().cache.erase(FileOf(file).native());
        }
    }
}

void Resources::ReleaseUnused() {
    std::map<std::string, CachedFile>& cache = State().cache;
    for (auto entry = cache.begin(); entry != cache.end();) {
        for (CachedSlot slot : {&CachedFile::bytes, &CachedFile::text}) {
            std::shared_ptr<const std::string>& data = entry->second.*slot;
            if (data && data.use_count() == 1) {
                data.reset();
            }
        }
        bool empty = !entry->second.bytes && !entry->second.text;
        entry = empty ? cache.erase(entry) : std::next(entry);
    }
}

} // namespace engine
