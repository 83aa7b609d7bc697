// The index is one small record per file in a vector sorted by the file's lower-cased path without
// extension, so a resource is a run of neighbouring records and a folder's resources are one range; a hash
// table finds a resource's run. The paths are stored once, in one buffer per root, and compared and hashed
// case-insensitively where they lie, so a lookup makes no string. Loaded bytes and
// text are cached per file and shared with callers, so releasing the unused ones is a use-count test. The
// index changes only in SetRoots, so uncached reads (which touch nothing else) may run on worker threads.
#include "engine/resources/Resources.h"

#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/RelativePath.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <span>
#include <system_error>
#include <unordered_map>

namespace engine {

namespace {

// The relative paths of one root's files, '/'-separated and spelled as on disk, each ended by a NUL.
using Walk = std::shared_ptr<const std::string>;

struct IndexedFile {
    // Where the file's relative path (with its extension) lies in its root's walk.
    std::uint32_t offset = 0;
    // A path is at most PATH_MAX bytes, so both lengths fit.
    std::uint16_t length = 0;
    // The length without the extension, which runs from the file name's last dot.
    std::uint16_t stemLength = 0;
    std::uint32_t root = 0;
};

struct CachedFile {
    std::shared_ptr<const std::string> bytes;
    std::shared_ptr<const std::string> text;
};

struct ResourceState {
    std::vector<std::filesystem::path> roots;
    std::vector<Walk> walks;
    // By lower-cased path without extension, then by root, then by lower-cased extension; at most one file
    // per resource and extension.
    std::vector<IndexedFile> files;
    // An open-addressed hash table of the resources by lower-cased path: the place in `files` of each
    // resource's first file, plus one (0 for an empty slot). At most half full, so a lookup probes a slot
    // or two instead of searching the sorted files, whose records and paths lie far apart in memory.
    std::vector<std::uint32_t> slots;
    // By the file's place in `files`.
    std::unordered_map<std::uint32_t, CachedFile> cache;
};

using Files = std::span<const IndexedFile>;

ResourceState& State() {
    static ResourceState state;
    return state;
}

// Resource paths are ASCII in practice; other bytes are compared as they are.
unsigned char LowerAscii(char c) {
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

// Byte order of the lower-cased spellings, made without making them.
int CompareLower(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] != b[i] && LowerAscii(a[i]) != LowerAscii(b[i])) {
            return LowerAscii(a[i]) < LowerAscii(b[i]) ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Eight bytes lower-cased at once: 0x20 is added to each byte from 'A' to 'Z'.
std::uint64_t LowerEight(std::uint64_t bytes) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighBits = kOnes * 0x80;
    const std::uint64_t low = bytes & ~kHighBits;
    const std::uint64_t fromA = low + kOnes * (0x80 - 'A');
    const std::uint64_t pastZ = low + kOnes * (0x80 - 'Z' - 1);
    return bytes | (((fromA & ~pastZ) & ~bytes & kHighBits) >> 2);
}

// A hash of the lower-cased spelling, taken eight bytes at a time: lookups hash every path they are given.
std::size_t HashLower(std::string_view text) {
    constexpr std::uint64_t kPrime = 0x9E3779B97F4A7C15u;
    std::uint64_t hash = text.size();
    for (std::size_t at = 0; at < text.size(); at += 8) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, text.data() + at, std::min<std::size_t>(8, text.size() - at));
        hash = (hash ^ LowerEight(chunk)) * kPrime;
        hash ^= hash >> 29;
    }
    hash *= kPrime;
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

bool EqualLower(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareLower(a, b) == 0;
}

bool StartsWithLower(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && CompareLower(text.substr(0, prefix.size()), prefix) == 0;
}

std::string_view RelativeOf(const ResourceState& state, const IndexedFile& file) {
    return std::string_view(state.walks[file.root]->data() + file.offset, file.length);
}

std::string_view StemOf(const ResourceState& state, const IndexedFile& file) {
    return RelativeOf(state, file).substr(0, file.stemLength);
}

std::string_view ExtensionOf(const ResourceState& state, const IndexedFile& file) {
    return RelativeOf(state, file).substr(file.stemLength);
}

// The root's walk: its visible regular files, in the order the folder gives them.
Walk FilesUnder(const std::filesystem::path& root) {
    auto files = std::make_shared<std::string>();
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
            files->append(full, rootLength);
            files->push_back('\0');
        }
    }
    if (error) {
        Log::Warning("[Resources] Could not read all of " + root.string() + ": " + error.message());
    }
    files->shrink_to_fit();
    return files;
}

// The walks of the roots said to stay as they are, by root (none until first walked); kept when the
// roots are set again.
std::map<std::filesystem::path, Walk>& UnchangingWalks() {
    static std::map<std::filesystem::path, Walk> walks;
    return walks;
}

