#pragma once
// Whole-text number parsing for the command line and scripts: the locale plays no part, and anything
// but a number filling the whole text (an optional leading '+' allowed) is refused.

#include <charconv>
#include <string_view>
#include <system_error>

namespace dalvony {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace dalvony
