#pragma once
// The save code: every save file and preference of a game in one text that a player can keep or move
// to another machine. "dalvony-save <version> <checksum> <data>": the data is the content in a small
// binary form, compressed with zlib and written in base64; the checksum (CRC-32, eight hex digits) is
// over the compressed bytes. White space inside the data is ignored, so a code broken over lines
// reads the same. Reading checks everything and gives either the whole content or why not.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/persistence/BackupSets.h"
#include "platform/persistence/DataFolder.h"

namespace engine {

inline constexpr std::string_view kSaveCodePrefix = "dalvony-save";
inline constexpr int kSaveCodeVersion = 1;
// A code that unpacks to more than this is refused: no game's saves come near it.
inline constexpr std::size_t kSaveCodeMaxBytes = DataFolder::kMaxFileBytes;

std::string EncodeSaveCode(const SaveContent& content);

struct SaveCodeRead {
    std::optional<SaveContent> content;
    std::string error;  // why not, when there is no content
};
// Checks the prefix, the version (a newer one is refused by name), the checksum, the compressed data
// and every entry (no name twice, no empty name); file names are given as they were written.
SaveCodeRead DecodeSaveCode(std::string_view code);

}  // namespace engine
