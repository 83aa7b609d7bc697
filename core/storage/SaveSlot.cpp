/*
 * Stores one save text with its previous and set-aside copies, in a file or in a key store, using
 * the same steps for both. Get, Has, Put, Move, Remove and Flush switch on the store; the
 * operations above them mostly work with names. Reads decides whether a copy is good, and Write,
 * Read and Delete branch on its verdict. A slot holds names and no text, so two slots made by the
 * same factory work on the same stored data.
 */
#include "core/storage/SaveSlot.h"

#include "core/save/VelkSaveData.h"
#include "engine/log/Log.h"
#include "engine/storage/DataFiles.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ProtectedStore.h"

#include <chrono>
#include <filesystem>

namespace {
constexpr std::string_view kMobilePrefix = "[MobileSavingUtility] ";
constexpr std::string_view kDesktopPrefix = "[PCSaveStorage] - ";
} // namespace

SaveSlot SaveSlot::File() {
    // The names go in as current, previous, replaced; all are strings, so a swapped pair would
    // still compile and break the rotation.
    return SaveSlot(Store::File, "save-data", "save-data.previous", "save-data.replaced", kMobilePrefix);
}

SaveSlot SaveSlot::ProtectedKey() {
    return SaveSlot(Store::Protected, "SAVE-DATA", "SAVE-DATA-PREVIOUS", "SAVE-DATA-REPLACED", kMobilePrefix);
}

SaveSlot SaveSlot::PreferenceKey() {
    return SaveSlot(Store::Preferences, "SAVE-DATA", "SAVE-DATA-PREVIOUS", "SAVE-DATA-REPLACED", kMobilePrefix);
}

SaveSlot SaveSlot::GenericFile() {
    return SaveSlot(Store::File, "zarnling-save-generic.dat", "zarnling-save-generic.dat.previous",
                    "zarnling-save-generic.dat.replaced", kDesktopPrefix);
}

// With A current and Z previous, writing B leaves B current and A previous, and Z is gone. Had A
// been damaged, it would move aside and Z would stay the previous copy. The previous copy is
// stored first, so a failure there leaves the current text untouched.
bool SaveSlot::Write(std::string_view text) const {
    // A copy that does not read never replaces the previous good one, and is itself kept aside.
    if (const auto current = Get(current_); Reads(current)) {
        if (!Put(previous_, *current)) {
            engine::Log::Error(logPrefix_ + "Could not keep the previous save copy at " + Where());
            return false;
        }
    } else if (Has(current_) && !MoveAside()) {
        return false;
    }
    if (!Put(current_, text) || !Flush()) {
        engine::Log::Error(logPrefix_ + "Could not store the save text at " + Where());
        return false;
    }
    // Compared byte for byte and not with Reads, so a text that does not parse can be stored with
    // success; the next write then moves it aside.
    const auto stored = Get(current_);
    if (!stored || *stored != text) {
        engine::Log::Error(logPrefix_ + "The save text did not read back from " + Where());
        return false;
    }
    return true;
}

std::optional<std::string> SaveSlot::Read() const {
    auto current = Get(current_);
    if (Reads(current)) {
        return current;
    }
    auto previous = Get(previous_);
    if (!Reads(previous)) {
        return std::nullopt;
    }
    engine::Log::Warning(logPrefix_ + "The save copy at " + Where() +
                         (current ? " is empty or unreadable" : " is missing") + "; read the previous copy");
    return previous;
}

// Follows the same order as Read but logs nothing, so StoredAt and KeepReplaced deal with the very
// copy Read would give.
std::optional<std::string> SaveSlot::ReadableName() const {
    if (Reads(Get(current_))) {
        return current_;
    }
    if (Reads(Get(previous_))) {
        return previous_;
    }
    return std::nullopt;
}

std::optional<std::int64_t> SaveSlot::StoredAt() const {
    const auto name = ReadableName();
    return name ? WrittenAt(*name) : std::nullopt;
}

bool SaveSlot::KeepReplaced() const {
    const auto name = ReadableName();
    const auto text = name ? Get(*name) : std::nullopt;
    if (!text) {
        return false;
    }
    const auto storedAt = WrittenAt(*name);
    if (!Put(replaced_, *text) || !Flush() || Get(replaced_) != text) {
        engine::Log::Error(logPrefix_ + "Could not keep the replaced game beside " + Where());
        return false;
    }
    // Put gave the new file the present time. Setting the old one back makes ReplacedStoredAt tell
    // when the game was saved: written at 1000 and kept at 5000, it gives 1000.
    if (storedAt && store_ == Store::File) {
        std::error_code ignored;
        const auto path = engine::DataFiles::PathOf(replaced_);
        const auto when = std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(*storedAt)));
        std::filesystem::last_write_time(*path, when, ignored);
    }
    engine::Log::Info(logPrefix_ + "The replaced game is kept as " + replaced_);
    return true;
}

std::optional<std::string> SaveSlot::ReadReplaced() const {
    auto text = Get(replaced_);
    return Reads(text) ? text : std::nullopt;
}

std::optional<std::int64_t> SaveSlot::ReplacedStoredAt() const {
    return WrittenAt(replaced_);
}

std::optional<std::int64_t> SaveSlot::WrittenAt(const std::string& name) const {
    if (store_ != Store::File) {
        return std::nullopt;
    }
    const auto path = engine::DataFiles::PathOf(name);
    std::error_code failed;
    const auto written = path ? std::filesystem::last_write_time(*path, failed) : std::filesystem::file_time_type();
    if (!path || failed) {
        return std::nullopt;
    }
    // The file clock may count from another epoch, so it is converted first; floor drops
    // fractions, 1000.9 giving 1000.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(written));
    return seconds.time_since_epoch().count();
}

