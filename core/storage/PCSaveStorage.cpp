/*
 * Saves the desktop game to one file and loads it from the newest of several possible copies. A
 * Check method decides whether a place holds something, the matching Copy method fetches its text
 * with a source label, and Record parses that into a game record or returns null.
 * RetrieveMostRecentData runs three of these probes and compares timestamps. Parsing through
 * Record changes shared item amounts, so the last copy parsed matters, while HasReadableData tests
 * the text without building a record.
 */
#include "core/storage/PCSaveStorage.h"

#include "core/save/VelkSaveData.h"
#include "core/storage/SaveSlot.h"
#include "engine/log/Log.h"
#include "engine/storage/DataFiles.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "platform/Edition.h"

#include <vector>

namespace {

constexpr std::string_view kLogPrefix = "[PCSaveStorage] - ";
// SaveSlot::GenericFile spells the same name for the real reads and writes; this one only builds
// the path that GetLocalGenericDataPath returns, so change both together.
constexpr std::string_view kGenericFile = "zarnling-save-generic.dat";
constexpr std::string_view kGenericPrefs = "SAVE-DATA-GENERIC";
constexpr std::string_view kSteamCloudFile = "zarnling-save.dat";

std::string Prefixed(std::string_view text) {
    return std::string(kLogPrefix) + std::string(text);
}

// A preference that exists with an empty text counts as absent.
bool HoldsText(std::string_view key) {
    return engine::Preferences::HasKey(key) && !engine::Preferences::GetString(key).empty();
}

} // namespace

bool PCSaveStorage::PerformDataSave(std::string_view text) {
    return SaveSlot::GenericFile().Write(text);
}

