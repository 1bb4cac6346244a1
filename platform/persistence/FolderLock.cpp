#include "platform/persistence/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/persistence/PosixFile.h"

namespace engine {

FolderLock::FolderLock(const std::filesystem::path& root) {
    const std::filesystem::path file = root / std::string(kFileName).substr(1);
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A lock file left by an earlier run in a folder that is no longer writable still locks.
    if (fd_ < 0 && (errno == EACCES || errno == EROFS))
        fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0) {
        error_ = posix::ErrorText("cannot open " + file.string());
        return;
    }
    // flock locks belong to the open file, so the lock lasts as long as this descriptor, and a child
    // started by the game without it (O_CLOEXEC) does not keep the folder.
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        outcome_ = errno == EWOULDBLOCK ? Outcome::HeldByAnother : Outcome::Unavailable;
        error_ = posix::ErrorText("cannot lock " + file.string());
        return;
    }
    outcome_ = Outcome::Held;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
