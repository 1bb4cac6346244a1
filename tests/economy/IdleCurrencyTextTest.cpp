// The display form, the screen texts and the stored text of amounts.

#include <gtest/gtest.h>

#include <climits>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "economy/CurrencyErrors.h"
#include "economy/IdleCurrency.h"
#include "economy/NumberPattern.h"
#include "tests/economy/CurrencyTestSupport.h"

namespace dalvony {
namespace {

// 10^n as a normal form.
IdleCurrency PowerOfTen(int n) {
    // The exponent is one higher than n because the mantissa is 0.1: PowerOfTen(12) is {0.1, 13}.
    return {0.1, n + 1};
}

TEST(IdleCurrencyFormat, DisplayForm) {
    struct Case {
        const char* what;
        IdleCurrency amount;
        IdleCurrency expected;
    };
    // The display exponent is 0 below 1000 and otherwise a multiple of three from 3 up, so {0.15,
    // 7} becomes {1.5, 6} and {5, 2} becomes {500, 0}. From INT_MAX, lowering the exponent by one
    // per round would take over two billion rounds, hence the two cases that must end early.
    const std::vector<Case> cases = {
        {"7", IdleCurrency(7), {7, 0}},
        {"999", IdleCurrency(999), {999, 0}},
        {"1000", IdleCurrency(1000), {1, 3}},
        {"1.5 x 10^6", {0.15, 7}, {1.5, 6}},
        {"10^15", {0.1, 16}, {1, 15}},
        {"{5, 3} stays", {5, 3}, {5, 3}},
        {"{20, 6} stays", {20, 6}, {20, 6}},
        {"{5, 2} is a plain number", {5, 2}, {500, 0}},
        {"a fraction", {0.5, 0}, {0.5, 0}},
        {"zero mantissa with a huge exponent ends at once", {0, INT_MAX}, {0, 3}},
        {"negative mantissa with a huge exponent ends at once", {-0.5, INT_MAX}, {-HUGE_VAL, 3}},
    };
    for (const Case& c : cases) EXPECT_TRUE(SameFields(IdleCurrency::Format(c.amount), c.expected)) << c.what;
    // 12345 {0.12345, 5}: two multiplications by ten.
    EXPECT_TRUE(Near(IdleCurrency::Format(IdleCurrency(12345)), {12.345, 3}));

    // The static Format returns its result and is given a const amount above; the member changes
    // the object itself.
    IdleCurrency inPlace(1000);
    inPlace.Format();
    EXPECT_TRUE(SameFields(inPlace, {1, 3}));
}

struct TextCase {
    IdleCurrency amount;
    const char* expected;
};

TEST(IdleCurrencyText, ShortStringWithTwoDecimals) {
    // From 10^15 the suffix is a pair of letters that moves on with each factor of 1000. A first
    // letter covers 26 steps, or 78 powers of ten: aa is 15, az is 15 + 25 * 3 = 90, ba is 93. The
    // pairs end with fz at 480, and 10^483 falls back to the exponent form.
    const std::vector<TextCase> cases = {
        {IdleCurrency(0), "0"},
        {IdleCurrency(7), "7"},
        {IdleCurrency(999), "999"},
        {IdleCurrency(1000), "1K"},
        {IdleCurrency(1234), "1.23K"},
        {IdleCurrency(12345), "12.35K"},
        {IdleCurrency(999999), "1000K"},  // the mantissa rounds up, the suffix does not carry
        {{0.15, 7}, "1.5M"},
        {{0.25, 10}, "2.5B"},
        {PowerOfTen(12), "1T"},
        {PowerOfTen(15), "1aa"},
        {{0.42, 18}, "420aa"},
        {PowerOfTen(18), "1ab"},
        {{1, 90}, "1az"},
        {{1, 93}, "1ba"},
        {{1, 168}, "1bz"},
        {{1, 171}, "1ca"},
        {{1, 249}, "1da"},
        {{1, 327}, "1ea"},
        {{1, 405}, "1fa"},
        {{1, 480}, "1fz"},
        {PowerOfTen(483), "1+e483"},
        {{0.5, 0}, ".5"},  // below 1 the pattern is #.#
        {{0.04, 0}, "0"},  // rounds to nothing: shown as 0, not as an empty text
        {{0.0009, 0}, "0"},
        {{7.5, 0}, "8"},  // below 1000 a "#.##" pattern writes a whole number
        {{5, 3}, "5K"},
        {{20, 6}, "20M"},
    };
    // The loop variable is a copy because the text methods rewrite the amount they are called on,
    // and the table is const.
    for (TextCase c : cases) EXPECT_EQ(c.amount.ToShortString("#.##"), c.expected) << c.expected;
}

TEST(IdleCurrencyText, ShortStringPatterns) {
    struct Case {
        IdleCurrency amount;
        const char* format;
        const char* expected;
    };
    // The decimals below 1000 depend on the pattern: 7.5 is written 8 with "#.##" but stays 7.5
    // with "#.#" and "twopoint".
    const std::vector<Case> cases = {
        {IdleCurrency(1234), "#.#", "1.2K"},
        {IdleCurrency(1250), "#.#", "1.3K"},  // halves away from zero
        {{7.5, 0}, "#.#", "7.5"},
        {{7.5, 0}, "twopoint", "7.5"},  // a synonym of #.## that keeps its decimals below 1000
        {{1.005, 3}, "twopoint", "1.01K"},
        {{7.25, 0}, "#", "7"},
        {{1.23456, 3}, "#.###", "1.235K"},
    };
    for (Case c : cases)
        EXPECT_EQ(c.amount.ToShortString(c.format), c.expected) << c.format << " " << c.expected;

    // The capture has to exist before the call that logs. An unknown pattern is reported and the
    // text then comes out as with "#.##", so a bad pattern neither throws nor empties the display.
    LogCapture log;
    EXPECT_EQ(IdleCurrency(1234).ToShortString("not a pattern"), "1.23K");
    EXPECT_TRUE(log.Has("\"not a pattern\" is not a number pattern"));
}

TEST(IdleCurrencyText, LongString) {
    // The names stop at 10^240, well before the letter pairs of the short form do, and 10^243 is
    // written with its exponent. A fraction below 1000 keeps its decimals here, unlike
    // ToShortString with "#.##".
    const std::vector<TextCase> cases = {
        {IdleCurrency(0), "0"},
        {IdleCurrency(999), "999"},
        {{7.5, 0}, "7.5"},
        {IdleCurrency(1234), "1.23 Thousand"},
        {{0.15, 7}, "1.5 Million"},
        {{0.25, 10}, "2.5 Billion"},
        {PowerOfTen(12), "1 Trillion"},
        {PowerOfTen(15), "1 Quadrillion"},
        {PowerOfTen(147), "1 Octaquadragintillion"},
        {PowerOfTen(153), "1 Quinragintillion"},
        {PowerOfTen(204), "1 Septsexagintillion"},
        {PowerOfTen(234), "1 Septseptuagintillion"},
        {PowerOfTen(240), "1 Novemseptuagintillion"},
        {PowerOfTen(243), "1+e243"},
    };
    for (TextCase c : cases) EXPECT_EQ(c.amount.ToLongString(), c.expected) << c.expected;
}

TEST(IdleCurrencyText, ExponentForm) {
    // The exponent is that of the display form, hence a multiple of three, and amounts below 1000
    // show none.
    const std::vector<TextCase> cases = {
        {IdleCurrency(0), "0"}, {IdleCurrency(999), "999"},  {IdleCurrency(1234), "1.23+e3"},
        {{0.15, 7}, "1.5+e6"},  {PowerOfTen(483), "1+e483"},
    };
    for (TextCase c : cases) EXPECT_EQ(c.amount.ToExponentForm(), c.expected) << c.expected;
}

TEST(IdleCurrencyText, ScientificForm) {
    const std::vector<TextCase> cases = {
        {IdleCurrency(0), "0"},
        {IdleCurrency(999), "999"},
        {IdleCurrency(1234), "1.23e3"},
        {IdleCurrency(12345), "1.23e4"},
        {IdleCurrency(123456), "1.23e5"},
        {{0.15, 7}, "1.5e6"},
        {{1.23, 15}, "1.23e15"},
        // Rounding up to ten carries into the exponent.
        {IdleCurrency(9999), "1e4"},
        {IdleCurrency(999999), "1e6"},
        {PowerOfTen(483), "1e483"},
        // A stored text may hold the largest exponent: the display mantissa may overflow, and the shown
        // exponent goes past the range.
        {{999, INT_MAX}, "9.99e2147483647"},
        {{1e308, INT_MAX}, "1.8e2147483955"},
    };
    for (TextCase c : cases) EXPECT_EQ(c.amount.ToScientificString(), c.expected) << c.expected;
}

TEST(IdleCurrencyText, TextsLeaveTheReceiverInDisplayForm) {
    IdleCurrency stored(0.1234, 4);
    EXPECT_EQ(stored.ToShortString("#.##"), "1.23K");
    EXPECT_TRUE(Near(stored, {1.234, 3}));
    // The save text copies the fields as they now stand, so showing an amount first changes its
    // stored text from "0.1234,4" to "1.234,3". The value is the same, which the next check
    // confirms.
    EXPECT_EQ(stored.GetStringForSave(), "1.234,3");
    EXPECT_TRUE(stored == IdleCurrency(1234));

    IdleCurrency forLong(0.15, 7);
    forLong.ToLongString();
    EXPECT_TRUE(SameFields(forLong, {1.5, 6}));
    IdleCurrency forExponent(0.15, 7);
    forExponent.ToExponentForm();
    EXPECT_TRUE(SameFields(forExponent, {1.5, 6}));
}

TEST(NumberPatternTest, Rounding) {
    struct Case {
        double number;
        int decimals;
        const char* expected;
    };
    // The doubles nearest to 1.005 and 2.675 lie slightly below them, so rounding the exact binary
    // value would give 1 and 2.67; the expected texts round the decimal digits, halves away from
    // zero. A leading zero and trailing zeros are dropped, and a number that rounds to nothing is
    // "0" without a sign.
    const std::vector<Case> cases = {
        {0.5, 1, ".5"},
        {1.005, 2, "1.01"},
        {2.675, 2, "2.68"},
        {0.125, 2, ".13"},
        {12.3, 2, "12.3"},
        {9.996, 2, "10"},
        {999.999, 2, "1000"},
        {0.04, 1, "0"},
        {-1.234, 2, "-1.23"},
        {-0.001, 2, "0"},
        {1e20, 2, "100000000000000000000"},
        {5, 0, "5"},
        {0.5, 0, "1"},
        {0.0, 2, "0"},
    };
    for (Case c : cases) EXPECT_EQ(NumberPattern(c.decimals).Write(c.number), c.expected) << c.number;

    // The decimals are the marks after the point. Parse gives a result that tests as false for
    // what it refuses, so it must be checked before it is used.
    EXPECT_EQ(NumberPattern::Parse("#.##")->Decimals(), 2);
    EXPECT_EQ(NumberPattern::Parse("#")->Decimals(), 0);
    EXPECT_FALSE(NumberPattern::Parse("0.00"));
    EXPECT_FALSE(NumberPattern::Parse(".##"));
    EXPECT_FALSE(NumberPattern::Parse(""));
}

TEST(IdleCurrencyStoredForm, Writing) {
    // The fields are written without normalising: {5, 3} gives "5,3". Very small and very large
    // mantissas switch to an E with a sign and at least two digits, as in 1E-07.
    const std::vector<TextCase> cases = {
        {{0.1234, 4}, "0.1234,4"},
        {{5, 3}, "5,3"},
        {{10, 0}, "10,0"},
        {{0, 0}, "0,0"},
        {{0.5001, 4}, "0.5001,4"},
        {{1e-7, 2}, "1E-07,2"},
        {{1.5e20, -3}, "1.5E+20,-3"},
        {{-0.25, 3}, "-0.25,3"},
        {{123456789012345, 0}, "123456789012345,0"},
    };
    for (TextCase c : cases) EXPECT_EQ(c.amount.GetStringForSave(), c.expected) << c.expected;
}

TEST(IdleCurrencyStoredForm, Reading) {
    // Here the text is the input and the amount the result. A missing exponent reads as 0, a third
    // part is ignored, and spaces and a plus sign are accepted.
    const std::vector<TextCase> cases = {
        {{0.1234, 4}, "0.1234,4"}, {{7, 0}, "7"},         {{5, 3}, "5,3,9"},
        {{1e-7, 2}, "1E-07,2"},    {{0.5, -3}, "0.5,-3"}, {{2.5, 1}, " 2.5 , +1 "},
        {{0.25, 0}, ".25"},        {{-3, 0}, "-3,0"},
    };
    for (TextCase c : cases) {
        IdleCurrency read;
        read.SetValueFromString(c.expected);
        EXPECT_TRUE(SameFields(read, c.amount)) << c.expected;
    }
}

TEST(IdleCurrencyStoredForm, TextThatIsNotANumberLeavesTheReceiverAsItWas) {
    // The exponent must be a whole number that fits an int, and the mantissa a finite decimal, so
    // nan, inf, hexadecimal and 1e999 are refused. "5" alone is readable, but a comma with nothing
    // after it is not.
    for (const char* text : {"", "abc", "abc,3", "5,x", "5,3.5", "5,99999999999", "nan,1", "inf,0", "1e999,0",
                             "0x10,1", "5;3", "+,1", "5,"}) {
        // The starting value matches none of the texts, so a partial write would show: in "5,x"
        // the 5 is readable and must not be kept once the exponent fails.
        IdleCurrency amount(0.5, 7);
        EXPECT_THROW(amount.SetValueFromString(text), CurrencyFormatError) << text;
        EXPECT_TRUE(SameFields(amount, {0.5, 7})) << text;
    }
}

TEST(IdleCurrencyStoredForm, EveryMantissaReadsBackUnchanged) {
    // The fixed seed makes a failing amount come up again on the next run.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> exp(INT_MIN, INT_MAX);
    // Hard cases for text: 0.1 + 0.2 needs 17 significant digits, 5e-324 is the smallest positive
    // double and 1.7976931348623157e308 the largest.
    std::vector<IdleCurrency> amounts = {
        {0.1 + 0.2, 1}, {1.0 / 3, 5}, {-0.0, 0}, {5e-324, 0}, {1.7976931348623157e308, 0}};
    // The mantissa is a random fraction scaled by 2^-100 to 2^99, and the exponent spans the whole
    // int range.
    for (int i = 0; i < 2000; ++i)
        amounts.push_back({std::ldexp(unit(random), int(random() % 200) - 100), exp(random)});
    for (const IdleCurrency& amount : amounts) {
        IdleCurrency read;
        read.SetValueFromString(amount.GetStringForSave());
        ASSERT_TRUE(SameFields(read, amount)) << amount.GetStringForSave();
    }
}

// A group separator and a decimal comma in the global locale must not reach any text of an amount.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character holds the value 3, a group size, not the digit '3'. With the other two
    // overrides a stream would write 1234567.5 as 1.234.567,5.
    std::string do_grouping() const override { return "\3"; }
};

TEST(IdleCurrencyStoredForm, TextsIgnoreTheProcessLocale) {
    // The new locale takes ownership of the facet, so nothing here deletes it.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    IdleCurrency amount(0.1234, 4);
    const std::string stored = amount.GetStringForSave();
    const std::string shown = amount.ToShortString("#.##");
    IdleCurrency read;
    read.SetValueFromString("0.1234,4");
    // The results are collected first and checked after the old locale is back, so the checks and
    // their messages do not run under the changed one.
    std::locale::global(previous);
    EXPECT_EQ(stored, "0.1234,4");
    EXPECT_EQ(shown, "1.23K");
    EXPECT_TRUE(SameFields(read, {0.1234, 4}));
}

}  // namespace
}  // namespace dalvony
