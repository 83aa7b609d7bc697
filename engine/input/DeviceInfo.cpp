#include "engine/input/DeviceInfo.h"

#include "engine/log/Log.h"
#include "engine/storage/ProtectedStore.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace engine {

namespace {
constexpr const char* kStoreKey = "device-unique-identifier";
constexpr std::size_t kDigits = 32;

bool IsIdentifier(const std::string& text) {
    return text.size() == kDigits && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// From the system's entropy source, not from the game's shared generator: the identifier must differ between
// devices even when runs are seeded alike, and making it must not shift the game's random draws.
std::string NewIdentifier() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device entropy;
    std::string id;
    while (id.size() < kDigits) {
        std::uint32_t word = entropy();
        for (int i = 0; i < 8; ++i, word >>= 4) {
            id.push_back(kHex[word & 0xF]);
        }
    }
    return id;
}
} // namespace

std::string DeviceInfo::deviceUniqueIdentifier() {
    const bool stored = ProtectedStore::HasKey(kStoreKey);
    std::string id = ProtectedStore::GetString(kStoreKey);
    if (IsIdentifier(id)) {
        return id;
    }
    if (stored) {
        Log::Warning("[DeviceInfo] - the stored device identifier is malformed; making a new one");
    }
    id = NewIdentifier();
    ProtectedStore::SetString(kStoreKey, id);
    // Saving also writes any other pending change of the store; the identifier must outlive this run.
    if (!ProtectedStore::Save()) {
        Log::Warning("[DeviceInfo] - the device identifier could not be stored; the next run will make another");
    }
    return id;
}

} // namespace engine
