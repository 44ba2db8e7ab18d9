// One running copy of the game per data directory: an exclusive lock on the directory itself,
// held for as long as the lock object lives.
#pragma once

#include <filesystem>
#include <string>

namespace fd {

/// An advisory flock(2) on the data directory. Two locks on one directory conflict even inside one
/// process, so tests can play the second copy. The lock goes with the object (or the process).
/// Move-only.
class DataDirLock {
public:
    enum class State {
        Held,         ///< this object holds the lock
        InUse,        ///< another copy holds it
        Unavailable,  ///< the directory cannot be opened or locked (`Problem()` says why)
    };

    /// Tries once, never waits. `dir` must exist.
    static DataDirLock Take(const std::filesystem::path& dir);
    /// Where copies of the game share no file system (the browser's tabs, each with its own), the
    /// program learns from outside that another copy holds the saves and says so here: every Take
    /// then finds the folder InUse.
    static void SetHeldElsewhere(bool elsewhere);

    DataDirLock() = default;
    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    ~DataDirLock();

    State GetState() const { return mState; }
    bool Held() const { return mState == State::Held; }
    /// For Unavailable: the step and the errno text.
    const std::string& Problem() const { return mProblem; }

private:
    void Release();

    int mFd = -1;
    State mState = State::Unavailable;
    std::string mProblem;
};

}  // namespace fd
