#pragma once
// An amount of money, gems, earnings or capacity: `Value` × 10^`Exp`. Amounts grow geometrically with
// station levels, far past what a double or a 64-bit integer can add exactly, so every amount of the
// game is one of these. Arithmetic and comparison are inline and allocate nothing: they run many
// times per frame. Only the text operations build strings.
//
// Forms the fields can hold (every operation accepts all of them):
//   normal   0.1 <= Value < 1, what the number constructors and every arithmetic result give
//   zero     {0, 0}: every arithmetic result that is not positive
//   as given the (value, exp) constructor and SetValueFromString store both fields unchanged ({5, 3})
//   display  what Format() gives: {plain number, 0} below 1000, else a mantissa in [1, 1000) with an
//            exponent that is a multiple of 3; the three text operations leave their receiver so.
//
// Built-in number types: byte, sbyte, short, ushort, char, int, uint, long and ulong are the C++
// integer types (char is char16_t, long and ulong are 64 bits; any other integer type is accepted
// too), float and double are themselves, and decimal, which C++ lacks, is long double: the same
// rule, with the divisions done in extended precision before the mantissa is rounded to a double.
//
// Non-finite numbers: the number constructors and SetValueFromString let none in (a NaN becomes
// zero, an infinity the largest finite double of its sign), and the operations treat a NaN mantissa
// as zero and an infinite one as the largest finite double, so none can loop forever or spread a NaN.
// Exponents that would leave the 32-bit range stop at its ends instead of wrapping around.
//
// Errors (economy/CurrencyErrors.h): CurrencyDivideByZeroError, CurrencyOverflowError,
// CurrencyArgumentError, CurrencyFormatError.

#include <algorithm>
#include <any>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace dalvony {

// A built-in number that arithmetic accepts on either side of an amount.
template <class T>
concept CurrencyNumber = std::is_arithmetic_v<T> && !std::same_as<T, bool>;

struct IdleCurrency;

