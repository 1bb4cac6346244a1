/*
 * Low-level write and folder-sync steps that report failure by return value, with errno holding
 * the cause until ErrorText puts it into words.
 */
#include "platform/persistence/PosixFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::posix {

std::string ErrorText(std::string_view what) {
    return std::string(what) + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write of 0 bytes sets no errno, so the caller would otherwise report a stale
            // cause.
            if (written == 0) errno = EIO;
            return false;
        }
        // After a short write, say 4 of 10 bytes, the loop goes on with the other 6.
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
    // An empty path means the current folder, but open would refuse it.
    const std::filesystem::path path = folder.empty() ? "." : folder;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrorText("cannot open folder " + folder.string());
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    // Built before close, which may change errno.
    if (!synced) error = ErrorText("cannot sync folder " + folder.string());
    ::close(fd);
    return synced;
}

}  // namespace engine::posix
