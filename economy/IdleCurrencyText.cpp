// The display form and every text of an amount: the short and long screen texts, the power-of-ten
// form and the stored form of the preferences.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "economy/CurrencyErrors.h"
#include "economy/IdleCurrency.h"
#include "economy/NumberPattern.h"
#include "platform/core/Log.h"

namespace dalvony {

namespace {

// ToScientificString compares what this pattern writes with "10", so it relies on trailing zeros
// being left out; a pattern writing "10.00" would slip past that test.
constexpr NumberPattern kTwoDecimals(2);
constexpr NumberPattern kOneDecimal(1);
constexpr NumberPattern kWhole(0);

// Below this a display mantissa of exponent 0 is written as "0".
constexpr double kSmallestShown = 0.001;

// Short suffixes of 10^3 to 10^12; from 10^15 on they are two letters, "aa" to "fz" (10^480).
constexpr std::array<std::string_view, 4> kShortScales = {"K", "M", "B", "T"};
// The last group whose suffix fits the range: (480 - 15) / 3 = 155, which is 5 * 26 + 25 and gives
// "fz". Raising this limit lets the first letter run on to 'g'.
constexpr int kLastLetterSuffixExp = 480;

constexpr std::array<std::string_view, 4> kLongScales = {"Thousand", "Million", "Billion", "Trillion"};
// The names of 10^15 to 10^240, spelled as the game has always shown them.
constexpr std::array<std::string_view, 76> kLongNames = {"Quadrillion",
                                                         "Quintillion",
                                                         "Sextillion",
                                                         "Septillion",
                                                         "Octillion",
                                                         "Nonillion",
                                                         "Decillion",
                                                         "Undecillion",
                                                         "Duodecillion",
                                                         "Tredecillion",
                                                         "Quattuordecillion",
                                                         "Quindecillion",
                                                         "Sexdecillion",
                                                         "Septendecillion",
                                                         "Octodecillion",
                                                         "Novemdecillion",
                                                         "Vigintillion",
                                                         "Unvigintillion",
                                                         "Duovigintillion",
                                                         "Trevigintillion",
                                                         "Quattuorvigintillion",
                                                         "Quinvigintillion",
                                                         "Sexvigintillion",
                                                         "Septenvigintillion",
                                                         "Octovigintillion",
                                                         "Novemvigintillion",
                                                         "Trigintillion",
                                                         "Untrigintillion",
                                                         "Duotrigintillion",
                                                         "Tretrigintillion",
                                                         "Quattuortrigintillion",
                                                         "Quintrigintillion",
                                                         "Sextrigintillion",
                                                         "Septentrigintillion",
                                                         "Octotrigintillion",
                                                         "Novemtrigintillion",
                                                         "Quadragintillion",
                                                         "Unquadragintillion",
                                                         "Duoquadragintillion",
                                                         "Trequadragintillion",
                                                         "Quattuorquadragintillion",
                                                         "Quinquadragintillion",
                                                         "Sexquadragintillion",
                                                         "Septenquadragintillion",
                                                         "Octaquadragintillion",
                                                         "Novemquadragintillion",
                                                         "Quinragintillion",
                                                         "Unquinquagintillion",
                                                         "Duoquinquagintillion",
                                                         "Trequinquagintillion",
                                                         "Quattuorquinquagintillion",
                                                         "Quinquinquagintillion",
                                                         "Sexquinquagintillion",
                                                         "Septenquinquagintillion",
                                                         "Octoquinquagintillion",
                                                         "Novemquinquagintillion",
                                                         "Sexagintillion",
                                                         "Unsexagintillion",
                                                         "Duosexagintillion",
                                                         "Tresexagintillion",
                                                         "Quattuorsexagintillion",
                                                         "Quinsexagintillion",
                                                         "Sexsexagintillion",
                                                         "Septsexagintillion",
                                                         "Octosexagintillion",
                                                         "Novemsexagintillion",
                                                         "Septuagintillion",
                                                         "Unseptuagintillion",
                                                         "Duoseptuagintillion",
                                                         "Treseptuagintillion",
                                                         "Quattuorseptuagintillion",
                                                         "Quinseptuagintillion",
                                                         "Sexseptuagintillion",
                                                         "Septseptuagintillion",
                                                         "Octoseptuagintillion",
                                                         "Novemseptuagintillion"};
constexpr int kFirstNamedExp = 15;
// Derived from the table so that the range check in ToLongString follows its length: 15 + 3 * 75 =
// 240 for 76 names. Names must stay in steps of 10^3 without gaps, because they are found by
// position.
constexpr int kLastNamedExp = kFirstNamedExp + 3 * (int(kLongNames.size()) - 1);

// Works for int and the 64-bit exponent of ToScientificString. The longest 64-bit value takes 20
// characters with its sign, so the buffer of 24 cannot run out and the error code needs no check.
// std::to_chars writes no terminating null, hence the append up to written.ptr.
template <class Integer>
void AppendInteger(std::string& text, Integer value) {
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, written.ptr);
}

// "+e" and the exponent: 1+e483.
void AppendPowerOfTen(std::string& text, int exp) {
    text += "+e";
    AppendInteger(text, exp);
}

// The pattern ToShortString writes a display mantissa with.
NumberPattern ShortStringPattern(std::string_view format, const IdleCurrency& display) {
    // The order of these tests matters. Amounts below 1 get one decimal whatever the caller asks
    // for, even "twopoint".
    if (display.RealValue() < 1) return kOneDecimal;
    if (format == "twopoint") return kTwoDecimals;
    if (format == "#.#") return kOneDecimal;
    // Reached only by formats other than the two above, so 12.5 keeps its decimal with "#.#" but
    // is written as a whole number with "#.##". It also comes before the parsing, so an unreadable
    // format is not reported for amounts from 1 to below 1000.
    if (display.Exp == 0 && display.RealValue() < 1000) return kWhole;
    if (const auto pattern = NumberPattern::Parse(format)) return *pattern;
    engine::Log::Warning("IdleCurrency: \"" + std::string(format) + "\" is not a number pattern; using #.##");
    return kTwoDecimals;
}

// Expects an amount that has already been through Format, which brings small amounts to exponent
// 0. There is no sign check, so a negative mantissa of exponent 0 passes as well.
bool ShownAsZero(const IdleCurrency& display) {
    return display.Exp == 0 && display.Value < kSmallestShown;
}

// ---- stored form ----

std::string_view TrimmedBlanks(std::string_view text) {
    // Returns a view into the caller's text, valid only as long as that text. Text made of blanks
    // alone gives an empty view, which ParsedPiece then refuses.
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) + 1 - first);
}

