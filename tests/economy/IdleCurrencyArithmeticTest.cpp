// Construction, normalisation and arithmetic of amounts.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "economy/CurrencyErrors.h"
#include "economy/IdleCurrency.h"
#include "tests/economy/CurrencyTestSupport.h"

namespace dalvony {
namespace {

// About 1.797e308. Infinite inputs are expected to collapse to this value, so that no mantissa is
// left infinite.
constexpr double kLargest = std::numeric_limits<double>::max();

// One row of a comparison table. Both amounts are computed while the table is being built, so an
// expression that throws ends the test before any row is compared. Throwing cases therefore have a
// test of their own.
struct Case {
    const char* what;
    IdleCurrency actual;
    IdleCurrency expected;
};

// Expected amounts are written in their exact stored form: {0.5, 4} and {5, 3} are the same sum of
// money but not the same fields. EXPECT rather than ASSERT lets the rows after a mismatch still be
// reported.
void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_TRUE(SameFields(c.actual, c.expected)) << c.what;
}

// A number of 1 or more is divided by ten until it falls below 1, and the divisions are counted:
// 1000 takes four and becomes {0.1, 4}, 7 takes one. Smaller and negative numbers are never
// scaled, so 0.05 stays {0.05, 0}. A bool skips the division, which is why true is {1, 0} while
// 1.0 is {0.1, 1}. The two-argument form stores its fields untouched.
TEST(IdleCurrencyConstruction, NumbersFollowTheDivideByTenRule) {
    ExpectAll({
        {"int 1000", IdleCurrency(1000), {0.1, 4}},
        {"int 7", IdleCurrency(7), {0.7, 1}},
        {"int 1234", IdleCurrency(1234), {0.1234, 4}},
        {"int 0", IdleCurrency(0), {0, 0}},
        {"int -3 kept as it is", IdleCurrency(-3), {-3, 0}},
        {"true", IdleCurrency(true), {1, 0}},
        {"false", IdleCurrency(false), {0, 0}},
        {"byte 255", IdleCurrency(std::uint8_t(255)), {0.255, 3}},
        {"char 'A'", IdleCurrency(char16_t(65)), {0.65, 2}},
        {"ulong max", IdleCurrency(std::numeric_limits<std::uint64_t>::max()),
         IdleCurrency::FromNumber(1.8446744073709552e19)},
        {"double 1000", IdleCurrency(1000.0), {0.1, 4}},
        {"double 1 is normalised", IdleCurrency(1.0), {0.1, 1}},
        {"fraction kept", IdleCurrency(0.05), {0.05, 0}},
        {"negative double kept", IdleCurrency(-2.5), {-2.5, 0}},
        {"float is widened before dividing", IdleCurrency(1.1f), {0.1100000023841858, 1}},
        {"float 1.25", IdleCurrency(1.25f), {0.125, 1}},
        {"float 1.2", IdleCurrency(1.2f), {0.12000000476837158, 1}},
        {"decimal stand-in", IdleCurrency(1234.0L), {0.1234, 4}},
        {"(value, exp) unchanged", IdleCurrency(5, 3), {5, 3}},
        {"(value, exp) unchanged", IdleCurrency(20, 6), {20, 6}},
    });
}

// The long double case must be clamped as it is narrowed to double, where -1e400 would otherwise
// become minus infinity.
TEST(IdleCurrencyConstruction, NonFiniteNumbersCannotEnterAnAmount) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    ExpectAll({
        {"NaN is zero", IdleCurrency(nan), {0, 0}},
        {"infinity is the largest double", IdleCurrency(inf), IdleCurrency(kLargest)},
        {"minus infinity", IdleCurrency(-inf), {-kLargest, 0}},
        {"long double below the double range", IdleCurrency(-1e400L), {-kLargest, 0}},
    });
    // 1.797e308 needs 309 divisions by ten to drop below 1, giving about 0.18 with exponent 309.
    EXPECT_EQ(IdleCurrency(kLargest).Exp, 309);
    const IdleCurrency fromLongDouble(std::numeric_limits<long double>::infinity());
    EXPECT_TRUE(Near(fromLongDouble, IdleCurrency(kLargest))) << fromLongDouble.Value;
}

