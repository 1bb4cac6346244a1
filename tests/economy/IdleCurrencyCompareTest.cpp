// Ordering, equality and reading amounts back as built-in numbers.

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "economy/CurrencyErrors.h"
#include "economy/IdleCurrency.h"
#include "tests/economy/CurrencyTestSupport.h"

namespace dalvony {
namespace {

// Checks amounts held as a mantissa and a power-of-ten exponent, where one value can be spelled in
// several ways, so {5, 0} and {0.5, 1} are both 5. The comparison tests start from Compare, then
// hold the operators and the std::any overload to the same order, while Equals and the hash look
// at the fields instead. The conversion tests contrast two answers to an amount that is too large:
// RealValue returns the constant below, and a cast throws CurrencyOverflowError.
constexpr double kLargest = std::numeric_limits<double>::max();

TEST(IdleCurrencyCompare, NumericOrderAcrossForms) {
    struct Case {
        const char* what;
        IdleCurrency left, right;
        int expected;
    };
    IdleCurrency displayed(1234);
    // Rewrites the fields in place, from about {0.1234, 4} to {1.234, 3}, so the table can check
    // that showing an amount does not change its order.
    displayed.Format();
    // Exponents decide the order only between normal forms. {5000, 0} beats {1, 3} because 5000 >
    // 1000, and {1e-10, 5} is 0.00001, below 0.5 despite its exponent. For negatives the sense
    // flips: -5000 is less than -500.
    const std::vector<Case> cases = {
        {"1000 and {1, 3}", IdleCurrency(1000), {1, 3}, 0},
        {"{5, 0} and {0.5, 1}", {5, 0}, {0.5, 1}, 0},
        {"1001 and 1000", IdleCurrency(1001), IdleCurrency(1000), 1},
        {"0 and 1", IdleCurrency(0), IdleCurrency(1), -1},
        {"two zeros of different exponents", {0, 0}, {0, 12}, 0},
        {"an amount and its displayed copy", IdleCurrency(1234), displayed, 0},
        {"exponent decides between normal forms", {0.9, 3}, {0.1, 4}, -1},
        {"mantissa decides at the same exponent", {0.25, 7}, {0.2, 7}, 1},
        {"table value against a balance", {5, 3}, IdleCurrency(5001), -1},
        {"large unnormalised mantissa", {5000, 0}, {1, 3}, 1},
        {"small unnormalised mantissa with a large exponent", {1e-10, 5}, {0.5, 0}, -1},
        {"fraction against zero", IdleCurrency(0.05), IdleCurrency(0), 1},
        {"negative against zero", {-3, 0}, {0, 0}, -1},
        {"larger magnitude is the smaller negative", {-0.5, 4}, {-0.5, 3}, -1},
        {"negatives in other forms", {-5000, 0}, {-1, 3}, -1},
        {"negative against positive", {-0.9, 10}, {0.1, 1}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IdleCurrency::Compare(c.left, c.right), c.expected) << c.what;
        // Swapping the sides must negate the result, which catches a rule that treats left and
        // right differently; a 0 stays 0.
        EXPECT_EQ(IdleCurrency::Compare(c.right, c.left), -c.expected) << c.what << " (mirrored)";
        EXPECT_EQ(c.left.CompareTo(c.right), c.expected) << c.what;
    }
}

TEST(IdleCurrencyCompare, OperatorsFollowCompare) {
    const IdleCurrency price(5, 3);
    const IdleCurrency balance(5000);
    EXPECT_TRUE(balance == price);
    EXPECT_FALSE(balance != price);
    EXPECT_FALSE(balance > price);  // affordability is strictly greater: equal money is not enough
    EXPECT_TRUE(balance >= price);
    EXPECT_TRUE(balance <= price);
    EXPECT_TRUE(IdleCurrency(4999) < price);
    EXPECT_TRUE(balance > 4999);
    // The built-in number stands on the left here, so the operators have to accept one on either
    // side.
    EXPECT_TRUE(0 < balance);
}

TEST(IdleCurrencyCompare, EqualsIsFieldWise) {
    EXPECT_TRUE(IdleCurrency(5, 0) == IdleCurrency(0.5, 1));
    EXPECT_FALSE(IdleCurrency(5, 0).Equals({0.5, 1}));
    EXPECT_TRUE(IdleCurrency(0.5, 1).Equals({0.5, 1}));
    // NaN differs from itself under the built-in ==, so a plain field comparison would fail here.
    EXPECT_TRUE(IdleCurrency(std::nan(""), 1).Equals({std::nan(""), 1}));
    // 0.0 and -0.0 are equal as doubles but differ in the sign bit; a hash taken straight from the
    // bits would tell them apart.
    EXPECT_EQ(IdleCurrency(0.0, 3).GetHashCode(), IdleCurrency(-0.0, 3).GetHashCode());
    EXPECT_EQ(IdleCurrency(0.0, 0).GetHashCode(), 0);
    // With equal mantissas, the exponent alone has to change the hash.
    EXPECT_NE(IdleCurrency(0.5, 1).GetHashCode(), IdleCurrency(0.5, 2).GetHashCode());
}

TEST(IdleCurrencyCompare, UntypedRightSide) {
    const IdleCurrency thousand(1000);
    struct Case {
        const char* what;
        std::any right;
        int expected;
    };
    // The expected sign is that of 1000 against the value in the box: true counts as 1 and gives
    // 1, while 2^40 is about 1.1e12 and gives -1.
    const std::vector<Case> cases = {
        {"boxed amount", std::any(IdleCurrency(1, 3)), 0},
        {"true is one", std::any(true), 1},
        {"int", std::any(1001), -1},
        {"float", std::any(999.5f), 1},
        {"double", std::any(1000.0), 0},
        {"decimal stand-in", std::any(1000.0L), 0},
        {"ulong", std::any(std::uint64_t(1) << 40), -1},
        {"char", std::any(char16_t(65)), 1},
        {"byte", std::any(std::uint8_t(200)), 1},
        {"short", std::any(std::int16_t(-5)), 1},
    };
    for (const Case& c : cases) EXPECT_EQ(IdleCurrency::Compare(thousand, c.right), c.expected) << c.what;

    // An empty box, a text and a pointer have no order against an amount. The text is refused even
    // though it consists of digits, and the pointer even though it points to an amount.
    EXPECT_THROW(IdleCurrency::Compare(thousand, std::any()), CurrencyArgumentError);
    EXPECT_THROW(IdleCurrency::Compare(thousand, std::any(std::string("1000"))), CurrencyArgumentError);
    EXPECT_THROW(IdleCurrency::Compare(thousand, std::any(&thousand)), CurrencyArgumentError);
}

TEST(IdleCurrencyConversion, RealValue) {
    // 0.5e308 is 5e307 and would fit a double, yet the result saturates: the limit is on the
    // exponent, with 307 still computed and 308 not. The next check shows the same for a zero
    // mantissa, so zero is no exception.
    EXPECT_EQ(IdleCurrency(0.5, 308).RealValue(), kLargest);
    EXPECT_EQ(IdleCurrency(0, 400).RealValue(), kLargest);
    EXPECT_DOUBLE_EQ(IdleCurrency(0.1234, 4).RealValue(), 1234);
    EXPECT_DOUBLE_EQ(IdleCurrency(0.5, 307).RealValue(), 5e306);
    EXPECT_DOUBLE_EQ(IdleCurrency(0.5, -2).RealValue(), 0.005);
}

TEST(IdleCurrencyConversion, InRangeValuesAreTruncatedTowardZero) {
    EXPECT_EQ(static_cast<int>(IdleCurrency(0.1234, 4)), 1234);
    // The amount is -1.5; rounding down would give -2.
    EXPECT_EQ(static_cast<int>(IdleCurrency(-0.15, 1)), -1);
    EXPECT_EQ(static_cast<int>(IdleCurrency(5.5, 0)), 5);
    EXPECT_EQ(static_cast<int>(IdleCurrency(0, 400)), 0);  // a zero mantissa needs no range test
    EXPECT_EQ(static_cast<std::uint8_t>(IdleCurrency(255)), 255);
    EXPECT_EQ(static_cast<char16_t>(IdleCurrency(65535)), 65535);
    EXPECT_EQ(static_cast<std::int16_t>(IdleCurrency(-32768, 0)), -32768);
    EXPECT_EQ(static_cast<std::uint16_t>(IdleCurrency(65535)), 65535);
    EXPECT_EQ(static_cast<std::uint32_t>(IdleCurrency(4294967295u)), 4294967295u);
    // -2^63 is the lowest 64-bit signed value and exact as a double, so the lower bound must be
    // inclusive.
    EXPECT_EQ(static_cast<std::int64_t>(IdleCurrency(-0x1p63, 0)), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(static_cast<std::uint64_t>(IdleCurrency(0x1p63, 0)), std::uint64_t(1) << 63);
    EXPECT_EQ(static_cast<float>(IdleCurrency(0.5, 37)), 5e36f);
    EXPECT_EQ(static_cast<double>(IdleCurrency(0.5, 307)), 5e306);
    // The test for true needs no range: 0.5e900 is far beyond a double, but its mantissa is not
    // zero.
    EXPECT_TRUE(static_cast<bool>(IdleCurrency(0.5, 900)));
    EXPECT_FALSE(static_cast<bool>(IdleCurrency(0, 3)));
}

TEST(IdleCurrencyConversion, OutOfRangeRaisesOverflow) {
    // The conversion is passed as a callable so that it runs inside EXPECT_THROW; a converted
    // value passed as an argument would already have thrown.
    const auto overflows = [](auto convert, const char* what) {
        EXPECT_THROW(convert(), CurrencyOverflowError) << what;
    };
    overflows([] { return static_cast<int>(IdleCurrency(0.5, 10)); }, "int above its range");
    // Truncation would give 2147483647, which fits, so the range must be tested before the
    // fraction is dropped.
    overflows([] { return static_cast<int>(IdleCurrency(2147483647.5, 0)); }, "int just above its top");
    overflows([] { return static_cast<int>(IdleCurrency(-0.5, 10)); }, "int below its range");
    overflows([] { return static_cast<std::uint8_t>(IdleCurrency(256)); }, "byte 256");
    overflows([] { return static_cast<std::uint8_t>(IdleCurrency(-1)); }, "byte -1");
    // The same order matters at the bottom: -0.5 truncates to 0 but still counts as below the
    // range.
    overflows([] { return static_cast<std::uint32_t>(IdleCurrency(-0.5, 0)); },
              "uint of a negative fraction");
    overflows([] { return static_cast<std::int16_t>(IdleCurrency(32768)); }, "short 32768");
    // 2^63 and 2^64 are the first values past long and ulong; accepting them would wrap around.
    overflows([] { return static_cast<std::int64_t>(IdleCurrency(0x1p63, 0)); }, "long 2^63");
    overflows([] { return static_cast<std::uint64_t>(IdleCurrency(0x1p64, 0)); }, "ulong 2^64");
    overflows([] { return static_cast<std::uint64_t>(IdleCurrency(0, 400)); },
              "ulong checks even a zero mantissa");
    // 5e37 is below the largest float, about 3.4e38, so it is the exponent that is refused here.
    // The next case has exponent 0 and is refused for its mantissa, so both need a test.
    overflows([] { return static_cast<float>(IdleCurrency(0.5, 38)); }, "float exponent 38");
    overflows([] { return static_cast<float>(IdleCurrency(1e300, 0)); },
              "float of a huge unnormalised mantissa");
    overflows([] { return static_cast<double>(IdleCurrency(0.5, 308)); }, "double exponent 308");
    // Comparisons of NaN with a bound are false, so a check that merely asks whether the value is
    // too large or too small would let it through.
    overflows([] { return static_cast<int>(IdleCurrency(std::nan(""), 0)); }, "int of a NaN mantissa");
}

}  // namespace
}  // namespace dalvony