// The whole piece read as T (blanks around it and a leading '+' allowed); nothing otherwise.
template <class T>
std::optional<T> ParsedPiece(std::string_view piece) {
    piece = TrimmedBlanks(piece);
    // std::from_chars accepts no leading '+', so one is dropped here. "+-5" keeps its plus and is
    // therefore refused instead of being read as -5; a lone "+" fails too.
    if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-') piece.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Stopping before the end counts as failure, so "12x" is refused, and so is "5.0" when T is
    // int. Numbers outside the range of T arrive here as an error and also give nothing.
    if (error != std::errc{} || end != piece.data() + piece.size() || piece.empty()) return std::nullopt;
    return value;
}

// The shortest digits that read back to `value`, laid out as a general number: fixed for powers of
// ten from -5 to 14, else with an exponent ("1E+15", "1.5E-07").
std::string GeneralNumber(double value) {
    // NaN must be replaced before the clamp, since its comparisons are all false and std::clamp
    // would hand it back. Infinities become the largest finite number, because SetValueFromString
    // refuses a mantissa that is not finite.
    if (std::isnan(value)) value = 0;
    value = std::clamp(value, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, written.ptr);  // "-1.234e-05"
    const std::size_t e = scientific.find('e');
    int exponent = 0;
    // Skips the letter and a plus sign, which std::from_chars would reject, but keeps a minus:
    // "e-05" gives -5 and "e+15" gives 15.
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1),
                    scientific.data() + scientific.size(), exponent);
    std::string_view mantissa = scientific.substr(0, e);
    std::string text;
    if (mantissa.front() == '-') {
        text = "-";
        mantissa.remove_prefix(1);
    }
    // The significant digits without the point, "1.234" becoming "1234"; the branches below put
    // the point back where the exponent wants it.
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits.push_back(c);

    if (exponent < -5 || exponent >= 15) {
        text += digits[0];
        if (digits.size() > 1) text.append(".").append(digits, 1);
        text += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        // Pads the exponent to at least two digits, as in "1.5E-07"; three digits are written as
        // they are.
        if (magnitude < 10) text += '0';
        AppendInteger(text, magnitude);
    } else if (exponent < 0) {
        // The first digit belongs at decimal place -exponent, so one zero fewer goes before it:
        // 1.234e-05 has four zeros and becomes "0.00001234".
        text.append("0.").append(std::size_t(-exponent - 1), '0').append(digits);
    } else {
        // Count of digits before the point. 1.5e+03 has digits "15" and needs 4, so two zeros are
        // added for "1500"; 1.25e+01 has "125" and needs 2, which gives "12.5".
        const std::size_t whole = std::size_t(exponent) + 1;
        if (digits.size() <= whole) {
            text.append(digits).append(whole - digits.size(), '0');
        } else {
            text.append(digits, 0, whole).append(".").append(digits, whole);
        }
    }
    return text;
}

}  // namespace

