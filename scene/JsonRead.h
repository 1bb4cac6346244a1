#pragma once
// Typed reads from asset JSON. A value of the wrong type or shape throws AssetError with the place
// it was found ("objects.feedingRoot.position: expected [x, y, z]"); the asset loaders catch it, log
// it and refuse the whole asset, so a scene is never built from half-read data.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace dalvony {

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Json = nlohmann::json;

[[noreturn]] void FailAsset(std::string_view where, std::string_view what);
// The place of a member: "objects" + "feedingRoot" gives "objects.feedingRoot".
std::string Child(std::string_view where, std::string_view key);

// The member `key` of an object; throws when `j` is not an object or lacks it.
const Json& Member(const Json& j, std::string_view key, std::string_view where);
bool HasMember(const Json& j, std::string_view key);

// Asset numbers are farm-sized: a number beyond this is a typing slip, and refusing it keeps every
// later sum, distance and conversion in range.
inline constexpr float kLargestAssetNumber = 1e6f;

// A number within ±kLargestAssetNumber.
float ReadFloat(const Json& j, std::string_view where);
// An integer within ±1e9.
int ReadInt(const Json& j, std::string_view where);
// An integer from `least` to `most`.
int ReadIntIn(const Json& j, std::string_view where, int least, int most);
bool ReadBool(const Json& j, std::string_view where);
std::string ReadString(const Json& j, std::string_view where);
engine::Vec3 ReadVec3(const Json& j, std::string_view where);
engine::Vec2 ReadVec2(const Json& j, std::string_view where);
// "#RRGGBB" or "#RRGGBBAA".
engine::Color ReadColor(const Json& j, std::string_view where);

// A required member read by `read` (one of the readers above), named in the error by its key.
template <class Read>
auto ReadAt(const Json& parent, std::string_view key, std::string_view where, Read read) {
    return read(Member(parent, key, where), Child(where, key));
}

// Optional members: the fallback when absent, a read (that may throw) when present.
float ReadFloatOr(const Json& parent, std::string_view key, float fallback, std::string_view where);
int ReadIntOr(const Json& parent, std::string_view key, int fallback, std::string_view where);
int ReadIntInOr(const Json& parent, std::string_view key, int fallback, int least, int most,
                std::string_view where);
bool ReadBoolOr(const Json& parent, std::string_view key, bool fallback, std::string_view where);
std::string ReadStringOr(const Json& parent, std::string_view key, std::string fallback,
                         std::string_view where);
engine::Vec3 ReadVec3Or(const Json& parent, std::string_view key, engine::Vec3 fallback,
                        std::string_view where);

// A list of points: an array of [x, y, z], or a grid {"center", "step": [dx, 0, dz], "count": [nx, nz]}
// of at most 400 points, expanded row by row.
std::vector<engine::Vec3> ReadPoints(const Json& j, std::string_view where);

}  // namespace dalvony