std::optional<std::string> SaveSlot::ReadCurrent() const {
    return Get(current_);
}

bool SaveSlot::HoldsReadable() const {
    return Reads(Get(current_)) || Reads(Get(previous_));
}

bool SaveSlot::HoldsCurrent() const {
    return Has(current_);
}

bool SaveSlot::HoldsAny() const {
    return Has(current_) || Has(previous_);
}

bool SaveSlot::HoldsUnreadableCurrent() const {
    // Has tells a damaged copy from an absent one, since Reads is false for both.
    return Has(current_) && !Reads(Get(current_));
}

std::string SaveSlot::DamagedName(int n) const {
    return current_ + (n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n));
}

bool SaveSlot::MoveAside() const {
    // The latest damaged copy is always ".damaged"; the older ones move one place down and the oldest goes.
    bool moved = true;
    // Runs from the oldest down, or a move would overwrite a copy not yet moved. With three kept,
    // .damaged-2 goes to .damaged-3, then .damaged to .damaged-2, which frees the first name. An
    // absent copy counts as moved; a failed move ends the loop and leaves the current copy in
    // place.
    for (int n = kKeptDamagedCopies; n > 1 && moved; --n) {
        moved = !Has(DamagedName(n - 1)) || Move(DamagedName(n - 1), DamagedName(n));
    }
    if (!moved || !Move(current_, DamagedName(1)) || !Flush()) {
        engine::Log::Error(logPrefix_ + "The unreadable save copy at " + Where() +
                           " could not be moved aside; it is not replaced");
        return false;
    }
    engine::Log::Warning(logPrefix_ + "The unreadable save copy at " + Where() + " is kept as " + DamagedName(1));
    return true;
}

bool SaveSlot::Delete() const {
    if (HoldsUnreadableCurrent() && !MoveAside()) {
        return false;
    }
    Remove(current_);
    Remove(previous_);
    const bool flushed = Flush();
    // Remove reports nothing, so presence is checked afterwards; an already empty slot gives true
    // when the flush succeeds.
    return flushed && !Has(current_) && !Has(previous_);
}

std::string SaveSlot::Where() const {
    switch (store_) {
    case Store::File: {
        const auto path = engine::DataFiles::PathOf(current_);
        return path ? path->string() : current_;
    }
    case Store::Protected:
        return "protected store key " + current_;
    case Store::Preferences:
        return "preference " + current_;
    }
    return current_;
}

std::optional<std::string> SaveSlot::Get(const std::string& name) const {
    switch (store_) {
    case Store::File: {
        engine::AtomicFile::Content content = engine::DataFiles::Read(name);
        if (content.status != engine::AtomicFile::Status::Ok) {
            return std::nullopt;
        }
        return std::move(content.bytes);
    }
    case Store::Protected:
        // Asked first, so that an absent key gives none while a key with an empty text gives that
        // empty text.
        if (!engine::ProtectedStore::HasKey(name)) {
            return std::nullopt;
        }
        return engine::ProtectedStore::GetString(name);
    case Store::Preferences:
        if (!engine::Preferences::HasKey(name)) {
            return std::nullopt;
        }
        return engine::Preferences::GetString(name);
    }
    return std::nullopt;
}

bool SaveSlot::Has(const std::string& name) const {
    switch (store_) {
    case Store::File:
        return engine::DataFiles::Exists(name);
    case Store::Protected:
        return engine::ProtectedStore::HasKey(name);
    case Store::Preferences:
        return engine::Preferences::HasKey(name);
    }
    return false;
}

bool SaveSlot::Put(const std::string& name, std::string_view text) const {
    switch (store_) {
    case Store::File:
        return engine::DataFiles::Write(name, text);
    case Store::Protected:
        // True means only that the text was handed over; for keys a failure shows in Flush or the
        // read-back.
        engine::ProtectedStore::SetString(name, text);
        return true;
    case Store::Preferences:
        engine::Preferences::SetString(name, text);
        return true;
    }
    return false;
}

bool SaveSlot::Move(const std::string& from, const std::string& to) const {
    if (store_ == Store::File) {
        return engine::DataFiles::Rename(from, to);
    }
    // For keys the text is stored under the new name before the old one goes, so a failed Put
    // leaves the original.
    const auto text = Get(from);
    if (!text || !Put(to, *text)) {
        return false;
    }
    Remove(from);
    return true;
}

void SaveSlot::Remove(const std::string& name) const {
    switch (store_) {
    case Store::File:
        engine::DataFiles::Delete(name);
        return;
    case Store::Protected:
        engine::ProtectedStore::DeleteKey(name);
        return;
    case Store::Preferences:
        engine::Preferences::DeleteKey(name);
        return;
    }
}

bool SaveSlot::Flush() const {
    switch (store_) {
    case Store::File:
        return true;
    case Store::Protected:
        return engine::ProtectedStore::Save();
    case Store::Preferences:
        return engine::Preferences::Save();
    }
    return false;
}

bool SaveSlot::Reads(const std::optional<std::string>& text) {
    // Parses the whole text on each call that gets this far. What this refuses is treated as
    // damaged by Write and Delete, so a stricter parse would set aside saves that are accepted
    // now.
    return text && !text->empty() && VelkSaveData::ReadSaveTextTree(*text).has_value();
}