Walk WalkOf(const std::filesystem::path& root) {
    auto found = UnchangingWalks().find(root);
    if (found == UnchangingWalks().end()) {
        return FilesUnder(root);
    }
    if (!found->second) {
        found->second = FilesUnder(root);
    }
    return found->second;
}

void AddFiles(ResourceState& state, std::uint32_t root) {
    const std::string& walk = *state.walks[root];
    for (std::size_t start = 0; start < walk.size();) {
        const std::size_t end = walk.find('\0', start);
        const std::string_view relative(walk.data() + start, end - start);
        // The file name's extension as std::filesystem names it: from its last dot, unless the name begins there.
        const std::size_t nameStart = relative.rfind('/') + 1;
        const std::size_t dot = relative.rfind('.');
        const std::size_t stemLength = dot != std::string_view::npos && dot > nameStart ? dot : relative.size();
        state.files.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint16_t>(relative.size()),
                               static_cast<std::uint16_t>(stemLength), root});
        start = end + 1;
    }
}

// Sorts the files into resources and keeps the first file of each resource and extension: the earliest
// root's, and within a root the one first in byte order, the others named in a warning.
void SortAndDropRepeats(ResourceState& state) {
    std::vector<IndexedFile>& files = state.files;
    std::sort(files.begin(), files.end(), [&state](const IndexedFile& a, const IndexedFile& b) {
        if (int order = CompareLower(StemOf(state, a), StemOf(state, b))) {
            return order < 0;
        }
        if (a.root != b.root) {
            return a.root < b.root;
        }
        if (int order = CompareLower(ExtensionOf(state, a), ExtensionOf(state, b))) {
            return order < 0;
        }
        return RelativeOf(state, a) < RelativeOf(state, b);
    });
    std::size_t kept = 0;
    std::size_t resourceStart = 0;
    for (const IndexedFile& file : files) {
        if (kept == 0 || !EqualLower(StemOf(state, files[resourceStart]), StemOf(state, file))) {
            resourceStart = kept;
        }
        const auto same =
            std::find_if(files.begin() + resourceStart, files.begin() + kept, [&](const IndexedFile& other) {
                return EqualLower(ExtensionOf(state, other), ExtensionOf(state, file));
            });
        if (same == files.begin() + kept) {
            files[kept++] = file;
        } else if (same->root == file.root) {
            Log::Warning("[Resources] " + std::string(RelativeOf(state, file)) +
                         " differs from another file only in letter case; ignored");
        }
    }
    files.resize(kept);
    files.shrink_to_fit();
}

// How many files at the front of `files` (not empty) are the first one's resource.
std::size_t ResourceLength(const ResourceState& state, Files files) {
    const std::string_view stem = StemOf(state, files.front());
    std::size_t count = 1;
    while (count < files.size() && EqualLower(StemOf(state, files[count]), stem)) {
        ++count;
    }
    return count;
}

