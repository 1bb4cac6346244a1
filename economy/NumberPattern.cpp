/*
 * Turns '#' patterns into a number of decimals and writes numbers with at most that many. The work
 * is done on text rather than in floating point: the magnitude's leading digits are cut and
 * rounded as a string, then leading zeros go, the point is placed and trailing zeros are dropped.
 * With two decimals, 1.005 gives the digits 100500000000000, which are cut to 100, rounded to 101
 * and written as 1.01.
 */
#include "economy/NumberPattern.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace dalvony {

namespace {

constexpr int kSignificantDigits = 15;

// The first 15 significant digits of a finite, non-negative number and the power of ten of the first.
struct LeadingDigits {
    std::string digits;
    int exponent = 0;
};

LeadingDigits FirstSignificantDigits(double magnitude) {
    // The longest text is 21 characters, as in 1.79769313486232e+308, so the conversion always
    // fits.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                       std::chars_format::scientific, kSignificantDigits - 1);
    // "d.dddddddddddddde+XX"
    const std::string_view text(buffer, written.ptr);
    const std::size_t e = text.find('e');
    LeadingDigits result;
    result.digits.reserve(kSignificantDigits);
    for (char c : text.substr(0, e))
        if (c != '.') result.digits.push_back(c);
    std::string_view exponent = text.substr(e + 1);
    if (exponent.front() == '+') exponent.remove_prefix(1);
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), result.exponent);
    return result;
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Reached when every digit was 9 (999 becomes 1000) or the string was empty, which becomes 1.
    digits.insert(digits.begin(), '1');
}

// The number × 10^decimals rounded half up to a whole number, as decimal digits (possibly "").
std::string ScaledAndRounded(const LeadingDigits& leading, int decimals) {
    // The digits stand for digits × 10^shift once the number is scaled by 10^decimals.
    const int shift = leading.exponent - (kSignificantDigits - 1) + decimals;
    if (shift >= 0) return leading.digits + std::string(std::size_t(shift), '0');
    const int dropped = -shift;
    // With exactly 15 dropped, nothing is kept but the first digit still decides: 0.5 under "#"
    // gives 1. With more dropped, as for 0.05, the value is below a half.
    if (dropped > kSignificantDigits) return {};
    const std::size_t kept = std::size_t(kSignificantDigits - dropped);
    std::string whole = leading.digits.substr(0, kept);
    if (leading.digits[kept] >= '5') Increment(whole);
    return whole;
}

}  // namespace

std::optional<NumberPattern> NumberPattern::Parse(std::string_view pattern) {
    const std::size_t point = pattern.find('.');
    const std::string_view whole = pattern.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
    const auto allHashes = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c == '#'; });
    };
    // A second point ends up in the fraction and fails there. "#." passes with zero decimals, ".#"
    // does not.
    if (whole.empty() || !allHashes(whole) || !allHashes(fraction)) return std::nullopt;
    return NumberPattern(int(fraction.size()));
}

std::string NumberPattern::Write(double number) const {
    if (std::isnan(number)) number = 0;
    // Infinity is written as the largest finite double, because the digit extraction needs a real
    // exponent.
    const double magnitude = std::min(std::fabs(number), std::numeric_limits<double>::max());

    std::string digits = ScaledAndRounded(FirstSignificantDigits(magnitude), decimals_);
    // For all zeros the search returns npos, and the minimum turns that into erasing the whole
    // string.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) return "0";

    // 0.05 under "#.##" arrives as 5 and is padded to 05, which leaves no whole digits and gives
    // .05.
    if (digits.size() <= std::size_t(decimals_))
        digits.insert(0, std::size_t(decimals_) - digits.size(), '0');
    const std::size_t wholeDigits = digits.size() - std::size_t(decimals_);
    std::string text = number < 0 ? "-" : "";
    text.append(digits, 0, wholeDigits);
    const std::size_t lastFractionDigit = digits.find_last_not_of('0');
    if (lastFractionDigit != std::string::npos && lastFractionDigit >= wholeDigits) {
        text.push_back('.');
        text.append(digits, wholeDigits, lastFractionDigit + 1 - wholeDigits);
    }
    return text;
}

}  // namespace dalvony