namespace currency_detail {

inline constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
double Pow10OutsideTable(std::int64_t n) noexcept;
// 10^n; exact for 0 <= n <= 22.
inline double Pow10(std::int64_t n) noexcept {
    return n >= 0 && n <= 22 ? kPowersOfTen[n] : Pow10OutsideTable(n);
}

// The rare cases, out of line so that the common path stays small: mantissas that need more than one
// step to normalise, and operands whose mantissas overflow or underflow a double when combined.
IdleCurrency NormaliseLoop(double mantissa, std::int64_t exp) noexcept;
IdleCurrency SumOutOfRange(const IdleCurrency& a, const IdleCurrency& b) noexcept;
IdleCurrency ProductOutOfRange(double mantissa, std::int64_t exp, const IdleCurrency& a,
                               const IdleCurrency& b) noexcept;
IdleCurrency QuotientOutOfRange(double mantissa, std::int64_t exp, const IdleCurrency& a,
                                const IdleCurrency& b) noexcept;
int CompareOtherForms(const IdleCurrency& left, const IdleCurrency& right) noexcept;
int CompareWithAny(const IdleCurrency& left, const std::any& right);
[[noreturn]] void ThrowDivideByZero();

// Whole amounts below this (about 1.1 trillion) add and subtract as integers; their sum stays exact.
inline constexpr double kExactWholeBelow = 0x1p40;
// How far from an integer the real value of a whole amount may lie: the rounding of its decimal
// mantissa (2501 is held as 0.2501 × 10^4, a few units in the last place away), not a real fraction.
inline constexpr double kWholeTolerance = 0x1p-48;

// The integer an amount stands for when it is a whole amount below kExactWholeBelow, else NaN.
inline double WholeValue(double value, int exp) noexcept {
    if (exp < 0 || exp > 22) return std::numeric_limits<double>::quiet_NaN();
    const double real = value * kPowersOfTen[exp];
    if (!(std::fabs(real) < kExactWholeBelow)) return std::numeric_limits<double>::quiet_NaN();
    const double whole = std::nearbyint(real);
    return std::fabs(real - whole) <= std::fabs(real) * kWholeTolerance
               ? whole
               : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace currency_detail

struct IdleCurrency {
    double Value = 0;
    int Exp = 0;

    // A sum ignores an operand more than this many powers of ten below the other: it is below the
    // precision of a double. A gap of exactly 16 is still added.
    static constexpr int kAddCutOff = 16;

    // ---- construction -------------------------------------------------------------------------

    constexpr IdleCurrency() noexcept = default;
    // Both stored unchanged: the balance tables hold amounts such as {5, 3} or {20, 6}.
    constexpr IdleCurrency(double value, int exp) noexcept : Value(value), Exp(exp) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) constexpr IdleCurrency(I number) noexcept
        : IdleCurrency(FromNumber(number)) {}
    // {1, 0} for true, {0, 0} for false (a template, so that a pointer does not turn into a bool).
    template <std::same_as<bool> B>
    constexpr IdleCurrency(B flag) noexcept : Value(flag ? 1.0 : 0.0) {}
    explicit constexpr IdleCurrency(double number) noexcept : IdleCurrency(FromNumber(number)) {}
    explicit constexpr IdleCurrency(float number) noexcept : IdleCurrency(FromNumber(number)) {}
    explicit constexpr IdleCurrency(long double number) noexcept : IdleCurrency(FromNumber(number)) {}

    // A number of at least 1 is divided by 10 until it is below 1, `Exp` counting the divisions (done as
    // one division by that power of ten below 10^22); any other number (zero, negative, a fraction) is
    // kept as mantissa with exponent 0.
    template <std::integral I>
    requires(!std::same_as<I, bool>) static constexpr IdleCurrency FromNumber(I number) noexcept {
        return FromNumber(static_cast<double>(number));
    }
    // A float is widened first: 1.1f gives {0.1100000023841858, 1}.
    static constexpr IdleCurrency FromNumber(float number) noexcept {
        return FromNumber(static_cast<double>(number));
    }
    template <std::floating_point F>
    requires(!std::same_as<F, float>) static constexpr IdleCurrency FromNumber(F number) noexcept {
        constexpr F infinity = std::numeric_limits<F>::infinity();
        constexpr F largest = std::numeric_limits<double>::max();
        if (number != number) return {};
        if (number == infinity) number = largest;
        if (!(number >= 1)) return {static_cast<double>(std::max(number, -largest)), 0};
        // One division by an exact power of ten where there is one: the mantissa is then the nearest
        // double, and a whole number reads back exactly (ten divisions by 10 may leave 19.999999999999996).
        constexpr int kTableTop = int(std::size(currency_detail::kPowersOfTen)) - 1;
        int exp = 1;
        while (exp <= kTableTop && number >= static_cast<F>(currency_detail::kPowersOfTen[exp])) ++exp;
        if (exp <= kTableTop) {
            const double mantissa =
                static_cast<double>(number / static_cast<F>(currency_detail::kPowersOfTen[exp]));
            return mantissa < 1 ? IdleCurrency{mantissa, exp} : IdleCurrency{mantissa / 10, exp + 1};
        }
        exp = 0;
        while (number >= 1) {
            number /= 10;
            ++exp;
        }
        return {static_cast<double>(number), exp};
    }

    // The double constructor's rule, in place.
    constexpr void ConvertFromDouble(double number) noexcept { *this = FromNumber(number); }

    // In place: a mantissa <= 0 makes the amount zero, anything else is brought into [0.1, 1).
    void Simplify() noexcept { *this = Normalised(Value, Exp); }

    // ---- arithmetic: new amounts, operands unchanged, results normalised and never negative -----

    // Two whole amounts below currency_detail::kExactWholeBelow (gems, prices, counts) are added as
    // integers, so that 2501 - 2500 is exactly 1: the difference of their decimal mantissas is a
    // rounding error that normalising would blow up (0.99999999999989).
    static IdleCurrency Add(const IdleCurrency& a, const IdleCurrency& b) noexcept {
        const double wholeA = currency_detail::WholeValue(a.Value, a.Exp);
        const double wholeB = currency_detail::WholeValue(b.Value, b.Exp);
        if (wholeA == wholeA && wholeB == wholeB) {
            const double sum = wholeA + wholeB;
            return sum > 0 ? FromNumber(sum) : IdleCurrency{};
        }
        const bool aHigher = a.Exp >= b.Exp;
        const IdleCurrency& high = aHigher ? a : b;
        const IdleCurrency& low = aHigher ? b : a;
        const std::int64_t gap = std::int64_t(high.Exp) - low.Exp;
        if (gap > kAddCutOff) return high.Value > 0 ? high : IdleCurrency{};
        const double mantissa =
            (gap == 0 ? low.Value : low.Value / currency_detail::kPowersOfTen[gap]) + high.Value;
        if (!std::isfinite(mantissa)) [[unlikely]]
            return currency_detail::SumOutOfRange(a, b);
        return Normalised(mantissa, high.Exp);
    }
    static IdleCurrency Subtract(const IdleCurrency& a, const IdleCurrency& b) noexcept { return Add(a, -b); }
    static IdleCurrency Multiply(const IdleCurrency& left, const IdleCurrency& right) noexcept {
        const double mantissa = left.Value * right.Value;
        const std::int64_t exp = std::int64_t(left.Exp) + right.Exp;
        // Products of normal forms lie in [0.01, 1).
        if (mantissa >= 0.01 && mantissa < 1) [[likely]]
            return Normalised(mantissa, exp);
        return currency_detail::ProductOutOfRange(mantissa, exp, left, right);
    }
    // Throws CurrencyDivideByZeroError when the divisor compares equal to zero.
    static IdleCurrency Divide(const IdleCurrency& dividend, const IdleCurrency& divisor) {
        if (Compare(divisor, IdleCurrency{}) == 0) currency_detail::ThrowDivideByZero();
        const double mantissa = dividend.Value / divisor.Value;
        const std::int64_t exp = std::int64_t(dividend.Exp) - divisor.Exp;
        // Quotients of normal forms lie in (0.1, 10).
        if (mantissa >= 0.1 && mantissa < 10) [[likely]]
            return Normalised(mantissa, exp);
        return currency_detail::QuotientOutOfRange(mantissa, exp, dividend, divisor);
    }

    // The mantissa's sign flipped, nothing else (not normalised).
    constexpr IdleCurrency operator-() const noexcept { return {-Value, Exp}; }
    constexpr IdleCurrency operator+() const noexcept { return *this; }
    constexpr void Negate() noexcept { Value = -Value; }
    constexpr IdleCurrency ToAbs() const noexcept { return {Value < 0 ? -Value : Value, Exp}; }
    static constexpr IdleCurrency Abs(const IdleCurrency& value) noexcept { return value.ToAbs(); }

    friend IdleCurrency operator+(const IdleCurrency& a, const IdleCurrency& b) noexcept { return Add(a, b); }
    friend IdleCurrency operator-(const IdleCurrency& a, const IdleCurrency& b) noexcept {
        return Subtract(a, b);
    }
    friend IdleCurrency operator*(const IdleCurrency& a, const IdleCurrency& b) noexcept {
        return Multiply(a, b);
    }
    friend IdleCurrency operator/(const IdleCurrency& a, const IdleCurrency& b) { return Divide(a, b); }

    // A number on either side is converted by the construction rule first.
    template <CurrencyNumber N>
    friend IdleCurrency operator+(const IdleCurrency& a, N n) noexcept {
        return Add(a, FromNumber(n));
    }
    template <CurrencyNumber N>
    friend IdleCurrency operator+(N n, const IdleCurrency& a) noexcept {
        return Add(FromNumber(n), a);
    }
    template <CurrencyNumber N>
    friend IdleCurrency operator-(const IdleCurrency& a, N n) noexcept {
        return Subtract(a, FromNumber(n));
    }
    template <CurrencyNumber N>
    friend IdleCurrency operator-(N n, const IdleCurrency& a) noexcept {
        return Subtract(FromNumber(n), a);
    }
    template <CurrencyNumber N>
    friend IdleCurrency operator*(const IdleCurrency& a, N n) noexcept {
        return Multiply(a, FromNumber(n));
    }
    template <CurrencyNumber N>
    friend IdleCurrency operator*(N n, const IdleCurrency& a) noexcept {
        return Multiply(FromNumber(n), a);
    }
    template <CurrencyNumber N>
    friend IdleCurrency operator/(const IdleCurrency& a, N n) {
        return Divide(a, FromNumber(n));
    }
    template <CurrencyNumber N>
    friend IdleCurrency operator/(N n, const IdleCurrency& a) {
        return Divide(FromNumber(n), a);
    }

    template <class T>
    IdleCurrency& operator+=(const T& other) noexcept {
        return *this = *this + other;
    }
    template <class T>
    IdleCurrency& operator-=(const T& other) noexcept {
        return *this = *this - other;
    }
    template <class T>
    IdleCurrency& operator*=(const T& other) noexcept {
        return *this = *this * other;
    }
    template <class T>
    IdleCurrency& operator/=(const T& other) {
        return *this = *this / other;
    }

    // ---- comparison -----------------------------------------------------------------------------

    // -1, 0 or 1: the numeric order of the two amounts, whatever their forms ({5, 0} equals {0.5, 1}).
    // Normal forms and zero are ordered directly; other forms are first brought to display form, so
    // that an amount and its displayed copy compare equal.
    static int Compare(const IdleCurrency& left, const IdleCurrency& right) noexcept {
        if (IsNormalOrZero(left) && IsNormalOrZero(right)) [[likely]] {
            // Zero ranks below every exponent. Branch-free: the farm compares unpredictable amounts.
            constexpr std::int64_t belowEveryExp = std::int64_t(std::numeric_limits<int>::min()) - 1;
            const std::int64_t leftRank = left.Value > 0 ? left.Exp : belowEveryExp;
            const std::int64_t rightRank = right.Value > 0 ? right.Exp : belowEveryExp;
            const int byExp = (leftRank > rightRank) - (leftRank < rightRank);
            const int byValue = (left.Value > right.Value) - (left.Value < right.Value);
            return byExp != 0 ? byExp : byValue;
        }
        return currency_detail::CompareOtherForms(left, right);
    }
    // The right side untyped (std::any): an IdleCurrency, a bool or any built-in number, converted by
    // the construction rules. Throws CurrencyArgumentError for an empty std::any or any other type.
    // A template so that Compare(amount, 5) still picks the typed overload.
    template <std::same_as<std::any> Untyped>
    static int Compare(const IdleCurrency& left, const Untyped& right) {
        return currency_detail::CompareWithAny(left, right);
    }
    int CompareTo(const IdleCurrency& value) const noexcept { return Compare(*this, value); }

    friend bool operator==(const IdleCurrency& a, const IdleCurrency& b) noexcept {
        return Compare(a, b) == 0;
    }
    friend std::weak_ordering operator<=>(const IdleCurrency& a, const IdleCurrency& b) noexcept {
        return Compare(a, b) <=> 0;
    }

    // Field-wise: {5, 0} == {0.5, 1} but !{5, 0}.Equals({0.5, 1}).
    bool Equals(const IdleCurrency& other) const noexcept {
        const bool sameValue = Value == other.Value || (std::isnan(Value) && std::isnan(other.Value));
        return sameValue && Exp == other.Exp;
    }
    // The double hash of Value exclusive-or the integer hash of Exp.
    int GetHashCode() const noexcept;

    // ---- reading the amount as a built-in number ------------------------------------------------

    // The largest finite double when Exp > 307, else 10^Exp × Value; a whole amount below
    // currency_detail::kExactWholeBelow is its integer (29 is 0.29 × 10^2, which multiplies out to
    // 28.999999999999996 and would truncate to 28).
    double RealValue() const noexcept {
        if (Exp > 307) return std::numeric_limits<double>::max();
        const double whole = currency_detail::WholeValue(Value, Exp);
        return whole == whole ? whole : currency_detail::Pow10(Exp) * Value;
    }
    // RealValue truncated toward zero; CurrencyOverflowError outside the type's range. A zero
    // mantissa gives 0 at once (except for uint64_t, which always checks).
    explicit operator bool() const noexcept { return Value != 0; }
    explicit operator std::uint8_t() const;
    explicit operator char16_t() const;
    explicit operator std::int16_t() const;
    explicit operator std::uint16_t() const;
    explicit operator int() const;
    explicit operator std::uint32_t() const;
    explicit operator std::int64_t() const;
    explicit operator std::uint64_t() const;
    // float: Exp < 38; double: Exp < 308.
    explicit operator float() const;
    explicit operator double() const;

    // ---- text -----------------------------------------------------------------------------------

    // Replaces the receiver by its display form (same amount).
    void Format() noexcept;
    static IdleCurrency Format(const IdleCurrency& amount) noexcept;

    // The three texts shown on screen; each first applies Format() to the receiver itself.
    // "1.23K", "20M", "1aa", "1+e483". `format` is "#.##", "#.#" or "twopoint" (the same as "#.##").
    std::string ToShortString(std::string_view format);
    // "1.23 Thousand", "1 Quadrillion", "1+e243".
    std::string ToLongString();
    // "1.23+e3", "999".
    std::string ToExponentForm();
    // Scientific notation with a mantissa from 1 to 9.99: "1.23e3", "4.5e15"; below 1000 as the short
    // form writes it ("999", "0.5").
    std::string ToScientificString();

    // The stored form "<Value>,<Exp>" (0.1234,4), with a point whatever the locale; reads back to the
    // same fields.
    std::string GetStringForSave() const;
    // Reads the stored form: Value from the text before the first ",", Exp from the text after it (0
    // when there is none); further pieces are ignored, nothing is normalised. On a piece that is not a
    // number CurrencyFormatError is thrown and the receiver is left as it was.
    void SetValueFromString(std::string_view text);

    // The mantissa brought into [0.1, 1); zero for a mantissa <= 0 (or NaN). One step covers every
    // sum and product of normal forms; anything further goes through the loop.
    static IdleCurrency Normalised(double mantissa, std::int64_t exp) noexcept {
        if (mantissa >= 0.1 && mantissa < 1) return Make(mantissa, exp);
        if (mantissa >= 1 && mantissa < 10) return Make(mantissa / 10, exp + 1);
        if (mantissa >= 0.01 && mantissa < 0.1) return Make(mantissa * 10, exp - 1);
        return currency_detail::NormaliseLoop(mantissa, exp);
    }

private:
    static constexpr bool IsNormalOrZero(const IdleCurrency& x) noexcept {
        return (x.Value >= 0.1 && x.Value < 1) || (x.Value == 0 && x.Exp == 0);
    }
    static constexpr IdleCurrency Make(double mantissa, std::int64_t exp) noexcept {
        constexpr std::int64_t lowest = std::numeric_limits<int>::min();
        constexpr std::int64_t highest = std::numeric_limits<int>::max();
        return {mantissa, static_cast<int>(std::clamp(exp, lowest, highest))};
    }
};

}  // namespace dalvony
