// The desktop edition's save store. It writes the save text to the generic file of the data folder, keeping
// the previous copy beside it, and finds the save text wherever a desktop build may have kept it (the generic
// file, the generic preference, the store platform's preference and file, the store platform's cloud),
// keeping the newest copy by its "TIMESTAMP". Every probe finds nothing unless the desktop switch is on; the
// store platform's probes need its player id, which this build never has, and find nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class VelkSaveData;

class PCSaveStorage {
public:
    PCSaveStorage() = delete;

    // Stores the save text in the generic file (the copy it replaces, when it reads, becomes the previous
    // copy); true when the stored copy reads back as the text. A failure is logged.
    static bool PerformDataSave(std::string_view text);
    // Some copy reads as save text; reads nothing into the game.
    static bool HasReadableData();

    // The newest copy that reads, with its source; ties keep the earlier probe. The item amounts are the
    // chosen copy's own.
    static std::shared_ptr<VelkSaveData> RetrieveMostRecentData();
    // The generic file's copy, or its previous copy when the newest does not read.
    // Nothing in the game calls these four.
    static std::shared_ptr<VelkSaveData> RetrieveDataFromLocalGenericFile();
    static std::shared_ptr<VelkSaveData> RetrieveDataFromLocalSteamPrefs();
    static std::shared_ptr<VelkSaveData> RetrieveDataFromLocalGenericPrefs();
    static std::shared_ptr<VelkSaveData> RetrieveDataFromLocalSteamFile();
    // The store platform's cloud is not available to this build: none.
    // Nothing in the game calls this.
    static std::shared_ptr<VelkSaveData> RetrieveDataFromSteamCloud();

    // Whether a probe has a copy: the generic file (or its previous copy) exists; the preference holds a text
    // that is not empty; the store platform's file exists.
    static bool CheckLocalGenericData();
    static bool CheckPrefsSteamData();
    static bool CheckPrefsGenericData();
    // Nothing in the game calls these two.
    static bool CheckLocalSteamData();
    static bool CheckSteamCloudData();

    // The data folder followed by "/zarnling-save-generic.dat".
    static std::string GetLocalGenericDataPath();
    // Nothing in the game calls this.
    static std::string GetPrefsGenericDataPath();
    // The store platform's keys and file need its player id: none without it.
    static std::optional<std::string> GetPrefsSteamDataPath();
    // Nothing in the game calls this.
    static std::optional<std::string> GetLocalSteamDataPath();
    // The store platform's cloud file "zarnling-save.dat".
    // Nothing in the game calls this.
    static std::string GetSteamCloudDataPath();
    static std::optional<std::string> GetSteamPlayerID();

    // Deletes every copy the probes find and flushes the preferences; a copy that could not be deleted is
    // logged as an error.
    static void DeleteAllData();
    // The store platform's cloud is not available to this build: nothing to delete.
    // Nothing in the game calls this.
    static void DeleteSteamCloudData();

private:
    struct Copy {
        std::string text;
        std::string source;
    };

    // The probes' texts in probe order: generic file, store platform preference, generic preference.
    static std::optional<Copy> LocalGenericFileCopy();
    static std::optional<Copy> SteamPrefsCopy();
    static std::optional<Copy> GenericPrefsCopy();
    static std::optional<Copy> LocalSteamFileCopy();
    // The record read from the copy with its source written in; none (logged) when the text does not read.
    static std::shared_ptr<VelkSaveData> Record(const std::optional<Copy>& copy);
};