// Conversion in place replaces both fields, so nothing of the earlier {5, 3} may show in the
// result.
TEST(IdleCurrencyConstruction, InPlaceConversionAndSimplify) {
    IdleCurrency amount(5, 3);
    amount.ConvertFromDouble(250.0);
    EXPECT_TRUE(SameFields(amount, {0.25, 3}));

    // Takes its amount by value, so each row simplifies a copy. Unlike construction from a number,
    // Simplify also scales small mantissas up (0.001 becomes 0.1 after two steps, exponent -2) and
    // turns negatives into zero.
    const auto simplified = [](IdleCurrency a) {
        a.Simplify();
        return a;
    };
    ExpectAll({
        {"large mantissa", simplified({5, 3}), {0.5, 4}},
        {"small mantissa", simplified({0.001, 0}), {0.1, -2}},
        {"already normal", simplified({0.5, 7}), {0.5, 7}},
        {"negative becomes zero", simplified({-1, 5}), {0, 0}},
        {"zero mantissa drops its exponent", simplified({0, 9}), {0, 0}},
        {"NaN becomes zero", simplified({std::nan(""), 2}), {0, 0}},
        {"infinite mantissa stops at the largest double", simplified({HUGE_VAL, 0}), IdleCurrency(kLargest)},
    });
}

// Beyond a gap of 16 exponents the larger operand is returned as it stands, without normalising.
// At a gap of exactly 16 the smaller one can still matter: 0.9 / 10^16 is 9e-17, more than half
// the spacing of doubles at 0.5, so the last bit of the mantissa changes.
TEST(IdleCurrencyArithmetic, AdditionAndItsCutOff) {
    ExpectAll({
        {"gap 17 ignores the smaller", IdleCurrency(0.5, 20) + IdleCurrency(0.9, 3), {0.5, 20}},
        {"gap 17, mirrored", IdleCurrency(0.9, 3) + IdleCurrency(0.5, 20), {0.5, 20}},
        {"ignored operand keeps the larger one as it is", IdleCurrency(5, 30) + 1, {5, 30}},
        {"unnormalised operands give a normalised sum", IdleCurrency(5, 3) + 1, {0.5001, 4}},
        {"same exponent with a carry", IdleCurrency(0.5, 3) + IdleCurrency(0.5, 3), {0.1, 4}},
        {"zero plus an amount far above it", IdleCurrency() + IdleCurrency(0.5, 40), {0.5, 40}},
        {"100 - 250 is zero", IdleCurrency(100) - IdleCurrency(250), {0, 0}},
        {"5 - 10^30 is zero", IdleCurrency(5) - IdleCurrency(0.1, 31), {0, 0}},
        {"250 - 100", IdleCurrency(250) - IdleCurrency(100), {0.15, 3}},
        {"x - x", IdleCurrency(1234) - IdleCurrency(1234), {0, 0}},
        {"a negative larger operand ignoring the other is still zero", IdleCurrency(-5, 30) + 1, {0, 0}},
    });
    // A gap of exactly 16 is still added.
    EXPECT_FALSE((IdleCurrency(0.5, 20) + IdleCurrency(0.9, 4)).Equals({0.5, 20}));
}

