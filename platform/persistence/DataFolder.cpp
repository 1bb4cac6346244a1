/*
 * Reads, replaces, deletes and sets aside named files in one flat folder. Resolve stands before
 * each operation on a named file and turns the name into a path or refuses it. When a read fails
 * for a reason that says nothing about the file's own state, HoldSaves makes Refused turn down
 * later changes through this object, so a file that could not be read is not overwritten. Replace
 * goes through a temporary file beside the target; creating a DataFolder removes such files left
 * by an interrupted run.
 */
#include "platform/persistence/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/persistence/PosixFile.h"
#include "platform/persistence/SetAside.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Replace writes "<prefix><name>.XXXXXX" next to the file; whatever carries the prefix at start is a
// leftover of an interrupted save.
constexpr std::string_view kTemporaryPrefix = ".tmp-";

// HOME wins over the user database; an empty HOME counts as unset, since it would give a relative
// path.
fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr)
        return user->pw_dir;
    Log::Warning("no home folder known; keeping game data under the current folder");
    std::error_code ec;
    return fs::current_path(ec);
}

// An empty answer means the name is accepted. Resolve has dropped one leading slash by now, so "/"
// arrives as an empty name and "//a" is refused for the slash that is left.
std::string_view ExplainRefusal(std::string_view file) {
    if (file.empty()) return "empty name";
    if (file.find('\0') != std::string_view::npos) return "NUL in name";
    if (file.find('/') != std::string_view::npos) return "name leaves the data folder";
    // Two dots in a row are refused anywhere, so "a..b" goes as well as "..".
    if (file.find("..") != std::string_view::npos) return "name leaves the data folder";
    if (file == ".") return "name is the folder itself";
    // RemoveLeftoverTemporaries would delete a file of this name the next time the folder is
    // opened.
    if (file.starts_with(kTemporaryPrefix)) return "name is reserved for temporary files";
    return {};
}

// Reads an open file to its end, refusing anything over `limit` bytes.
bool ReadToEnd(int fd, std::size_t limit, std::string& out) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        // Checked before appending, so out does not grow past the limit; a file of exactly limit
        // bytes passes. EFBIG lets Read tell this case from a failing disk.
        if (out.size() + std::size_t(got) > limit) {
            errno = EFBIG;
            return false;
        }
        out.append(buffer, std::size_t(got));
    }
}

// Whether the plain file at `path` (not a link) holds exactly `content`.
bool HoldsAlready(const fs::path& path, std::string_view content) {
    // A link is not followed and counts as different, so Replace puts a plain file in its place.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat info {};
    std::string held;
    // Comparing sizes first spares reading a file that must differ, and the limit stops the read
    // if the file has grown since.
    const bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                      std::size_t(info.st_size) == content.size() && ReadToEnd(fd, content.size(), held) &&
                      held == content;
    ::close(fd);
    return same;
}

// A temporary file that removes itself unless it has been renamed into place.
class TemporaryFile {
public:
    // The file lies in the target's own folder because rename works only within one file system.
    // mkostemp fills in the six X's in place, so the path is taken back from pattern afterwards.
    explicit TemporaryFile(const fs::path& target)
        : path_(target.parent_path() /
                (std::string(kTemporaryPrefix) + target.filename().string() + ".XXXXXX")) {
        std::string pattern = path_.string();
        fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
        path_ = pattern;
    }
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!committed_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool Opened() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    const fs::path& Path() const { return path_; }

    // Closes the descriptor; a failing close can mean lost data, so it is checked.
    bool Close() {
        const int fd = fd_;
        // Given up even if close fails, so that the destructor does not close the number again
        // when it may belong to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }
    bool RenameOver(const fs::path& target) {
        committed_ = std::rename(path_.c_str(), target.c_str()) == 0;
        return committed_;
    }

private:
    fs::path path_;
    int fd_ = -1;
    bool committed_ = false;
};

// The steps of a durable replace; the first failure gives its description.
std::optional<std::string> WriteReplacement(const fs::path& target, std::string_view content) {
    // The order matters: the content is synced before the rename, so that a power loss does not
    // leave the name on a file without its data, and the folder is synced after it so that the new
    // name itself lasts. On a return before the rename, the destructor removes the temporary file
    // and the target is untouched.
    TemporaryFile temporary(target);
    if (!temporary.Opened()) return posix::ErrorText("cannot create a temporary file");
    if (!posix::WriteAll(temporary.Descriptor(), content)) return posix::ErrorText("cannot write");
    if (::fsync(temporary.Descriptor()) != 0) return posix::ErrorText("cannot sync");
    if (!temporary.Close()) return posix::ErrorText("cannot close");
    if (!temporary.RenameOver(target)) return posix::ErrorText("cannot rename into place");
    std::string error;
    if (!posix::SyncFolder(target.parent_path(), error)) return error;
    return std::nullopt;
}

}  // namespace

// A failure to create the folder is only logged; callers learn of it from Ok.
DataFolder::DataFolder(fs::path root, const Clock* clock) : root_(std::move(root)), clock_(clock) {
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (ec) Log::Error("cannot create data folder " + root_.string() + ": " + ec.message());
    RemoveLeftoverTemporaries();
}

fs::path DataFolder::DefaultRoot() {
    // Relative values are to be ignored, as the XDG rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "dalvony";
    return HomeFolder() / ".local" / "share" / "dalvony";
}

