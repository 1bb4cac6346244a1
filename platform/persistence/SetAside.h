#pragma once
// Moving a damaged file out of the way while keeping it for inspection.

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "platform/clock/DateTime.h"

namespace engine {

// Renames `file` to "<name>.damaged-<stamp>" in the same folder (a "-2", "-3"... is added if that name
// is taken), with each companion "<name><suffix>" renamed to the new name plus the same suffix, syncs
// the folder and logs the move with `reason`. Gives the new path, or nothing (logged) if the file is
// missing or it or one of its companions cannot be moved.
std::optional<std::filesystem::path> SetAsideFile(const std::filesystem::path& file, std::string_view reason,
                                                  const LocalDateTime& stamp,
                                                  std::initializer_list<std::string_view> companions = {});

}  // namespace engine