// Brings an amount to display form: exponent 0 for small amounts, otherwise an exponent that is a
// multiple of 3, from which the text methods pick their suffix or name. For 1.5 and 6 the loop
// gives 150 and 4, the remainder step 1500 and 3, and the last division 1.5 and 6 again.
IdleCurrency IdleCurrency::Format(const IdleCurrency& amount) noexcept {
    double mantissa = amount.Value;
    // Wider than Exp, so that exp + 3 below cannot overflow at the top of the int range.
    std::int64_t exp = amount.Exp;
    // Catches fractions of a thousand too: 0.5 with exponent 3 becomes 500 with exponent 0 and is
    // shown without a suffix.
    if (mantissa < 1 && exp <= 3) return {mantissa * currency_detail::Pow10(exp), 0};
    while (mantissa < 100 && exp > 3) {
        const double next = mantissa * 10;
        // Zero and infinite mantissas stay as they are: the remaining steps only lower the exponent.
        if (next == mantissa) {
            exp = 3;
            break;
        }
        mantissa = next;
        --exp;
    }
    if (exp > 2) {
        // Lowers the exponent to a multiple of 3 and moves the difference into the mantissa: 150
        // with exponent 5 becomes 15000 with exponent 3. The next test then carries a full
        // thousand upwards, giving 15 with exponent 6.
        const int rest = int(exp % 3);
        if (rest != 0) {
            mantissa *= currency_detail::kPowersOfTen[rest];
            exp -= rest;
        }
        if (mantissa >= 1000) return Make(mantissa / 1000, exp + 3);
        return Make(mantissa, exp);
    }
    return {mantissa * currency_detail::Pow10(exp), 0};
}

void IdleCurrency::Format() noexcept {
    *this = Format(*this);
}

// Rescales the amount itself before writing, so Value and Exp may differ after the call although
// the quantity is meant to be the same. The other screen texts do this too; GetStringForSave does
// not.
std::string IdleCurrency::ToShortString(std::string_view format) {
    Format();
    if (ShownAsZero(*this)) return "0";
    std::string text = ShortStringPattern(format, *this).Write(Value);
    if (Exp < 3) return text;
    if (Exp < kFirstNamedExp) {
        // Exponents 3, 6, 9 and 12 map to places 0 to 3 of the table. This relies on Format, since
        // a smaller exponent would give a negative index.
        text += kShortScales[std::size_t(Exp / 3 - 1)];
    } else if (Exp <= kLastLetterSuffixExp + 2) {
        // Counts groups of 10^3 from 10^15 and writes the count with two letters in base 26: 10^15
        // is 0, "aa"; 10^90 is 25, "az"; 10^93 is 26, "ba".
        const int index = (Exp - kFirstNamedExp) / 3;
        text += char('a' + index / 26);
        text += char('a' + index % 26);
    } else {
        AppendPowerOfTen(text, Exp);
    }
    return text;
}