void FillSlots(ResourceState& state) {
    std::vector<std::uint32_t> starts;
    for (std::size_t i = 0; i < state.files.size(); i += ResourceLength(state, Files(state.files).subspan(i))) {
        starts.push_back(static_cast<std::uint32_t>(i));
    }
    state.slots.assign(std::bit_ceil(2 * starts.size()), 0);
    const std::size_t mask = state.slots.size() - 1;
    for (std::uint32_t start : starts) {
        std::size_t slot = HashLower(StemOf(state, state.files[start])) & mask;
        while (state.slots[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        state.slots[slot] = start + 1;
    }
}

// The files of the resource at a path, by root and then extension; none for a path not indexed or one
// that could leave the roots (refused with a log line).
Files FindResource(std::string_view path) {
    if (!RelativePath::IsSafe(path)) {
        Log::Warning("[Resources] Refused resource path \"" + std::string(path) + "\"");
        return {};
    }
    const ResourceState& state = State();
    if (state.slots.empty()) {
        return {}; // no roots set yet
    }
    const std::size_t mask = state.slots.size() - 1;
    for (std::size_t slot = HashLower(path) & mask; state.slots[slot] != 0; slot = (slot + 1) & mask) {
        const Files files = Files(state.files).subspan(state.slots[slot] - 1);
        if (EqualLower(StemOf(state, files.front()), path)) {
            return files.first(ResourceLength(state, files));
        }
    }
    return {};
}

// The file a lookup resolves to, or nullptr.
const IndexedFile* Find(std::string_view path, std::initializer_list<std::string_view> extensions) {
    const Files files = FindResource(path);
    if (files.empty()) {
        return nullptr;
    }
    if (extensions.size() == 0) {
        return &files.front();
    }
    const ResourceState& state = State();
    for (std::string_view wanted : extensions) {
        for (const IndexedFile& file : files) {
            if (EqualLower(ExtensionOf(state, file), wanted)) {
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

// The file's bytes; none when it cannot be read (the storage layer logs why).
std::optional<std::string> ReadFile(const IndexedFile& file) {
    const ResourceState& state = State();
    AtomicFile::Content content = AtomicFile::Read(state.roots[file.root] / RelativeOf(state, file));
    if (content.status != AtomicFile::Status::Ok) {
        return std::nullopt;
    }
    return std::move(content.bytes);
}

std::uint32_t CacheKey(const IndexedFile& file) {
    return static_cast<std::uint32_t>(&file - State().files.data());
}

using CachedSlot = std::shared_ptr<const std::string> CachedFile::*;

std::shared_ptr<const std::string> Load(std::string_view path, std::initializer_list<std::string_view> extensions,
                                        CachedSlot slot, bool asText) {
    const IndexedFile* file = Find(path, extensions);
    if (!file) {
        return nullptr;
    }
    std::unordered_map<std::uint32_t, CachedFile>& cache = State().cache;
    auto found = cache.find(CacheKey(*file));
    if (found != cache.end() && found->second.*slot) {
        return found->second.*slot;
    }
    std::optional<std::string> content = ReadFile(*file);
    if (!content) {
        return nullptr;
    }
    auto loaded = std::make_shared<const std::string>(asText ? DecodeText(*content) : std::move(*content));
    cache[CacheKey(*file)].*slot = loaded;
    return loaded;
}

// The files of the resources inside a folder ("" for the roots) and its sub-folders, or none for a folder
// that could leave the roots. `prefix` is set to the folder's spelling as the start of a path inside it.
Files FilesInFolder(std::string_view folder, std::string& prefix) {
    if (folder.ends_with('/')) {
        folder.remove_suffix(1);
    }
    if (!folder.empty() && !RelativePath::IsSafe(folder)) {
        Log::Warning("[Resources] Refused resource folder \"" + std::string(folder) + "\"");
        return {};
    }
    prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    const ResourceState& state = State();
    auto first = std::lower_bound(state.files.begin(), state.files.end(), prefix,
                                  [&state](const IndexedFile& file, std::string_view wanted) {
                                      return CompareLower(StemOf(state, file), wanted) < 0;
                                  });
    auto last = std::partition_point(first, state.files.end(), [&state, &prefix](const IndexedFile& file) {
        return StartsWithLower(StemOf(state, file), prefix);
    });
    return Files(first, last);
}

// The resource's files and its spelling: as on disk in the first root that has it, the file first in byte
// order there.
Files ResourceAtFront(Files files, std::string_view& spelling) {
    const ResourceState& state = State();
    const Files resource = files.first(ResourceLength(state, files));
    spelling = StemOf(state, resource.front());
    for (const IndexedFile& file : resource.subspan(1)) {
        if (file.root == resource.front().root && RelativeOf(state, file) < RelativeOf(state, resource.front())) {
            spelling = StemOf(state, file);
        }
    }
    return resource;
}
} // namespace

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    ResourceState& state = State();
    state = ResourceState();
    for (std::size_t index = 0; index < roots.size(); ++index) {
        state.walks.push_back(WalkOf(roots[index]));
        AddFiles(state, static_cast<std::uint32_t>(index));
    }
    state.roots = std::move(roots);
    SortAndDropRepeats(state);
    FillSlots(state);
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
    std::string prefix;
    Files files = FilesInFolder(folder, prefix);
    std::vector<std::string> paths;
    while (!files.empty()) {
        std::string_view spelling;
        const std::string_view stem = StemOf(State(), files.front());
        const std::size_t slash = stem.find('/', prefix.size());
        if (slash == std::string_view::npos) {
            files = files.subspan(ResourceAtFront(files, spelling).size());
            paths.emplace_back(spelling);
            continue;
        }
        // A sub-folder: its resources are the next run of files, skipped in one search.
        const std::string_view subfolder = stem.substr(0, slash + 1);
        files = Files(std::partition_point(files.begin(), files.end(),
                                           [subfolder](const IndexedFile& file) {
                                               return StartsWithLower(StemOf(State(), file), subfolder);
                                           }),
                      files.end());
    }
    return paths;
}

std::vector<std::string> Resources::ListAll(std::string_view folder) {
    std::string prefix;
    Files files = FilesInFolder(folder, prefix);
    std::vector<std::string> paths;
    while (!files.empty()) {
        std::string_view spelling;
        files = files.subspan(ResourceAtFront(files, spelling).size());
        paths.emplace_back(spelling);
    }
    return paths;
}

void Resources::Release(std::string_view path) {
    for (const IndexedFile& file : FindResource(path)) {
        State().cache.erase(CacheKey(file));
    }
}

void Resources::ReleaseUnused() {
    std::unordered_map<std::uint32_t, CachedFile>& cache = State().cache;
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