bool PCSaveStorage::HasReadableData() {
    // The list is built in full before the loop, so all three probes fetch their text even when
    // the first one reads.
    for (const std::optional<Copy>& copy : {LocalGenericFileCopy(), SteamPrefsCopy(), GenericPrefsCopy()}) {
        if (copy && VelkSaveData::ReadSaveTextTree(copy->text)) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<VelkSaveData> PCSaveStorage::RetrieveMostRecentData() {
    // bestCopy and lastRead point into this vector, so it must stay unchanged until the end.
    const std::vector<std::optional<Copy>> copies = {LocalGenericFileCopy(), SteamPrefsCopy(), GenericPrefsCopy()};
    std::shared_ptr<VelkSaveData> best;
    const Copy* bestCopy = nullptr;
    const Copy* lastRead = nullptr;
    for (const std::optional<Copy>& copy : copies) {
        std::shared_ptr<VelkSaveData> record = Record(copy);
        if (!record) {
            continue;
        }
        lastRead = &*copy;
        // Strictly greater keeps the earlier probe on a tie: file 500 and preference 500 give the
        // file, preference 501 gives the preference.
        if (!best || record->timestamp > best->timestamp) {
            best = std::move(record);
            bestCopy = &*copy;
        }
    }
    if (!best) {
        engine::Log::Warning(Prefixed("Not recent data found."));
        return nullptr;
    }
    // Reading a copy sets the process's item amounts; the chosen copy's must be the ones left.
    if (bestCopy != lastRead) {
        // With file 900 and preference 400, the file wins but the preference was parsed last, so
        // the file is parsed again; with preference 1000 the winner was also the last one and no
        // second parse is needed.
        best = Record(*bestCopy);
    }
    engine::Log::Info(Prefixed("Recent data found, with source: " + best->source +
                               " with timestamp: " + std::to_string(best->timestamp)));
    return best;
}

std::shared_ptr<VelkSaveData> PCSaveStorage::RetrieveDataFromLocalGenericFile() {
    return Record(LocalGenericFileCopy());
}

std::shared_ptr<VelkSaveData> PCSaveStorage::RetrieveDataFromLocalSteamPrefs() {
    return Record(SteamPrefsCopy());
}

std::shared_ptr<VelkSaveData> PCSaveStorage::RetrieveDataFromLocalGenericPrefs() {
    return Record(GenericPrefsCopy());
}

std::shared_ptr<VelkSaveData> PCSaveStorage::RetrieveDataFromLocalSteamFile() {
    return Record(LocalSteamFileCopy());
}

std::shared_ptr<VelkSaveData> PCSaveStorage::RetrieveDataFromSteamCloud() {
    return nullptr;
}

bool PCSaveStorage::CheckLocalGenericData() {
    // The previous copy alone is enough, so a save whose current file is missing is still offered
    // for reading.
    return Edition::IsDesktop() && SaveSlot::GenericFile().HoldsAny();
}

bool PCSaveStorage::CheckPrefsSteamData() {
    const auto key = GetPrefsSteamDataPath();
    // The key is tested before it is dereferenced, so the order of these terms matters.
    return Edition::IsDesktop() && key && HoldsText(*key);
}

bool PCSaveStorage::CheckPrefsGenericData() {
    return Edition::IsDesktop() && HoldsText(kGenericPrefs);
}

bool PCSaveStorage::CheckLocalSteamData() {
    const auto path = GetLocalSteamDataPath();
    return Edition::IsDesktop() && path && engine::DataFiles::Exists(*path);
}

bool PCSaveStorage::CheckSteamCloudData() {
    return false;
}

std::string PCSaveStorage::GetLocalGenericDataPath() {
    return engine::DataFolder::Get().string() + "/" + std::string(kGenericFile);
}

std::string PCSaveStorage::GetPrefsGenericDataPath() {
    return std::string(kGenericPrefs);
}

std::optional<std::string> PCSaveStorage::GetPrefsSteamDataPath() {
    const auto id = GetSteamPlayerID();
    if (!id) {
        return std::nullopt;
    }
    return "SAVE-DATA-" + *id;
}

// A name in the data folder, as DataFiles takes it.
std::optional<std::string> PCSaveStorage::GetLocalSteamDataPath() {
    const auto id = GetSteamPlayerID();
    if (!id) {
        return std::nullopt;
    }
    return "zarnling-save-" + *id + ".dat";
}

std::string PCSaveStorage::GetSteamCloudDataPath() {
    return std::string(kSteamCloudFile);
}

// The one gate for the places named by player id: returning an id here would switch on the
// preference probe, so RetrieveMostRecentData and DeleteAllData would start to use that key.
std::optional<std::string> PCSaveStorage::GetSteamPlayerID() {
    return std::nullopt;
}

void PCSaveStorage::DeleteAllData() {
    if (CheckLocalGenericData()) {
        const std::string path = GetLocalGenericDataPath();
        // Delete moves an unreadable current copy aside instead of erasing it, and gives true only
        // when neither copy is left under its own name.
        if (SaveSlot::GenericFile().Delete()) {
            engine::Log::Info(Prefixed("Deleted local generic file: " + path));
        } else {
            engine::Log::Error(Prefixed("Could not delete local generic file: " + path));
        }
    }
    if (CheckPrefsSteamData()) {
        const std::string key = *GetPrefsSteamDataPath();
        engine::Preferences::DeleteKey(key);
        engine::Log::Info(Prefixed("Deleted steam prefs: " + key));
    }
    // A key that holds an empty text does not pass this check and stays; the probes treat it as
    // absent as well.
    if (CheckPrefsGenericData()) {
        engine::Preferences::DeleteKey(kGenericPrefs);
        engine::Log::Info(Prefixed("Deleted generic prefs: " + std::string(kGenericPrefs)));
    }
    // Deletes are flushed at once, so a deleted copy cannot come back at the next start.
    if (!engine::Preferences::Save()) {
        engine::Log::Error(Prefixed("Could not store the deletion of the save preferences"));
    }
}

void PCSaveStorage::DeleteSteamCloudData() {}

std::optional<PCSaveStorage::Copy> PCSaveStorage::LocalGenericFileCopy() {
    if (!CheckLocalGenericData()) {
        return std::nullopt;
    }
    std::optional<std::string> text = SaveSlot::GenericFile().Read();
    if (!text) {
        // Neither copy reads: the current one is handed on, so that the reader says why.
        text = SaveSlot::GenericFile().ReadCurrent();
    }
    // Possible although the check passed, for example when the current file is missing and the
    // previous one is damaged.
    if (!text) {
        return std::nullopt;
    }
    return Copy{std::move(*text), "LOCAL GENERIC FILE"};
}

std::optional<PCSaveStorage::Copy> PCSaveStorage::LocalSteamFileCopy() {
    if (!CheckLocalSteamData()) {
        return std::nullopt;
    }
    // Read straight from the folder, without SaveSlot: there is no previous copy to fall back on,
    // and a damaged text is noticed only in Record.
    engine::AtomicFile::Content content = engine::DataFiles::Read(*GetLocalSteamDataPath());
    if (content.status != engine::AtomicFile::Status::Ok) {
        return std::nullopt;
    }
    return Copy{std::move(content.bytes), "LOCAL STEAM FILE"};
}

std::optional<PCSaveStorage::Copy> PCSaveStorage::SteamPrefsCopy() {
    if (!CheckPrefsSteamData()) {
        return std::nullopt;
    }
    return Copy{engine::Preferences::GetString(*GetPrefsSteamDataPath()), "LOCAL STEAM PREFS"};
}

std::optional<PCSaveStorage::Copy> PCSaveStorage::GenericPrefsCopy() {
    if (!CheckPrefsGenericData()) {
        return std::nullopt;
    }
    return Copy{engine::Preferences::GetString(kGenericPrefs), "LOCAL GENERIC PREFS"};
}

// Null has two causes: an absent copy is passed over quietly, a damaged one is logged.
// RetrieveMostRecentData skips both alike.
std::shared_ptr<VelkSaveData> PCSaveStorage::Record(const std::optional<Copy>& copy) {
    if (!copy) {
        return nullptr;
    }
    auto record = VelkSaveData::CreateSaveDataFromString(copy->text);
    if (!record) {
        // A damaged copy is skipped; the other copies still count.
        engine::Log::Error(Prefixed("The copy in " + copy->source + " does not read; skipped"));
        return nullptr;
    }
    record->source = copy->source;
    return record;
}
