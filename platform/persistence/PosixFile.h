#pragma once
// Small checked wrappers over the POSIX file calls that durable saving needs.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::posix {

// "what: strerror(errno)" for the error that the last failed call left in errno.
std::string ErrorText(std::string_view what);

// Writes every byte, retrying short writes and interruptions.
bool WriteAll(int fd, std::string_view bytes);

// Flushes a folder's entries (new, renamed or removed names) to the disk.
bool SyncFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace engine::posix
