#pragma once
// Plain records saved as JSON. A record lists its saved (public) fields once, after the struct and in
// the struct's own namespace, in declaration order:
//
//     struct TruckData { ExportTruckType truckType; float currentTime; bool isLoading; Vec3 _position; };
//     DALVONY_RECORD(TruckData, truckType, currentTime, isLoading, _position)
//
// ToJson writes compact one-line JSON with the fields in that order under their names: enumerations
// as integers, booleans as true/false, {x, y, z} vectors as objects, floating numbers in the shortest
// text that reads back to the same value (a NaN or infinity, which JSON cannot hold, is written as 0
// and logged). FromJson checks the type and range of every value: a text that is not JSON, a value of
// the wrong type (`true` for an int, 3.5 or 1e30 for an int, a 24-digit integer for an int32) or out
// of its field's range is an error, and `out` is left as it was. Keys that name no field are ignored;
// a missing key sets its field to its value-initialised state, T{} (zero, false, empty; a nested
// record gets its own defaults). Fields not listed (a record's private state) are never touched.
// Other types can be supported by specialising engine::JsonCodec.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// What FromJson found: empty `error` when the text was read.
struct JsonResult {
    std::string error;

    bool Ok() const { return error.empty(); }
    explicit operator bool() const { return Ok(); }
};

// One saved field of a record: its JSON name and where it lives.
template <class Owner, class Member>
struct RecordField {
    std::string_view name;
    Member Owner::*member;
};

namespace json_detail {

using Written = nlohmann::ordered_json;  // keeps fields in the order they are written
using Parsed = nlohmann::json;           // sorted lookups: a huge object cannot make reading quadratic

// Where the reader is ("walkingCharacterList[3].currentPosition.x") and the first problem it met.
class ReadContext {
public:
    void Enter(std::string_view field);
    void EnterIndex(std::size_t index);
    void Leave();
    // Records "<where>: expected <what>, found <the value's type>" and gives false.
    bool Expected(std::string_view what, const Parsed& found);
    // Records "<where>: <value> is out of range for <what>" and gives false.
    bool OutOfRange(std::string_view what, const Parsed& found);
    const std::string& Error() const { return error_; }

private:
    std::string Where() const;

    std::vector<std::string> path_;
    std::string error_;
};

// Parses with the size and nesting limits that keep hostile input cheap; nothing (with `error`) if
// the text is not JSON or goes past a limit.
std::optional<Parsed> Parse(std::string_view text, std::string& error);
// Compact text; bytes that are not UTF-8 are replaced rather than failing the save.
std::string Dump(const Written& value);
// The value to write for a float: its shortest decimal form, read as a double (0 if not finite).
double FloatToWrite(float value);
// The value to write for a double (0 if not finite).
double DoubleToWrite(double value);

}  // namespace json_detail

// Reads and writes one type; specialised below for every supported kind of field.
template <class T>
struct JsonCodec;

// A type is a record when DALVONY_RECORD listed its fields (found by argument-dependent lookup, so
// records of any namespace work).
template <class T>
concept Record = requires {
    DalvonyRecordFields(static_cast<const T*>(nullptr));
};

// Any type with float x, y and z that is not a record, such as engine::Vec3.
template <class T>
concept XyzVector = !Record<T> && requires {
    requires std::same_as<decltype(T::x), float>;
    requires std::same_as<decltype(T::y), float>;
    requires std::same_as<decltype(T::z), float>;
};

template <>
struct JsonCodec<bool> {
    static json_detail::Written Write(bool value) { return value; }
    static bool Read(const json_detail::Parsed& json, bool& out, json_detail::ReadContext& context) {
        if (!json.is_boolean()) return context.Expected("true or false", json);
        out = json.get<bool>();
        return true;
    }
};

template <class T>
requires(std::integral<T> && !std::same_as<T, bool>) struct JsonCodec<T> {
    static json_detail::Written Write(T value) {
        if constexpr (std::is_signed_v<T>)
            return std::int64_t(value);
        else
            return std::uint64_t(value);
    }
    static bool Read(const json_detail::Parsed& json, T& out, json_detail::ReadContext& context) {
        if (!json.is_number_integer()) return context.Expected("an integer", json);
        const bool fits = json.is_number_unsigned() ? std::in_range<T>(json.get<std::uint64_t>())
                                                    : std::in_range<T>(json.get<std::int64_t>());
        if (!fits) return context.OutOfRange("this integer", json);
        out = json.is_number_unsigned() ? T(json.get<std::uint64_t>()) : T(json.get<std::int64_t>());
        return true;
    }
};

