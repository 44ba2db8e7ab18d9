// The data directory's lock. flock on the directory's own descriptor: no lock file to leave behind,
// and the kernel drops the lock when the process ends, however it ends.
#include "engine/store/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace fd {

namespace {
bool sHeldElsewhere = false;
}  // namespace

void DataDirLock::SetHeldElsewhere(bool elsewhere) {
    sHeldElsewhere = elsewhere;
}

DataDirLock DataDirLock::Take(const std::filesystem::path& dir) {
    DataDirLock lock;
    if (sHeldElsewhere) {
        lock.mState = State::InUse;
        return lock;
    }
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        lock.mProblem = "cannot open " + dir.string() + " (" + std::system_category().message(errno) + ")";
        return lock;
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            lock.mState = State::InUse;
        } else {
            lock.mProblem = "cannot lock " + dir.string() + " (" + std::system_category().message(err) + ")";
        }
        return lock;
    }
    lock.mFd = fd;
    lock.mState = State::Held;
    return lock;
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept
    : mFd(std::exchange(other.mFd, -1)),
      mState(std::exchange(other.mState, State::Unavailable)),
      mProblem(std::move(other.mProblem)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    if (this != &other) {
        Release();
        mFd = std::exchange(other.mFd, -1);
        mState = std::exchange(other.mState, State::Unavailable);
        mProblem = std::move(other.mProblem);
    }
    return *this;
}

DataDirLock::~DataDirLock() {
    Release();
}

void DataDirLock::Release() {
    if (mFd >= 0) ::close(mFd);  // closing the last descriptor of the lock releases it
    mFd = -1;
    mState = State::Unavailable;
}

}  // namespace fd
