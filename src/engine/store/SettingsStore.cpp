// Loading, checking and crash-safe saving of settings.json. A bad file is moved aside, never repaired
// or overwritten, so whatever was in it can still be looked at.
#include "engine/store/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

namespace fd {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string ErrnoText(int err) {
    return std::system_category().message(err);
}

// Keys may hold quotes or control characters; show them the way the file spells them.
std::string Quoted(const std::string& key) {
    return Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Checks the file while it is parsed, so a bad value is reported with its key and nothing half-loaded
// escapes: the caller only keeps `values` when parsing succeeds.
class StoreReader final : public nlohmann::json_sax<Json> {
public:
    explicit StoreReader(std::map<std::string, int, std::less<>>& values) : mValues(values) {}

    const std::string& Problem() const { return mProblem; }

    bool null() override { return NotAnInteger("null"); }
    bool boolean(bool) override { return NotAnInteger("a boolean"); }
    bool number_integer(number_integer_t value) override {
        if (mDepth == 0) return TopLevel("a number");
        if (value < INT_MIN || value > INT_MAX) return OutOfRange(std::to_string(value));
        return Keep(static_cast<int>(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        if (mDepth == 0) return TopLevel("a number");
        if (value > static_cast<number_unsigned_t>(INT_MAX)) return OutOfRange(std::to_string(value));
        return Keep(static_cast<int>(value));
    }
    bool number_float(number_float_t, const string_t& text) override {
        if (mDepth == 0) return TopLevel("a number");
        // Integers too long for 64 bits arrive here too; they are integers, just far out of range.
        if (text.find_first_of(".eE") == std::string::npos) return OutOfRange(text);
        return NotAnInteger(text);
    }
    bool string(string_t&) override { return NotAnInteger("a string"); }
    bool binary(binary_t&) override { return NotAnInteger("binary data"); }
    bool start_object(std::size_t) override {
        if (mDepth > 0) return NotAnInteger("an object");
        mDepth = 1;
        return true;
    }
    bool key(string_t& key) override {
        if (mValues.count(key) != 0) {
            mProblem = "has key " + Quoted(key) + " twice";
            return false;
        }
        mKey = key;
        return true;
    }
    bool end_object() override {
        mDepth = 0;
        return true;
    }
    bool start_array(std::size_t) override {
        if (mDepth == 0) return TopLevel("an array");
        return NotAnInteger("an array");
    }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        // what() reads "[json.exception.parse_error.101] parse error at line 2, column 5: ..."
        std::string detail = ex.what();
        if (std::size_t close = detail.find("] "); close != std::string::npos) detail.erase(0, close + 2);
        mProblem = "is not valid JSON at byte " + std::to_string(position) + " (" + detail + ")";
        return false;
    }

private:
    bool Keep(int value) {
        mValues.emplace(mKey, value);
        return true;
    }
    bool TopLevel(const char* what) {
        mProblem = std::string("holds ") + what + " at the top level, not an object of integers";
        return false;
    }
    bool NotAnInteger(const std::string& what) {
        if (mDepth == 0) return TopLevel(what.c_str());
        mProblem = "has key " + Quoted(mKey) + " with value " + what + ", not a 32-bit integer";
        return false;
    }
    bool OutOfRange(const std::string& text) {
        mProblem = "has key " + Quoted(mKey) + " with value " + text + ", outside the 32-bit integer range";
        return false;
    }

    std::map<std::string, int, std::less<>>& mValues;
    std::string mKey;
    std::string mProblem;
    int mDepth = 0;
};

struct FileRead {
    bool exists = false;
    std::string bytes;
    std::string problem;  // non-empty when the file exists but cannot be read
};

FileRead ReadWholeFile(const fs::path& path) {
    FileRead result;
    // The kind is checked before any open: opening a FIFO for reading waits for a writer, forever.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return result;
        result.exists = true;
        result.problem = "cannot be read (" + ErrnoText(errno) + ")";
        return result;
    }
    result.exists = true;
    if (!S_ISREG(info.st_mode)) {
        result.problem = "cannot be read (not a regular file)";
        return result;
    }
    // Non-blocking all the same, in case something else took the name in between.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return FileRead{};
        result.problem = "cannot be read (" + ErrnoText(errno) + ")";
        return result;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.problem = "cannot be read (not a regular file)";
        ::close(fd);
        return result;
    }
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            result.bytes.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            result.problem = "cannot be read (" + ErrnoText(errno) + ")";
            break;
        }
    }
    ::close(fd);
    return result;
}

