// The desktop edition's save store: it finds the save text wherever a desktop build may have kept it (the
// generic file, the generic preference, the store platform's preference) and keeps the newest copy by its
// "TIMESTAMP". Every probe finds nothing unless the desktop switch is on.
#pragma once

#include <memory>
#include <optional>
#include <string>

class VelkSaveData;

class PCSaveStorage {
public:
    PCSaveStorage() = delete;

    // The newest copy that reads, with its source; ties keep the earlier probe. The item amounts are the
    // chosen copy's own.
    static std::shared_ptr<VelkSaveData> RetrieveMostRecentData();
    static std::shared_ptr<VelkSaveData> RetrieveDataFromLocalGenericFile();
    static std::shared_ptr<VelkSaveData> RetrieveDataFromLocalSteamPrefs();
    static std::shared_ptr<VelkSaveData> RetrieveDataFromLocalGenericPrefs();

    // Whether a probe has a copy: the generic file exists; the preference holds a text that is not empty.
    static bool CheckLocalGenericData();
    static bool CheckPrefsSteamData();
    static bool CheckPrefsGenericData();

    // The data folder followed by "/zarnling-save-generic.dat".
    static std::string GetLocalGenericDataPath();
    static std::string GetPrefsGenericDataPath();
    // The store platform's keys need its player id, which this build never has: none.
    static std::optional<std::string> GetPrefsSteamDataPath();
    static std::optional<std::string> GetSteamPlayerID();

    // Deletes every copy the probes find and flushes the preferences.
    static void DeleteAllData();

private:
    struct Copy {
        std::string text;
        std::string source;
    };

    // The probes' texts in probe order: generic file, store platform preference, generic preference.
    static std::optional<Copy> LocalGenericFileCopy();
    static std::optional<Copy> SteamPrefsCopy();
    static std::optional<Copy> GenericPrefsCopy();
    // The record read from the copy with its source written in; none (logged) when the text does not read.
    static std::shared_ptr<VelkSaveData> Record(const std::optional<Copy>& copy);
};