std::optional<fs::path> DataFolder::RootFromArguments(std::span<const std::string_view> args) {
    constexpr std::string_view kFlag = "--data";
    // The first --data decides. "--data=/x" loses its first 7 characters and gives "/x";
    // "--database" has no equals sign after the flag and is passed over. A flag with no folder is
    // an error, not a reason to use the default.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view folder;
        if (args[i] == kFlag) {
            if (i + 1 < args.size()) folder = args[i + 1];
        } else if (args[i].starts_with(kFlag) && args[i].substr(kFlag.size()).starts_with('=')) {
            folder = args[i].substr(kFlag.size() + 1);
        } else {
            continue;
        }
        if (folder.empty()) {
            Log::Error("--data needs a folder");
            return std::nullopt;
        }
        return fs::path(folder);
    }
    return DefaultRoot();
}

bool DataFolder::Ok() const {
    std::error_code ec;
    return fs::is_directory(root_, ec);
}

std::optional<fs::path> DataFolder::Resolve(std::string_view name) const {
    const std::string_view file = name.starts_with('/') ? name.substr(1) : name;
    if (const std::string_view refusal = ExplainRefusal(file); !refusal.empty()) {
        Log::Error("refused data file name \"" + std::string(name.substr(0, name.find('\0'))) +
                   "\": " + std::string(refusal));
        return std::nullopt;
    }
    return root_ / file;
}

DataFolder::ReadOutcome DataFolder::Read(std::string_view name) const {
    const std::optional<fs::path> path = Resolve(name);
    if (!path) return {};
    // Non-blocking, so that a pipe in the file's place cannot stall the start.
    const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A missing file is normal: neither text nor damage is returned, and saving goes on.
        if (errno == ENOENT) return {};
        const std::string error = posix::ErrorText("cannot read " + path->string());
        Log::Error(error);
        if (errno == ELOOP) return {std::nullopt, "a link that leads nowhere"};
        HoldSaves(error);
        return {};
    }
    ReadOutcome outcome;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        HoldSaves(posix::ErrorText("cannot read " + path->string()));
    } else if (!S_ISREG(info.st_mode)) {
        // Damage describes what stands in the file's place and does not hold saves, unlike a
        // failed fstat or read.
        outcome.damage = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a plain file";
    } else if (std::string content; ReadToEnd(fd, kMaxFileBytes, content)) {
        outcome.text = std::move(content);
    } else if (errno == EFBIG) {
        outcome.damage = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
    } else {
        const std::string error = posix::ErrorText("cannot read " + path->string());
        Log::Error(error);
        HoldSaves(error);
    }
    ::close(fd);
    if (!outcome.damage.empty()) Log::Error("cannot read " + path->string() + ": " + outcome.damage);
    return outcome;
}

bool DataFolder::Exists(std::string_view name) const {
    const std::optional<fs::path> path = Resolve(name);
    std::error_code ec;
    // The link itself is looked at, so one that leads nowhere still exists. A status that cannot
    // be read also counts as existing.
    return path && fs::symlink_status(*path, ec).type() != fs::file_type::not_found;
}

void DataFolder::HoldSaves(std::string_view reason) const {
    // The first reason stays. A reason must not be empty, because an empty heldBecause_ means
    // saving is allowed.
    if (!heldBecause_.empty()) return;
    heldBecause_ = reason;
    Log::Error("nothing more is saved in " + root_.string() + " for this run: " + heldBecause_);
}

bool DataFolder::Refused(std::string_view what, std::string_view name) const {
    if (heldBecause_.empty()) return false;
    Log::Warning(std::string(what) + " " + std::string(name) + " refused: saving is held (" + heldBecause_ +
                 ")");
    return true;
}

bool DataFolder::Delete(std::string_view name) const {
    if (Refused("deleting", name)) return false;
    const std::optional<fs::path> path = Resolve(name);
    if (!path) return false;
    if (::unlink(path->c_str()) != 0) {
        // Already gone is what the caller wanted, so repeating a delete succeeds.
        if (errno == ENOENT) return true;
        Log::Error(posix::ErrorText("cannot delete " + path->string()));
        return false;
    }
    std::string error;
    if (!posix::SyncFolder(root_, error)) Log::Error(error);
    return true;
}

bool DataFolder::Replace(std::string_view name, std::string_view content) const {
    if (Refused("saving", name)) return false;
    const std::optional<fs::path> path = Resolve(name);
    if (!path) return false;
    // Equal content costs no write and does not raise writes_.
    if (HoldsAlready(*path, content)) return true;
    if (const std::optional<std::string> error = WriteReplacement(*path, content)) {
        Log::Error("not saved " + path->string() + ": " + *error);
        return false;
    }
    ++writes_;
    return true;
}

std::optional<fs::path> DataFolder::SetAside(std::string_view name, std::string_view reason) const {
    if (Refused("setting aside", name)) return std::nullopt;
    const std::optional<fs::path> path = Resolve(name);
    if (!path) return std::nullopt;
    const Clock& clock = clock_ != nullptr ? *clock_ : systemClock_;
    return SetAsideFile(*path, reason, clock.Now());
}

void DataFolder::RemoveLeftoverTemporaries() const {
    std::error_code ec;
    for (fs::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (!file.starts_with(kTemporaryPrefix)) continue;
        // Kept apart from ec, so that one failed removal does not end the loop.
        std::error_code removeError;
        if (fs::remove(it->path(), removeError))
            Log::Info("removed unfinished save " + it->path().string());
        else if (removeError)
            Log::Error("cannot remove unfinished save " + it->path().string() + ": " + removeError.message());
    }
}

}  // namespace engine