template <std::floating_point T>
struct JsonCodec<T> {
    static json_detail::Written Write(T value) {
        if constexpr (std::is_same_v<T, float>)
            return json_detail::FloatToWrite(value);
        else
            return json_detail::DoubleToWrite(double(value));
    }
    static bool Read(const json_detail::Parsed& json, T& out, json_detail::ReadContext& context) {
        if (!json.is_number()) return context.Expected("a number", json);
        const double value = json.get<double>();
        // Past this a float would round to infinity.
        constexpr double kFloatLimit = 0x1.ffffffp+127;
        const bool fits =
            std::isfinite(value) && (!std::is_same_v<T, float> || std::fabs(value) < kFloatLimit);
        if (!fits) return context.OutOfRange(std::is_same_v<T, float> ? "a float" : "a double", json);
        out = T(value);
        return true;
    }
};

template <>
struct JsonCodec<std::string> {
    static json_detail::Written Write(const std::string& value) { return value; }
    static bool Read(const json_detail::Parsed& json, std::string& out, json_detail::ReadContext& context) {
        if (!json.is_string()) return context.Expected("a text", json);
        out = json.get_ref<const std::string&>();
        return true;
    }
};

template <class T>
requires std::is_enum_v<T>
struct JsonCodec<T> {
    using Underlying = std::underlying_type_t<T>;
    static json_detail::Written Write(T value) { return JsonCodec<Underlying>::Write(Underlying(value)); }
    static bool Read(const json_detail::Parsed& json, T& out, json_detail::ReadContext& context) {
        Underlying value{};
        if (!JsonCodec<Underlying>::Read(json, value, context)) return false;
        out = T(value);
        return true;
    }
};

namespace json_detail {

// Reads the member `name` of `object` into `out`, or sets `out` to its zero value if it is missing.
template <class T>
bool ReadMember(const Parsed& object, std::string_view name, T& out, ReadContext& context) {
    const auto found = object.find(name);
    if (found == object.end()) {
        out = T{};
        return true;
    }
    context.Enter(name);
    const bool read = JsonCodec<T>::Read(*found, out, context);
    if (read) context.Leave();
    return read;
}

}  // namespace json_detail

template <XyzVector T>
struct JsonCodec<T> {
    static json_detail::Written Write(const T& value) {
        json_detail::Written json = json_detail::Written::object();
        json["x"] = json_detail::FloatToWrite(value.x);
        json["y"] = json_detail::FloatToWrite(value.y);
        json["z"] = json_detail::FloatToWrite(value.z);
        return json;
    }
    static bool Read(const json_detail::Parsed& json, T& out, json_detail::ReadContext& context) {
        if (!json.is_object()) return context.Expected("an object with x, y and z", json);
        return json_detail::ReadMember(json, "x", out.x, context) &&
               json_detail::ReadMember(json, "y", out.y, context) &&
               json_detail::ReadMember(json, "z", out.z, context);
    }
};

template <Record T>
struct JsonCodec<T> {
    static json_detail::Written Write(const T& value) {
        json_detail::Written json = json_detail::Written::object();
        std::apply(
            [&](const auto&... field) {
                ((json[std::string(field.name)] = WriteField(value.*(field.member))), ...);
            },
            DalvonyRecordFields(static_cast<const T*>(nullptr)));
        return json;
    }
    static bool Read(const json_detail::Parsed& json, T& out, json_detail::ReadContext& context) {
        if (!json.is_object()) return context.Expected("an object", json);
        return std::apply(
            [&](const auto&... field) {
                return (json_detail::ReadMember(json, field.name, out.*(field.member), context) && ...);
            },
            DalvonyRecordFields(static_cast<const T*>(nullptr)));
    }

private:
    template <class M>
    static json_detail::Written WriteField(const M& member) {
        return JsonCodec<M>::Write(member);
    }
};

// A shared record (a list entry that its owner also holds) is saved as the record itself; reading
// always makes a fresh one.
template <class T>
struct JsonCodec<std::shared_ptr<T>> {
    static json_detail::Written Write(const std::shared_ptr<T>& value) {
        return JsonCodec<T>::Write(value ? *value : T{});
    }
    static bool Read(const json_detail::Parsed& json, std::shared_ptr<T>& out,
                     json_detail::ReadContext& context) {
        auto fresh = std::make_shared<T>();
        if (!JsonCodec<T>::Read(json, *fresh, context)) return false;
        out = std::move(fresh);
        return true;
    }
};

