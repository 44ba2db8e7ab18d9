// The trace file written through a descriptor of its own, so a failed write keeps the system's reason,
// and the path checks made before anything is written.
#include "app/RunFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <streambuf>
#include <system_error>

#include "engine/store/SettingsStore.h"

namespace fd {

namespace fs = std::filesystem;

// The stream's characters collect in a 64 KiB array and reach the descriptor only through Drain(),
// which overflow() calls when the array is full, sync() on a flush and the destructor at the end.
// The first failure is kept in mError and stops later writes, so the reason reported is the first
// one. The buffer owns the descriptor and closes it.
class TraceFile::Buffer : public std::streambuf {
public:
    Buffer(int fd, bool regular) : mFd(fd), mRegular(regular) {
        setp(mData.data(), mData.data() + mData.size());
    }
    ~Buffer() override {
        // A run that traced nothing still drains here once, and that is what empties an old
        // regular file. An error found this late has no reader, so flush the stream and ask
        // Problem() before destroying the TraceFile.
        Drain();
        ::close(mFd);
    }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    int Error() const { return mError; }

protected:
    int_type overflow(int_type c) override {
        if (!Drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        // A c of eof only asks for a drain; returning it unchanged would report failure.
        return traits_type::not_eof(c);
    }
    int sync() override { return Drain() ? 0 : -1; }

private:
    bool Drain() {
        if (mError) return false;
        if (!mStarted) {
            mStarted = true;
            // The old trace goes only now, when the settings have long been read.
            if (mRegular && ::ftruncate(mFd, 0) != 0) return Failed();
        }
        const char* at = pbase();
        // One write may take only part: with 65536 bytes waiting and 4096 taken, the next starts
        // at byte 4096.
        while (at < pptr()) {
            const ssize_t n = ::write(mFd, at, static_cast<std::size_t>(pptr() - at));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return Failed();
            at += n;
        }
        setp(mData.data(), mData.data() + mData.size());
        return true;
    }
    bool Failed() {
        // 0 in mError means no failure, so EIO stands in when errno holds no reason.
        mError = errno ? errno : EIO;
        return false;
    }

    int mFd;
    bool mRegular;
    bool mStarted = false;
    int mError = 0;
    std::array<char, 1 << 16> mData{};
};

// mBuffer is declared before mStream, so it is ready when the stream takes its pointer; the
// parameter is null by then.
TraceFile::TraceFile(std::unique_ptr<Buffer> buffer)
    : mBuffer(std::move(buffer)), mStream(std::make_unique<std::ostream>(mBuffer.get())) {}

TraceFile::~TraceFile() {
    // The stream points at the buffer, so it goes first; the buffer then drains and closes.
    mStream.reset();
}

Result<std::unique_ptr<TraceFile>> TraceFile::Open(const fs::path& path) {
    // No O_TRUNC, so the old content survives until the first drain.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return Fail(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Copied before close(), which may change errno.
        std::string error = std::strerror(errno);
        ::close(fd);
        return Fail(std::move(error));
    }
    return std::unique_ptr<TraceFile>(new TraceFile(std::make_unique<Buffer>(fd, S_ISREG(st.st_mode))));
}

std::ostream& TraceFile::Stream() {
    return *mStream;
}

std::string TraceFile::Problem() const {
    return mBuffer->Error() ? std::strerror(mBuffer->Error()) : std::string();
}

namespace {

/// `inner` is `outer` or lies under it (both canonical).
bool Within(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    // Whole names are compared, so /a/data2/t is not within /a/data, though its text starts the
    // same.
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

// False when either cannot be looked up, as for a trace not created yet; the canonical paths are
// compared for that case.
bool SameFile(const fs::path& a, const fs::path& b) {
    struct stat sa {
    }, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

fs::path Canonical(const fs::path& p) {
    std::error_code ec;
    // weakly_canonical() resolves the part that exists and keeps the rest, so a file still to be
    // created gets a usable path too.
    fs::path c = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return ec ? fs::absolute(p, ec).lexically_normal() : c;
}

}  // namespace

Result<void> CheckTracePath(const fs::path& trace, const fs::path& dataDir,
                            const std::optional<fs::path>& script) {
    if (!dataDir.empty()) {
        const fs::path settings = dataDir / SettingsStore::cFileName;
        // A hard link outside the folder would pass the path test below, so identity is tested as
        // well.
        if (SameFile(trace, settings))
            return Fail("this is the settings file " + settings.string() +
                        ", which holds the saved progress");
        if (Within(Canonical(trace), Canonical(dataDir)))
            return Fail("this is inside the data folder " + dataDir.string() +
                        ", which holds the saved progress; write the trace elsewhere");
    }
    if (script && (SameFile(trace, *script) || Canonical(trace) == Canonical(*script)))
        return Fail("this is the script file; write the trace elsewhere");
    return {};
}

Result<void> CheckDataDir(const fs::path& dataDir) {
    if (dataDir.empty()) return {};
    std::error_code ec;
    const fs::file_status status = fs::status(dataDir, ec);
    if (!fs::exists(status)) return {};
    if (!fs::is_directory(status)) return Fail("not a folder");
    struct statfs info {};
    if (::statfs(dataDir.c_str(), &info) == 0) {
        // The kernel's own file systems: nothing of ours is kept there.
        constexpr long cProc = 0x9fa0, cSysfs = 0x62656572, cDevpts = 0x1cd1, cCgroup = 0x27e0eb,
                       cCgroup2 = 0x63677270, cDebugfs = 0x64626720, cSecurityfs = 0x73636673;
        for (const long kind : {cProc, cSysfs, cDevpts, cCgroup, cCgroup2, cDebugfs, cSecurityfs})
            if (static_cast<long>(info.f_type) == kind)
                return Fail("a folder of the kernel's, not one for saved progress");
    }
    for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        // The entry itself is judged, not a link's target, so a folder with a symlink to /dev/null
        // passes.
        const fs::file_type type = it->symlink_status(ec).type();
        if (type == fs::file_type::character || type == fs::file_type::block)
            return Fail("a folder of devices (it holds " + it->path().filename().string() +
                        "), not one for saved progress");
    }
    return {};
}

}  // namespace fd