// Whole amounts, gems and prices above all, add and subtract exactly (the result is the amount built
// from the whole number) up to about 1.1 trillion, also when read from their stored text; above that,
// and for fractions, the sum is the decimal mantissas' as before.
TEST(IdleCurrencyArithmetic, WholeAmountsAddAndSubtractExactly) {
    struct Whole {
        const char* stored;  // the first operand as a save holds it
        double other;        // added, or subtracted when negative
        double expected;
    };
    // Taking mantissas from each other would not do here: in 0.2501 - 0.25 the rounding error of
    // 0.2501 moves up into the visible digits once the small difference is scaled back to 0.1.
    const Whole cases[] = {
        {"0.2501,4", -2500, 1},  // 2,501 gems buy the 2,500-gem pack
        {"0.51,2", -50, 1},      // one more gem than the cheapest pack
        {"0.3,4", -2500, 500},
        {"0.1201,4", -1200, 1},
        {"0.25,4", 1, 2501},           // a sum comes back to the constructed amount
        {"5,3", 1, 5001},              // a table value, not normalised
        {"0.1234567,7", -1234566, 1},  // money in whole units shares the rule
        {"0.999999999999,12", -999999999998, 1},
        {"0.17,2", -17, 0},   // nothing left
        {"0.1,3", -2500, 0},  // never below zero
        {"0,0", 10, 10},      // a video's 10 gems on an empty balance
        {"0.39,2", -10, 29},  // 0.29 × 100 multiplies out to 28.999999999999996
    };
    for (const Whole& c : cases) {
        SCOPED_TRACE(c.stored);
        IdleCurrency balance;
        balance.SetValueFromString(c.stored);
        // The sign in the table only chooses between plus and minus; the operand itself is always
        // positive.
        const IdleCurrency other = IdleCurrency(std::fabs(c.other));
        const IdleCurrency result = c.other < 0 ? balance - other : balance + other;
        EXPECT_TRUE(SameFields(result, IdleCurrency(c.expected)));
        EXPECT_EQ(result.RealValue(), c.expected);
        // Saving and reading back must give the same fields, or a balance would drift with each
        // save.
        IdleCurrency reread;
        reread.SetValueFromString(result.GetStringForSave());
        EXPECT_TRUE(SameFields(reread, result)) << result.GetStringForSave();
    }
    // Beyond the exact range and for fractions: close, as the mantissas allow.
    EXPECT_TRUE(Near(IdleCurrency(2e15) - IdleCurrency(1e15), IdleCurrency(1e15)));
    // 2.5 is not whole, so the mantissas are subtracted: 0.25 - 0.1 at exponent 1, which may be
    // off in the last digit.
    EXPECT_TRUE(Near(IdleCurrency(2.5) - IdleCurrency(1), IdleCurrency(1.5)));
    EXPECT_TRUE(Near(IdleCurrency(0.75) + IdleCurrency(2500), IdleCurrency(2500.75)));
}

// Mantissas are multiplied or divided, exponents added or subtracted, and the result normalised:
// {0.2, 1} times {0.3, 1} is 0.06 at exponent 2, hence {0.6, 1}. A negative result becomes zero.
TEST(IdleCurrencyArithmetic, MultiplicationAndDivision) {
    ExpectAll({
        {"3 x {0.5, 2}", 3 * IdleCurrency(0.5, 2), {0.15, 3}},
        {"product below 0.1 is scaled up", IdleCurrency(0.2, 1) * IdleCurrency(0.3, 1), {0.6, 1}},
        {"zero times anything", IdleCurrency() * IdleCurrency(0.7, 50), {0, 0}},
        {"times a negative number", IdleCurrency(0.7, 5) * -2, {0, 0}},
        {"by a float factor", IdleCurrency(5, 0) * 1.1f, IdleCurrency::Normalised(5 * 0.1100000023841858, 1)},
        {"1000 / 8", IdleCurrency(1000) / 8, {0.125, 3}},
        {"8 / 1000", 8 / IdleCurrency(1000), {0.8, -2}},
        {"negative divisor", IdleCurrency(1000) / IdleCurrency(-2, 0), {0, 0}},
    });
    // The subnormal mantissa has only a few significant bits left.
    const IdleCurrency bySubnormal = IdleCurrency(1) / IdleCurrency(1e-320, 0);
    // The plain quotient 0.1 / 1e-320 is 1e319, past the largest double. Exponent 321 can only
    // come out if that overflow is avoided.
    EXPECT_EQ(bySubnormal.Exp, 321);
    EXPECT_NEAR(bySubnormal.Value, 0.1, 1e-5);
}

// Only the mantissa decides: {0, 7} is as much a zero as {0, 0}, and NaN counts as zero too. A
// negative divisor does not throw but gives zero.
TEST(IdleCurrencyArithmetic, DivisionByAnythingEqualToZeroThrows) {
    EXPECT_THROW(IdleCurrency(1000) / IdleCurrency(), CurrencyDivideByZeroError);
    EXPECT_THROW(IdleCurrency(1000) / IdleCurrency(0, 7), CurrencyDivideByZeroError);
    EXPECT_THROW(IdleCurrency(1000) / 0, CurrencyDivideByZeroError);
    EXPECT_THROW(IdleCurrency::Divide(IdleCurrency(1), IdleCurrency(std::nan(""), 0)),
                 CurrencyDivideByZeroError);
}

