// One place that holds the save text: a file of the data folder or a key of the protected store or the
// preferences, with the previous good copy kept beside it, so that a copy that does not read still
// leaves the one before it. A current copy that does not read is never replaced or removed: the next write
// or delete first moves it aside to "<name>.damaged" (older ones to "<name>.damaged-2" and "-3"; the oldest
// beyond those goes), where a player or support can still find it. A game that a cloud download replaces is
// kept in a third place ("<name>.replaced") that no write, rotation or delete touches.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class SaveSlot {
public:
    // The file "save-data" in the data folder (previous copy "save-data.previous", replaced game
    // "save-data.replaced").
    static SaveSlot File();
    // The key "SAVE-DATA" of the protected store or of the preferences (previous copy "SAVE-DATA-PREVIOUS",
    // replaced game "SAVE-DATA-REPLACED").
    static SaveSlot ProtectedKey();
    static SaveSlot PreferenceKey();
    // The desktop edition's file "zarnling-save-generic.dat" in the data folder (previous copy
    // "zarnling-save-generic.dat.previous").
    static SaveSlot GenericFile();

    // How many unreadable copies are kept aside.
    static constexpr int kKeptDamagedCopies = 3;

    // Keeps the current copy as the previous one when it reads (moves it aside when it does not), then
    // replaces it with `text` and flushes the store. True when the stored copy reads back as `text`; a
    // failure is logged.
    bool Write(std::string_view text) const;
    // The newest copy that reads as save text: the current one, else (logged) the previous one.
    std::optional<std::string> Read() const;
    // The current copy as stored, without any check; none when absent.
    std::optional<std::string> ReadCurrent() const;
    // A copy that reads as save text is stored.
    bool HoldsReadable() const;
    // The current copy is present (it may be empty or not read).
    bool HoldsCurrent() const;
    // The current copy is present and does not read as save text: Read gives the previous copy, if any.
    bool HoldsUnreadableCurrent() const;
    // The name of the n-th copy kept aside (1 the latest), for log lines and tests.
    std::string DamagedName(int n) const;
    // The current or the previous copy is present.
    bool HoldsAny() const;
    // Removes both copies (an unreadable current one is moved aside) and flushes the store; true when
    // neither is left.
    bool Delete() const;

    // When the copy Read gives was stored, in seconds since 1970: a file's last write; none for keys.
    std::optional<std::int64_t> StoredAt() const;

    // Keeps the copy Read gives as the replaced game (a file keeps its write time), replacing an older
    // replaced game; false (logged) when no copy reads or it could not be kept.
    bool KeepReplaced() const;
    // The replaced game's text when it reads as save text, and when it was stored (as StoredAt).
    std::optional<std::string> ReadReplaced() const;
    std::optional<std::int64_t> ReplacedStoredAt() const;

    // Where the current copy lives, for log lines: the file's path or the store and key.
    std::string Where() const;

private:
    enum class Store { File, Protected, Preferences };

    SaveSlot(Store store, std::string current, std::string previous, std::string replaced, std::string_view logPrefix)
        : store_(store), current_(std::move(current)), previous_(std::move(previous)), replaced_(std::move(replaced)),
          logPrefix_(logPrefix) {}

    std::optional<std::string> Get(const std::string& name) const;
    bool Has(const std::string& name) const;
    // Files are written atomically at once; keys are written by Flush.
    bool Put(const std::string& name, std::string_view text) const;
    void Remove(const std::string& name) const;
    // Moves one copy to another name, replacing what that name held.
    bool Move(const std::string& from, const std::string& to) const;
    // Moves the current copy to the first name kept aside, the older ones one name down; false (logged)
    // when it could not, and then the current copy is where it was.
    bool MoveAside() const;
    bool Flush() const;
    // The name Read takes its copy from; none when neither reads.
    std::optional<std::string> ReadableName() const;
    std::optional<std::int64_t> WrittenAt(const std::string& name) const;
    static bool Reads(const std::optional<std::string>& text);

    Store store_;
    std::string current_;
    std::string previous_;
    std::string replaced_;
    std::string logPrefix_;
};
