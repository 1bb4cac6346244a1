#include "platform/persistence/JsonRecord.h"

#include <charconv>

#include "platform/core/Log.h"

namespace engine::json_detail {
namespace {

// Save files are kilobytes; these leave a wide margin while keeping the parsed tree small.
constexpr std::size_t kMaxTextBytes = 16u << 20;
constexpr int kMaxDepth = 64;

// Whether the brackets of `text` (outside its strings) open more than `limit` levels at once.
bool NestingDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

std::string Shorten(const std::string& text) {
    constexpr std::size_t kShown = 40;
    return text.size() <= kShown ? text : text.substr(0, kShown) + "...";
}

void WarnNotFinite() {
    Log::Warning("JSON: a number that is not finite was written as 0");
}

}  // namespace

void ReadContext::Enter(std::string_view field) {
    std::string step(path_.empty() ? "" : ".");
    path_.push_back(step.append(field));
}

void ReadContext::EnterIndex(std::size_t index) {
    std::string step("[");
    path_.push_back(step.append(std::to_string(index)).append("]"));
}

void ReadContext::Leave() {
    path_.pop_back();
}

std::string ReadContext::Where() const {
    if (path_.empty()) return "top level";
    std::string where;
    for (const std::string& step : path_) where += step;
    return where;
}

bool ReadContext::Expected(std::string_view what, const Parsed& found) {
    error_ = Where() + ": expected " + std::string(what) + ", found " + found.type_name();
    return false;
}

bool ReadContext::OutOfRange(std::string_view what, const Parsed& found) {
    error_ = Where() + ": " + Shorten(found.dump()) + " is out of range for " + std::string(what);
    return false;
}

std::optional<Parsed> Parse(std::string_view text, std::string& error) {
    if (text.size() > kMaxTextBytes) {
        error = "text of " + std::to_string(text.size()) + " bytes is too long";
        return std::nullopt;
    }
    // The parser itself keeps no recursion, but every level costs memory: refuse absurd nesting before
    // parsing. (A parser callback could count the levels too, but it makes the parser rescan an array
    // after each of its elements: quadratic in the length of a list.)
    if (NestingDeeperThan(text, kMaxDepth)) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return Parsed::parse(text.begin(), text.end());
    } catch (const Parsed::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

std::string Dump(const Written& value) {
    return value.dump(-1, ' ', false, Written::error_handler_t::replace);
}

double FloatToWrite(float value) {
    if (!std::isfinite(value)) {
        WarnNotFinite();
        return 0;
    }
    char text[64];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = 0;
    std::from_chars(text, end, shortest);
    // The shortest decimal form, once a double, nearly always reads back as the same float; in the rare
    // case where double rounding would move it, the exact value is written instead.
    return float(shortest) == value ? shortest : double(value);
}

double DoubleToWrite(double value) {
    if (std::isfinite(value)) return value;
    WarnNotFinite();
    return 0;
}

}  // namespace engine::json_detail