TEST(IdleCurrencyArithmetic, NumbersOnEitherSideAndCompoundAssignment) {
    ExpectAll({
        {"int + amount", 5 + IdleCurrency(0.5, 1), {0.1, 2}},
        {"amount - float", IdleCurrency(0.5, 1) - 2.5f, {0.25, 1}},
        {"int - amount", 10 - IdleCurrency(0.5, 1), {0.5, 1}},
        {"long operand", IdleCurrency(0.5, 1) * std::int64_t(10000000000), {0.5, 11}},
        {"static Add", IdleCurrency::Add(1, 4), {0.5, 1}},
        {"static Subtract", IdleCurrency::Subtract(5, 2), {0.3, 1}},
        {"static Multiply", IdleCurrency::Multiply(3, 2), {0.6, 1}},
        {"static Divide", IdleCurrency::Divide(6, 3), {0.2, 1}},
    });
    // In plain numbers: 5000, 5001, 5000, 10000, 2500.
    IdleCurrency balance(5, 3);
    balance += 1;
    balance -= IdleCurrency(0.1, 1);
    balance *= 2;
    balance /= 4;
    EXPECT_TRUE(Near(balance, {0.25, 4}));
}

// Sign changes leave the exponent alone and do not normalise, so {-5, 3} becomes {5, 3}. Negate
// works in place and so comes last, after the checks that need the positive amount.
TEST(IdleCurrencyArithmetic, SignOperations) {
    IdleCurrency amount(0.5, 3);
    EXPECT_TRUE(SameFields(-amount, {-0.5, 3}));
    EXPECT_TRUE(SameFields(+amount, amount));
    EXPECT_TRUE(SameFields(IdleCurrency(-5, 3).ToAbs(), {5, 3}));
    EXPECT_TRUE(SameFields(IdleCurrency::Abs({-0.5, 3}), {0.5, 3}));
    amount.Negate();
    EXPECT_TRUE(SameFields(amount, {-0.5, 3}));
}

TEST(IdleCurrencyArithmetic, ExtremeMantissasAndExponentsStayInRange) {
    // Rescaling such mantissas takes hundreds of steps, so these are close rather than exact.
    EXPECT_TRUE(Near(IdleCurrency(1e200, 0) * IdleCurrency(1e200, 0), {0.1, 401}));
    // The mantissas alone would underflow to 0 here, and in the neighbouring cases overflow to
    // infinity, although the true results are well within the exponent's reach.
    EXPECT_TRUE(Near(IdleCurrency(1e-200, 0) * IdleCurrency(1e-200, 0), {0.1, -399}));
    EXPECT_TRUE(Near(IdleCurrency(kLargest, 0) + IdleCurrency(kLargest, 0), {0.17976931348623157 * 2, 309}));
    EXPECT_TRUE(Near(IdleCurrency(1e300, 0) / IdleCurrency(1e-300, 0), {0.1, 601}));

    // Sums and differences of these exponents do not fit an int, so they have to be formed in a
    // wider type and then clamped. Clamping changes the exponent only; the mantissa stays
    // normalised.
    const int top = INT_MAX;
    ExpectAll({
        {"exponent stops at the top", IdleCurrency(0.5, top) * IdleCurrency(0.5, top), {0.25, top}},
        {"exponent stops at the bottom", IdleCurrency(0.5, INT_MIN) / IdleCurrency(0.5, top), {0.1, INT_MIN}},
        {"gap across the whole exponent range",
         IdleCurrency(0.5, top) + IdleCurrency(0.5, INT_MIN),
         {0.5, top}},
        {"NaN mantissa counts as zero", IdleCurrency(std::nan(""), 3) + IdleCurrency(0.5, 3), {0.5, 3}},
    });
}

// ---- the algorithm exactly as stated, loops and all, against the inline fast paths ----

IdleCurrency ReferenceNormalise(double m, long long e) {
    // Written as a negated test so that NaN is caught along with zero and negatives. The mantissa
    // must be finite, since dividing infinity by ten never brings it below 1.
    if (!(m > 0)) return {};
    while (m >= 1) m /= 10, ++e;
    while (m < 0.1) m *= 10, --e;
    return {m, int(e)};
}