// Every save's temporary file starts with cTempFileName; any such file found on open is a save that
// was cut off (or, from older versions, the one fixed temp name).
std::vector<fs::path> LeftoverTempFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind(SettingsStore::cTempFileName, 0) == 0)
            found.push_back(it->path());
    std::sort(found.begin(), found.end());
    return found;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool PathTaken(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// Moves `file` to a corrupt-<time> name that nothing holds yet. A hard link claims the name atomically,
// so even a file made there in between is never replaced; a directory cannot be linked and is renamed
// once the name is seen to be free.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    const std::string stamp = UtcStamp();
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        fs::path target = file;
        target += ".corrupt-" + stamp;
        if (attempt > 1) target += "-" + std::to_string(attempt);
        if (::link(file.c_str(), target.c_str()) == 0) {
            if (::unlink(file.c_str()) == 0) return target;
            error = "cannot remove " + file.string() + " after linking it to " + target.string() + " (" +
                    ErrnoText(errno) + ")";
            return std::nullopt;
        }
        if (errno == EEXIST || PathTaken(target)) continue;
        if (::rename(file.c_str(), target.c_str()) == 0) return target;
        error = "cannot rename " + file.string() + " to " + target.string() + " (" + ErrnoText(errno) + ")";
        return std::nullopt;
    }
    error = "cannot find a free name to move " + file.string() + " to";
    return std::nullopt;
}

std::string Serialize(const std::map<std::string, int, std::less<>>& values) {
    Json object = Json::object();  // a std::map underneath, so the file lists keys sorted
    for (const auto& [key, value] : values) object[key] = value;
    return object.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

Failure SaveError(const char* step, const fs::path& path, int err) {
    return Fail(std::string("cannot save settings: ") + step + " " + path.string() + ": " + ErrnoText(err));
}

}  // namespace

