// The files a run writes besides the saved progress: the --trace file, and the checks that keep it and
// the data folder off what must not be written (the save, the script, a folder of devices).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/base/Result.h"

namespace fd {

/// The --trace file. Opened (created when missing) for writing but not emptied: an existing file is
/// emptied only when the first trace bytes are written or the run ends, both after the saved settings
/// are read. Not a regular file (a FIFO, /dev/null, a terminal): written as it is, never truncated.
class TraceFile {
public:
    /// Opens `path` for writing; fails with the system's reason when it cannot.
    static Result<std::unique_ptr<TraceFile>> Open(const std::filesystem::path& path);
    ~TraceFile();
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    /// Where the trace goes. Goes bad (like any ostream) on the first write that fails.
    std::ostream& Stream();
    /// The system's text for the first write that failed ("No space left on device"), or empty.
    std::string Problem() const;

private:
    class Buffer;
    explicit TraceFile(std::unique_ptr<Buffer> buffer);
    std::unique_ptr<Buffer> mBuffer;
    std::unique_ptr<std::ostream> mStream;
};

/// Fails saying why when `trace` must not be the --trace file. Refused: the settings file and
/// anything else inside `dataDir` (its temporary and corrupt copies, its lock), and the script file;
/// compared by canonical path (symlinks followed) and by file identity (device and inode, so a hard
/// link is caught too). `dataDir` may be empty (no data folder) and need not exist yet.
Result<void> CheckTracePath(const std::filesystem::path& trace, const std::filesystem::path& dataDir,
                            const std::optional<std::filesystem::path>& script);

/// Fails saying why when `dataDir` cannot be the data folder. Refused: something that is there but
/// not a folder, a folder of the kernel's (proc, sysfs, devpts and the like), and a folder that holds
/// device files (/dev). A folder that does not exist yet is fine (the store creates it); one that
/// cannot be written is fine too (the progress is read, and a failed save is reported at the end).
Result<void> CheckDataDir(const std::filesystem::path& dataDir);

}  // namespace fd