// The integer a whole amount below 2^40 stands for (within 2^-48 of its real value), else NaN.
double ReferenceWhole(const IdleCurrency& x) {
    // 10^22 is the largest power of ten a double holds exactly, so the scaling below adds no error
    // of its own from the power.
    if (x.Exp < 0 || x.Exp > 22) return std::nan("");
    const double real = x.Value * std::pow(10.0, x.Exp);
    const double whole = std::round(real);
    // The tolerance absorbs mantissa rounding: {0.29, 2} gives 28.999999999999996, off by about
    // 4e-15 where about 1e-13 is allowed, and counts as 29. Zero and negative whole amounts
    // qualify too.
    return std::fabs(real) < 0x1p40 && std::fabs(real - whole) <= std::fabs(real) * 0x1p-48 ? whole
                                                                                            : std::nan("");
}

IdleCurrency ReferenceAdd(const IdleCurrency& a, const IdleCurrency& b) {
    // This has to come before the mantissa branches, which would round. Both operands must be
    // whole; their sum stays below 2^41 in size and is exact in a double.
    const double wholeA = ReferenceWhole(a), wholeB = ReferenceWhole(b);
    if (!std::isnan(wholeA) && !std::isnan(wholeB))
        return wholeA + wholeB > 0 ? IdleCurrency::FromNumber(wholeA + wholeB) : IdleCurrency{};
    if (a.Exp == b.Exp) return ReferenceNormalise(a.Value + b.Value, a.Exp);
    if (a.Exp > b.Exp) {
        if (a.Exp - b.Exp > 16) return a.Value > 0 ? a : IdleCurrency{};
        // The smaller operand is brought to the larger exponent: for 0.75 + 2500, 0.75 / 10^4 +
        // 0.25 = 0.250075 at exponent 4. The comparison is bit for bit, so regrouping this
        // arithmetic could break it.
        return ReferenceNormalise(b.Value / std::pow(10.0, a.Exp - b.Exp) + a.Value, a.Exp);
    }
    if (b.Exp - a.Exp > 16) return b.Value > 0 ? b : IdleCurrency{};
    return ReferenceNormalise(a.Value / std::pow(10.0, b.Exp - a.Exp) + b.Value, b.Exp);
}

IdleCurrency ReferenceMultiply(const IdleCurrency& l, const IdleCurrency& r) {
    // Widened before adding, so that the sum of two int exponents cannot overflow.
    return ReferenceNormalise(l.Value * r.Value, (long long)l.Exp + r.Exp);
}

// The caller must leave out a zero divisor: the infinite quotient would keep ReferenceNormalise
// looping.
IdleCurrency ReferenceDivide(const IdleCurrency& l, const IdleCurrency& r) {
    return ReferenceNormalise(l.Value / r.Value, (long long)l.Exp - r.Exp);
}

// Amounts in every form the game holds: normal, unnormalised table values, fractions, zero, negative.
IdleCurrency RandomAmount(std::mt19937_64& random) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> exp(-20, 40);
    switch (random() % 6) {
        case 0:
            // Braced initialisers are evaluated left to right, so the mantissa is drawn before the
            // exponent on every compiler.
            return {0.1 + 0.9 * unit(random), exp(random)};
        case 1:
            return {std::floor(1 + 999 * unit(random)), exp(random)};
        case 2:
            return {unit(random) * 0.1, 0};
        case 3:
            return {};
        case 4:
            return {-(0.1 + 0.9 * unit(random)), exp(random)};
        default:
            // Whole amounts below a million, which send many pairs through the exact whole-number
            // branch.
            return IdleCurrency::FromNumber(std::floor(unit(random) * 1e6));
    }
}

TEST(IdleCurrencyArithmetic, MatchesTheStepByStepAlgorithmBitForBit) {
    // The fixed seed repeats the same engine output on each run, so the index in a failure message
    // leads back to the same pair.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 20000; ++i) {
        const IdleCurrency a = RandomAmount(random);
        const IdleCurrency b = RandomAmount(random);
        ASSERT_TRUE(SameFields(a + b, ReferenceAdd(a, b))) << "add " << i;
        // Subtraction has no reference of its own: it must equal adding the negated operand,
        // including the cut at zero.
        ASSERT_TRUE(SameFields(a - b, ReferenceAdd(a, -b))) << "subtract " << i;
        ASSERT_TRUE(SameFields(a * b, ReferenceMultiply(a, b))) << "multiply " << i;
        // A zero divisor throws, as tested above. Negative divisors stay in and must give zero.
        if (b.Value != 0) {
            ASSERT_TRUE(SameFields(a / b, ReferenceDivide(a, b))) << "divide " << i;
        }
    }
}

}  // namespace
}  // namespace dalvony