template <class T>
struct JsonCodec<std::vector<T>> {
    static json_detail::Written Write(const std::vector<T>& values) {
        json_detail::Written json = json_detail::Written::array();
        for (const T& value : values) json.push_back(JsonCodec<T>::Write(value));
        return json;
    }
    static bool Read(const json_detail::Parsed& json, std::vector<T>& out,
                     json_detail::ReadContext& context) {
        if (!json.is_array()) return context.Expected("an array", json);
        std::vector<T> values;
        values.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            T value{};
            context.EnterIndex(i);
            if (!JsonCodec<T>::Read(json[i], value, context)) return false;
            context.Leave();
            values.push_back(std::move(value));
        }
        out = std::move(values);
        return true;
    }
};

// What a record's top level must hold. A save file's reader asks for at least one of its fields: JSON
// of another shape ({"unexpected": 1}) would otherwise read as an empty record and wipe the file.
enum class RootFields { AnyOrNone, AtLeastOne };

namespace json_detail {

template <Record T>
bool NamesAField(const Parsed& json) {
    if (!json.is_object()) return true;  // the record's reader reports the wrong type
    return std::apply([&](const auto&... field) { return (json.contains(field.name) || ...); },
                      DalvonyRecordFields(static_cast<const T*>(nullptr)));
}

}  // namespace json_detail

// Compact one-line JSON of any supported value.
template <class T>
std::string ToJson(const T& value) {
    return json_detail::Dump(JsonCodec<T>::Write(value));
}

// Reads `text` into `out`; on any error `out` keeps its old value and the result says what was wrong.
// Never throws. With RootFields::AtLeastOne, a record's top level naming none of its fields is an error.
template <class T>
JsonResult FromJson(std::string_view text, T& out, RootFields root = RootFields::AnyOrNone) {
    JsonResult result;
    try {
        const std::optional<json_detail::Parsed> json = json_detail::Parse(text, result.error);
        if (!json) return result;
        if constexpr (Record<T>) {
            if (root == RootFields::AtLeastOne && !json_detail::NamesAField<T>(*json)) {
                result.error = "top level: none of the record's fields";
                return result;
            }
        }
        T staged = out;
        json_detail::ReadContext context;
        if (!JsonCodec<T>::Read(*json, staged, context)) {
            result.error = context.Error();
            return result;
        }
        out = std::move(staged);
    } catch (const std::exception& e) {
        result.error = std::string("cannot read: ") + e.what();
    }
    return result;
}

}  // namespace engine

// Lists the saved fields of `Type`, in declaration order. Use it at namespace scope in the namespace
// that declares `Type`.
#define DALVONY_RECORD(Type, ...)                                            \
    [[maybe_unused]] inline auto DalvonyRecordFields(const Type*) {          \
        return std::tuple{DALVONY_RECORD_FOR_EACH_FIELD(Type, __VA_ARGS__)}; \
    }

#define DALVONY_RECORD_FIELD(Type, field) \
    ::engine::RecordField<Type, decltype(Type::field)>{#field, &Type::field},

// One DALVONY_RECORD_FIELD per field name, by repeated rescanning: enough for 85 fields (the biggest
// record has 50). Past that the compiler names DALVONY_RECORD_FIELD_AGAIN; add an expansion level.
#define DALVONY_RECORD_FOR_EACH_FIELD(Type, ...) \
    __VA_OPT__(DALVONY_RECORD_EXPAND4(DALVONY_RECORD_FIELD_STEP(Type, __VA_ARGS__)))
#define DALVONY_RECORD_FIELD_STEP(Type, field, ...) \
    DALVONY_RECORD_FIELD(Type, field)               \
    __VA_OPT__(DALVONY_RECORD_FIELD_AGAIN DALVONY_RECORD_PARENS(Type, __VA_ARGS__))
#define DALVONY_RECORD_FIELD_AGAIN() DALVONY_RECORD_FIELD_STEP
#define DALVONY_RECORD_PARENS ()
#define DALVONY_RECORD_EXPAND4(...) \
    DALVONY_RECORD_EXPAND3(         \
        DALVONY_RECORD_EXPAND3(DALVONY_RECORD_EXPAND3(DALVONY_RECORD_EXPAND3(__VA_ARGS__))))
#define DALVONY_RECORD_EXPAND3(...) \
    DALVONY_RECORD_EXPAND2(         \
        DALVONY_RECORD_EXPAND2(DALVONY_RECORD_EXPAND2(DALVONY_RECORD_EXPAND2(__VA_ARGS__))))
#define DALVONY_RECORD_EXPAND2(...) \
    DALVONY_RECORD_EXPAND1(         \
        DALVONY_RECORD_EXPAND1(DALVONY_RECORD_EXPAND1(DALVONY_RECORD_EXPAND1(__VA_ARGS__))))
#define DALVONY_RECORD_EXPAND1(...) __VA_ARGS__