// Unlike ToShortString it takes no format and uses two decimals at any size, so an amount below 1
// can show more digits here. Past the last name it falls back to the power-of-ten form.
std::string IdleCurrency::ToLongString() {
    Format();
    if (ShownAsZero(*this)) return "0";
    std::string text = kTwoDecimals.Write(Value);
    if (Exp < 3) return text;
    if (Exp < kFirstNamedExp) {
        text.append(" ").append(kLongScales[std::size_t(Exp / 3 - 1)]);
    } else if (Exp <= kLastNamedExp) {
        text.append(" ").append(kLongNames[std::size_t((Exp - kFirstNamedExp) / 3)]);
    } else {
        AppendPowerOfTen(text, Exp);
    }
    return text;
}

// Keeps the display mantissa, so the exponent moves in steps of 3: 150 thousand is "150+e3" here
// and "1.5e5" in ToScientificString.
std::string IdleCurrency::ToExponentForm() {
    Format();
    if (ShownAsZero(*this)) return "0";
    std::string text = kTwoDecimals.Write(Value);
    if (Exp > 2) AppendPowerOfTen(text, Exp);
    return text;
}

std::string IdleCurrency::ToScientificString() {
    Format();
    // Small amounts take the short text, so from 1 to below 1000 they appear as whole numbers. The
    // second Format inside that call leaves an exponent of 0 as it is.
    if (Exp < 3) return ToShortString("#.##");
    // The display mantissa is 1…999: move its point behind the first digit.
    // At the top of the exponent range the display mantissa can overflow: it counts as the largest
    // finite number, and the shown exponent, wider than Exp, goes past the range.
    double mantissa = std::isfinite(Value) ? Value : std::numeric_limits<double>::max();
    std::int64_t exp = Exp;
    // 150 with exponent 3 becomes 1.5 with exponent 5. An infinite mantissa would never drop below
    // 10, which is why it was replaced above.
    while (mantissa >= 10) {
        mantissa /= 10;
        ++exp;
    }
    // 9.999 shows as 1e4, not as 10e3.
    if (kTwoDecimals.Write(mantissa) == "10") {
        mantissa /= 10;
        ++exp;
    }
    std::string text = kTwoDecimals.Write(mantissa);
    text += 'e';
    AppendInteger(text, exp);
    return text;
}

// Writes both fields as they stand, without Format, for example "1.5,6". std::to_chars ignores the
// locale, so the mantissa cannot contain a comma that SetValueFromString would take for the
// separator.
std::string IdleCurrency::GetStringForSave() const {
    std::string text = GeneralNumber(Value);
    text += ',';
    AppendInteger(text, Exp);
    return text;
}

// Reads what GetStringForSave writes and also accepts a mantissa alone, whose exponent is then 0.
// The fields are taken over without rescaling.
void IdleCurrency::SetValueFromString(std::string_view text) {
    const std::size_t comma = text.find(',');
    const std::string_view valuePiece = text.substr(0, comma);
    const std::optional<double> value = ParsedPiece<double>(valuePiece);
    // The finite check is needed besides the parsing, because std::from_chars reads "inf" and
    // "nan" as valid doubles.
    if (!value || !std::isfinite(*value))
        throw CurrencyFormatError("stored amount \"" + std::string(text) +
                                  "\": the mantissa is not a number");
    int exp = 0;
    if (comma != std::string_view::npos) {
        const std::string_view rest = text.substr(comma + 1);
        // Anything after a second comma is ignored, so "1.5,6,x" reads as 1.5 and 6. A comma with
        // nothing behind it is an error, not exponent 0.
        const std::optional<int> parsedExp = ParsedPiece<int>(rest.substr(0, rest.find(',')));
        if (!parsedExp)
            throw CurrencyFormatError("stored amount \"" + std::string(text) +
                                      "\": the exponent is not an integer");
        exp = *parsedExp;
    }
    // Assigned only once both pieces have been read, so a thrown CurrencyFormatError leaves the
    // amount as it was.
    Value = *value;
    Exp = exp;
}

}  // namespace dalvony
