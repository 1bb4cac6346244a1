#pragma once
// An advisory lock on a data folder, held for the life of the object: two copies of the game on one
// folder would each save over the other's progress. The lock is on a file of its own in the folder,
// which is never removed (removing it would let a third copy lock a fresh file).

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class FolderLock {
public:
    static constexpr std::string_view kFileName = "/dalvony.lock";

    enum class Outcome {
        Held,           // this process holds the folder
        HeldByAnother,  // another process holds it
        Unavailable,    // no lock could be taken (a folder that cannot be written): nothing holds it
    };

    // Tries once and never waits. `root` must exist.
    explicit FolderLock(const std::filesystem::path& root);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Outcome Result() const { return outcome_; }
    // What went wrong when the outcome is not Held.
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::Unavailable;
    std::string error_;
};

}  // namespace engine