SettingsStore SettingsStore::Open(const fs::path& dataDir, std::vector<std::string>& warnings) {
    SettingsStore store;
    if (dataDir.empty()) {
        warnings.push_back("settings: no data directory; settings are kept in memory only this session");
        return store;
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir, ec)) {
        warnings.push_back("settings: cannot use data directory " + dataDir.string() + " (" +
                           (ec ? ec.message() : std::string("not a directory")) +
                           "); settings are kept in memory only this session");
        return store;
    }
    const fs::path file = dataDir / cFileName;

    // One copy saves at a time. A second copy on the same directory reads what is saved but writes
    // nothing, not even a leftover's removal or a bad file's move: those belong to the copy that saves.
    DataDirLock lock = DataDirLock::Take(dataDir);
    const bool inUse = lock.GetState() == DataDirLock::State::InUse;
    if (inUse) {
        warnings.push_back("settings: data directory " + dataDir.string() +
                           " is in use by another running copy of the game; this copy reads the saved "
                           "settings but keeps its changes in memory only this session");
    } else if (!lock.Held()) {
        warnings.push_back("settings: " + lock.Problem() +
                           "; saving without a lock, so another copy running at the same time could "
                           "overwrite these saves");
    }

    // A temp file is only ever a save that did not reach its rename: settings.json is still the last
    // complete save, so the temp file is discarded whatever it holds.
    if (!inUse) {
        for (const fs::path& temp : LeftoverTempFiles(dataDir)) {
            fs::remove(temp, ec);
            warnings.push_back("settings: " +
                               (ec ? "cannot remove " + temp.string() + " (" + ec.message() + ")"
                                   : "removed " + temp.string()) +
                               ", left over from an interrupted save");
        }
    }

    FileRead read = ReadWholeFile(file);
    std::string problem = read.problem;
    std::map<std::string, int, std::less<>> values;
    if (read.exists && problem.empty()) {
        if (read.bytes.empty()) {
            problem = "is empty";
        } else {
            StoreReader reader(values);
            if (!Json::sax_parse(read.bytes.begin(), read.bytes.end(), &reader)) problem = reader.Problem();
        }
    }
    if (!problem.empty() && inUse) {
        warnings.push_back(
            "settings: " + file.string() + " " + problem +
            "; left as it is for the copy that holds the directory; starting with an empty store");
        return store;
    }
    if (!problem.empty()) {
        std::string error;
        std::optional<fs::path> movedTo = MoveAside(file, error);
        if (!movedTo) {
            // Saving over it would destroy the only copy, so this session runs without a file.
            warnings.push_back("settings: " + file.string() + " " + problem + "; " + error +
                               "; settings are kept in memory only this session");
            return store;
        }
        warnings.push_back("settings: " + file.string() + " " + problem + "; moved it to " +
                           movedTo->string() + "; starting with an empty store");
        values.clear();
    }
    store.mValues = std::move(values);
    if (inUse) return store;
    store.mDir = dataDir;
    store.mPath = file;
    store.mLock = std::move(lock);
    return store;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto found = mValues.find(key);
    return found == mValues.end() ? defaultValue : found->second;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    auto found = mValues.find(key);
    if (found == mValues.end()) {
        mValues.emplace(std::string(key), value);
    } else {
        found->second = value;
    }
    mDirty = true;
    if (mListener) mListener(StoreEvent{std::string(key), value, false});
}

void SettingsStore::DeleteAll() {
    mValues.clear();
    mDirty = true;
    if (mListener) mListener(StoreEvent{std::string(), 0, true});
}

bool SettingsStore::HasKey(std::string_view key) const {
    return mValues.find(key) != mValues.end();
}

void SettingsStore::SetListener(std::function<void(const StoreEvent&)> listener) {
    mListener = std::move(listener);
}

Result<void> SettingsStore::Flush() {
    if (!mDirty) return {};
    if (mPath.empty()) {
        mDirty = false;
        return {};
    }
    const std::string text = Serialize(mValues);
    // A name of this process's own: no other copy writes into it, even one running without the lock,
    // and this process saves one write at a time. The same name each time keeps a failure's message
    // the same, so it is reported once.
    const fs::path temp = mDir / (std::string(cTempFileName) + "-" + std::to_string(::getpid()));

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return SaveError("create", temp, errno);
    // Until the rename, settings.json is untouched; any failure drops the temp file and keeps the old one.
    auto abandon = [&](const char* step, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return SaveError(step, temp, err);
    };
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t put = ::write(fd, text.data() + written, text.size() - written);
        if (put < 0) {
            if (errno == EINTR) continue;
            return abandon("write", errno);
        }
        written += static_cast<std::size_t>(put);
    }
    if (::fsync(fd) != 0) return abandon("sync", errno);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon("close", errno);
    if (::rename(temp.c_str(), mPath.c_str()) != 0) return abandon("rename", errno);

    // The rename is only durable once the directory entry is on disk; until then stay dirty so the
    // next frame saves again.
    int dirFd = ::open(mDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return SaveError("open directory", mDir, errno);
    if (::fsync(dirFd) != 0) {
        int err = errno;
        ::close(dirFd);
        return SaveError("sync directory", mDir, err);
    }
    ::close(dirFd);
    mDirty = false;
    return {};
}

}  // namespace fd
