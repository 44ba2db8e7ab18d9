// The engine's persistent settings: 32-bit integers by text key, kept in one JSON file that a crash
// leaves either as it was before a save or as it is after it, never torn.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"
#include "engine/store/DataDirLock.h"

namespace fd {

/// One change made to the store, as the trace reports it.
struct StoreEvent {
    std::string key;         ///< the key written; empty for DeleteAll
    int value = 0;           ///< the value written; 0 for DeleteAll
    bool deleteAll = false;  ///< true for DeleteAll
};

/// Integers by text key; an absent key reads 0. Changes are in memory at once; Flush puts them on disk.
/// The engine calls Flush at the end of every frame in which a write happened.
/// Single-threaded: call from the frame thread only. Move-only, so two stores never write the same file.
/// Keys are UTF-8 text; a key that is not valid UTF-8 is saved with U+FFFD in place of the bad bytes.
class SettingsStore {
public:
    static constexpr const char* cFileName = "settings.json";
    /// How every Flush's temporary file begins ("settings.json.tmp-PID", a name of the process's own);
    /// it is renamed over cFileName, and one found on Open is a save that was cut off.
    static constexpr const char* cTempFileName = "settings.json.tmp";

    /// A store with no file (tests, or when no data directory can be used): Flush writes nothing.
    SettingsStore() = default;
    SettingsStore(SettingsStore&&) = default;
    SettingsStore& operator=(SettingsStore&&) = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// Opens DATADIR/settings.json, creating DATADIR if missing. A missing file is an empty store.
    /// The store takes an exclusive lock on DATADIR (DataDirLock) and holds it for its life. When another
    /// running copy holds it, the store reads the file but has no file of its own (FilePath() empty, so
    /// nothing this copy does is saved), touches nothing on disk, and `warnings` says so.
    /// The file's kind is checked before it is opened and the open never waits, so a FIFO or a device
    /// in its place is a bad file like any other.
    /// Leftover temporary files (settings.json.tmp...) are removed unread (one line in `warnings` each).
    /// An unreadable or corrupt file (not JSON, not an object, a value that is not an integer in 32-bit
    /// range, a key given twice, an empty file) is renamed to settings.json.corrupt-<UTC time, e.g.
    /// 20261223T101500Z>, with "-2", "-3", ... added if that name is taken (an earlier corrupt file is never
    /// overwritten); the store starts empty and settings.json is not written again until the next write.
    /// `warnings` then receives one line naming the file, what is wrong (a parse error's byte, line and
    /// column; a bad value's key) and where the file was moved.
    /// When DATADIR is empty or cannot be created, or a bad file cannot be moved aside, the result is a
    /// store with no file (FilePath() empty) and `warnings` says so; a bad file then stays where it is.
    /// Never throws for bad data; `warnings` is only appended to.
    static SettingsStore Open(const std::filesystem::path& dataDir, std::vector<std::string>& warnings);

    /// The value stored under `key`, or `defaultValue` when there is none.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// Stores `value` in memory at once and marks the store dirty; the same value again still counts as
    /// a write (it is reported to the listener and saved by the next Flush).
    void SetInt(std::string_view key, int value);
    /// Removes every key in memory at once and marks the store dirty.
    void DeleteAll();
    bool HasKey(std::string_view key) const;
    /// True from a write until the Flush that saved it.
    bool IsDirty() const { return mDirty; }

    /// If dirty, saves the whole store: writes settings.json.tmp-PID in the same directory, fsyncs it,
    /// renames it over settings.json and fsyncs the directory. Succeeds also when not dirty, and for a store
    /// with no file, which just becomes clean. A failure's error is one line naming the step, the path and
    /// the errno text, and the store stays dirty so a later Flush retries; a failure before the rename
    /// leaves settings.json as it was and removes the temp file.
    Result<void> Flush();

    /// Called after every SetInt and DeleteAll with what changed (for the trace). Replaces any earlier one;
    /// an empty function removes it. The listener must not write to this store.
    void SetListener(std::function<void(const StoreEvent&)> listener);

    /// DATADIR/settings.json, or empty for a store with no file.
    const std::filesystem::path& FilePath() const { return mPath; }
    /// Every key and its value, sorted by key.
    const std::map<std::string, int, std::less<>>& Values() const { return mValues; }

private:
    std::map<std::string, int, std::less<>> mValues;
    std::filesystem::path mDir;
    std::filesystem::path mPath;
    bool mDirty = false;
    DataDirLock mLock;
    std::function<void(const StoreEvent&)> mListener;
};

}  // namespace fd
