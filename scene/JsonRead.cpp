/*
 * Turns parsed JSON values into checked C++ values, throwing through FailAsset at the first wrong
 * type, shape or range. Callers pass a `where` path along with each value, and Child lengthens it
 * by a key or index, so that an error names its place in the document. Vectors, colours and point
 * grids are built from the scalar readers and so inherit their checks. No state is kept between
 * calls.
 */
#include "scene/JsonRead.h"

#include <charconv>
#include <cmath>

namespace dalvony {

void FailAsset(std::string_view where, std::string_view what) {
    throw AssetError(std::string(where) + ": " + std::string(what));
}

std::string Child(std::string_view where, std::string_view key) {
    return where.empty() ? std::string(key) : std::string(where) + "." + std::string(key);
}

bool HasMember(const Json& j, std::string_view key) {
    return j.is_object() && j.contains(key);
}

// The two failures name different places: a parent of the wrong type is reported under its own
// path, a lacking key under the path it would have had. The result refers into `j`, so it must not
// outlive it.
const Json& Member(const Json& j, std::string_view key, std::string_view where) {
    if (!j.is_object()) FailAsset(where, "expected an object");
    auto it = j.find(key);
    if (it == j.end()) FailAsset(Child(where, key), "missing");
    return *it;
}

float ReadFloat(const Json& j, std::string_view where) {
    if (!j.is_number()) FailAsset(where, "expected a number");
    const double value = j.get<double>();
    // The range is tested on the double, before narrowing to float, and the negated form also
    // refuses NaN, for which the comparison is false.
    if (!(std::fabs(value) <= double(kLargestAssetNumber)))
        FailAsset(where, "expected a number from -1e6 to 1e6");
    return float(value);
}

int ReadInt(const Json& j, std::string_view where) {
    return ReadIntIn(j, where, -1'000'000'000, 1'000'000'000);
}

int ReadIntIn(const Json& j, std::string_view where, int least, int most) {
    if (!j.is_number_integer()) FailAsset(where, "expected an integer");
    // A huge unsigned number reads as negative here, which is out of range as well.
    const auto value = j.is_number_unsigned() && j.get<std::uint64_t>() > std::uint64_t(most)
                           ? std::int64_t(most) + 1
                           : j.get<std::int64_t>();
    // With `most` at 400, an unsigned 500 has become 401 by now, so it fails here without having
    // been cast to a signed type.
    if (value < least || value > most)
        FailAsset(where, "expected an integer from " + std::to_string(least) + " to " + std::to_string(most));
    return int(value);
}

bool ReadBool(const Json& j, std::string_view where) {
    if (!j.is_boolean()) FailAsset(where, "expected true or false");
    return j.get<bool>();
}

std::string ReadString(const Json& j, std::string_view where) {
    if (!j.is_string()) FailAsset(where, "expected a text");
    return j.get<std::string>();
}

engine::Vec3 ReadVec3(const Json& j, std::string_view where) {
    if (!j.is_array() || j.size() != 3) FailAsset(where, "expected [x, y, z]");
    return {ReadFloat(j[0], where), ReadFloat(j[1], where), ReadFloat(j[2], where)};
}

engine::Vec2 ReadVec2(const Json& j, std::string_view where) {
    if (!j.is_array() || j.size() != 2) FailAsset(where, "expected [x, y]");
    return {ReadFloat(j[0], where), ReadFloat(j[1], where)};
}

engine::Color ReadColor(const Json& j, std::string_view where) {
    const std::string text = ReadString(j, where);
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        FailAsset(where, "expected #RRGGBB or #RRGGBBAA");
    std::uint32_t value = 0;
    // Parsing base 16 into an unsigned value accepts neither a sign nor a 0x prefix, and the end
    // check refuses an early stop, as in "#12G456".
    auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    if (ec != std::errc() || end != text.data() + text.size())
        FailAsset(where, "expected hexadecimal digits");
    if (text.size() == 7) return engine::Color::Hex(value);
    // Eight digits carry alpha in the lowest byte: "#11223380" gives colour 0x112233 and alpha
    // 0x80, 128 / 255 or about 0.5.
    return engine::Color::Hex(value >> 8, float(value & 0xFF) / 255.0f);
}

// A member that is present but null counts as present, so ReadFloat refuses it and the fallback
// does not stand in.
float ReadFloatOr(const Json& parent, std::string_view key, float fallback, std::string_view where) {
    return HasMember(parent, key) ? ReadFloat(parent.at(std::string(key)), Child(where, key)) : fallback;
}

int ReadIntOr(const Json& parent, std::string_view key, int fallback, std::string_view where) {
    return HasMember(parent, key) ? ReadInt(parent.at(std::string(key)), Child(where, key)) : fallback;
}

int ReadIntInOr(const Json& parent, std::string_view key, int fallback, int least, int most,
                std::string_view where) {
    return HasMember(parent, key) ? ReadIntIn(parent.at(std::string(key)), Child(where, key), least, most)
                                  : fallback;
}

bool ReadBoolOr(const Json& parent, std::string_view key, bool fallback, std::string_view where) {
    return HasMember(parent, key) ? ReadBool(parent.at(std::string(key)), Child(where, key)) : fallback;
}

std::string ReadStringOr(const Json& parent, std::string_view key, std::string fallback,
                         std::string_view where) {
    return HasMember(parent, key) ? ReadString(parent.at(std::string(key)), Child(where, key)) : fallback;
}

engine::Vec3 ReadVec3Or(const Json& parent, std::string_view key, engine::Vec3 fallback,
                        std::string_view where) {
    return HasMember(parent, key) ? ReadVec3(parent.at(std::string(key)), Child(where, key)) : fallback;
}

std::vector<engine::Vec3> ReadPoints(const Json& j, std::string_view where) {
    std::vector<engine::Vec3> points;
    if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i)
            points.push_back(ReadVec3(j[i], Child(where, std::to_string(i))));
        return points;
    }
    const engine::Vec3 center = ReadVec3(Member(j, "center", where), Child(where, "center"));
    const engine::Vec3 step = ReadVec3(Member(j, "step", where), Child(where, "step"));
    constexpr int kMostPoints = 400;
    const std::string countAt = Child(where, "count");
    const Json& count = Member(j, "count", where);
    if (!count.is_array() || count.size() != 2) FailAsset(countAt, "expected [nx, nz]");
    const int nx = ReadIntIn(count[0], countAt, 1, kMostPoints),
              nz = ReadIntIn(count[1], countAt, 1, kMostPoints);
    // Each count is at most 400, so the product stays within 160000 and cannot overflow before
    // this test.
    if (nx * nz > kMostPoints) FailAsset(countAt, "expected 1 to 400 points");
    // The grid is centred: with three columns, step.x 2 and center.x 10, x runs 8, 10, 12; with
    // two columns it is 9 and 11. x varies fastest, and step.y is not used, so the points share
    // the centre's height.
    for (int iz = 0; iz < nz; ++iz)
        for (int ix = 0; ix < nx; ++ix)
            points.push_back(center + engine::Vec3{step.x * (float(ix) - float(nx - 1) * 0.5f), 0,
                                                   step.z * (float(iz) - float(nz - 1) * 0.5f)});
    return points;
}

}  // namespace dalvony
