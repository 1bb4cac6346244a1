#include "economy/IdleCurrency.h"

#include <bit>
#include <optional>
#include <string>
#include <typeinfo>

#include "economy/CurrencyErrors.h"

namespace dalvony {

namespace currency_detail {

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

// The same amount with the mantissa's magnitude in [0.1, 1) and its sign kept (a NaN is zero). Used
// where mantissas must be combined without overflow and where amounts of any form are ordered.
IdleCurrency Scaled(const IdleCurrency& x) noexcept {
    if (std::isnan(x.Value) || x.Value == 0) return {};
    IdleCurrency magnitude = IdleCurrency::Normalised(std::fabs(x.Value), x.Exp);
    if (x.Value < 0) magnitude.Negate();
    return magnitude;
}

// A product or quotient of two non-zero mantissas that left the normal range of a double.
bool LeftDoubleRange(double mantissa, const IdleCurrency& a, const IdleCurrency& b) {
    if (!std::isfinite(mantissa)) return true;
    if (mantissa == 0) return a.Value != 0 && b.Value != 0;
    return std::fabs(mantissa) < std::numeric_limits<double>::min();
}

int Sign(double x) {
    return (x > 0) - (x < 0);
}

// A display form whose exponent tells its order of magnitude: below 1000 at exponent 0, or a mantissa
// in [1, 1000) above that.
bool InDisplayRange(const IdleCurrency& display) {
    const double magnitude = std::fabs(display.Value);
    if (display.Exp == 0) return magnitude < 1000;
    return display.Exp >= 3 && magnitude >= 1 && magnitude < 1000;
}

}  // namespace

double Pow10OutsideTable(std::int64_t n) noexcept {
    return std::pow(10.0, double(n));
}

IdleCurrency NormaliseLoop(double mantissa, std::int64_t exp) noexcept {
    if (!(mantissa > 0)) return {};
    mantissa = std::min(mantissa, kLargest);
    while (mantissa >= 1) {
        mantissa /= 10;
        ++exp;
    }
    while (mantissa < 0.1) {
        mantissa *= 10;
        --exp;
    }
    return IdleCurrency::Normalised(mantissa, exp);
}

IdleCurrency SumOutOfRange(const IdleCurrency& a, const IdleCurrency& b) noexcept {
    return IdleCurrency::Add(Scaled(a), Scaled(b));
}

IdleCurrency ProductOutOfRange(double mantissa, std::int64_t exp, const IdleCurrency& a,
                               const IdleCurrency& b) noexcept {
    if (LeftDoubleRange(mantissa, a, b)) return IdleCurrency::Multiply(Scaled(a), Scaled(b));
    return IdleCurrency::Normalised(mantissa, exp);
}

IdleCurrency QuotientOutOfRange(double mantissa, std::int64_t exp, const IdleCurrency& a,
                                const IdleCurrency& b) noexcept {
    if (LeftDoubleRange(mantissa, a, b)) return IdleCurrency::Divide(Scaled(a), Scaled(b));
    return IdleCurrency::Normalised(mantissa, exp);
}

int CompareOtherForms(const IdleCurrency& left, const IdleCurrency& right) noexcept {
    IdleCurrency a = IdleCurrency::Format(left);
    IdleCurrency b = IdleCurrency::Format(right);
    // Display forms order by sign, exponent and mantissa only when the mantissas are in range; a
    // table value such as {5000, 0} or {1e-10, 5} keeps an outsized mantissa through Format.
    if (!InDisplayRange(a) || !InDisplayRange(b)) {
        a = Scaled(a);
        b = Scaled(b);
    }
    const int sign = Sign(a.Value);
    if (sign != Sign(b.Value)) return sign < Sign(b.Value) ? -1 : 1;
    if (sign == 0) return 0;
    const double magnitudeA = std::fabs(a.Value);
    const double magnitudeB = std::fabs(b.Value);
    const int magnitudeOrder =
        a.Exp != b.Exp ? (a.Exp < b.Exp ? -1 : 1) : (magnitudeA > magnitudeB) - (magnitudeA < magnitudeB);
    // Of two negative amounts the larger magnitude is the smaller amount.
    return sign * magnitudeOrder;
}

namespace {

template <class T>
IdleCurrency AsCurrency(const T& value) {
    if constexpr (std::is_same_v<T, IdleCurrency> || std::is_same_v<T, bool>)
        return IdleCurrency(value);
    else
        return IdleCurrency::FromNumber(value);
}

// The amount held by `value` when it holds one of `Types`.
template <class... Types>
std::optional<IdleCurrency> HeldAmount(const std::any& value) {
    std::optional<IdleCurrency> amount;
    ((value.type() == typeid(Types) ? void(amount = AsCurrency(*std::any_cast<Types>(&value))) : void()),
     ...);
    return amount;
}

}  // namespace

int CompareWithAny(const IdleCurrency& left, const std::any& right) {
    if (!right.has_value()) throw CurrencyArgumentError("Compare: the right side is missing");
    const std::optional<IdleCurrency> amount =
        HeldAmount<IdleCurrency, bool, char, signed char, unsigned char, char8_t, char16_t, char32_t, wchar_t,
                   short, unsigned short, int, unsigned, long, unsigned long, long long, unsigned long long,
                   float, double, long double>(right);
    if (!amount)
        throw CurrencyArgumentError(std::string("Compare: cannot compare an amount with a value of type ") +
                                    right.type().name());
    return IdleCurrency::Compare(left, *amount);
}

void ThrowDivideByZero() {
    throw CurrencyDivideByZeroError("division of an amount by zero");
}

}  // namespace currency_detail

int IdleCurrency::GetHashCode() const noexcept {
    // Zero and negative zero hash alike, as do all NaNs.
    const double hashed = Value == 0          ? 0.0
                          : std::isnan(Value) ? std::numeric_limits<double>::quiet_NaN()
                                              : Value;
    const auto bits = std::bit_cast<std::uint64_t>(hashed);
    const auto valueHash = std::int32_t(std::uint32_t(bits) ^ std::uint32_t(bits >> 32));
    return valueHash ^ Exp;
}

namespace {

// RealValue truncated toward zero when lowest <= RealValue <= highest (or < highest when the top is
// not reachable: 2^63 and 2^64 are the first values past their types).
template <class T>
T Converted(const IdleCurrency& amount, double lowest, double highest, bool topExcluded, const char* type) {
    const double real = amount.RealValue();
    const bool belowTop = topExcluded ? real < highest : real <= highest;
    if (!(real >= lowest && belowTop))
        throw CurrencyOverflowError("amount " + amount.GetStringForSave() + " is outside the range of " +
                                    type);
    return static_cast<T>(real);
}

template <class T>
T ConvertedInteger(const IdleCurrency& amount, const char* type) {
    if (amount.Value == 0) return T{};
    return Converted<T>(amount, double(std::numeric_limits<T>::min()), double(std::numeric_limits<T>::max()),
                        false, type);
}

}  // namespace

IdleCurrency::operator std::uint8_t() const {
    return ConvertedInteger<std::uint8_t>(*this, "byte");
}
IdleCurrency::operator char16_t() const {
    return ConvertedInteger<char16_t>(*this, "char");
}
IdleCurrency::operator std::int16_t() const {
    return ConvertedInteger<std::int16_t>(*this, "short");
}
IdleCurrency::operator std::uint16_t() const {
    return ConvertedInteger<std::uint16_t>(*this, "ushort");
}
IdleCurrency::operator int() const {
    return ConvertedInteger<int>(*this, "int");
}
IdleCurrency::operator std::uint32_t() const {
    return ConvertedInteger<std::uint32_t>(*this, "uint");
}

IdleCurrency::operator std::int64_t() const {
    if (Value == 0) return 0;
    return Converted<std::int64_t>(*this, -0x1p63, 0x1p63, true, "long");
}

IdleCurrency::operator std::uint64_t() const {
    return Converted<std::uint64_t>(*this, 0, 0x1p64, true, "ulong");
}

IdleCurrency::operator float() const {
    if (Value == 0) return 0;
    if (Exp >= 38)
        throw CurrencyOverflowError("amount " + GetStringForSave() + " is outside the range of float");
    // A large unnormalised mantissa can still pass the exponent test; it must not become a float.
    const double largestFloat = std::numeric_limits<float>::max();
    return Converted<float>(*this, -largestFloat, largestFloat, false, "float");
}

IdleCurrency::operator double() const {
    if (Value == 0) return 0;
    if (Exp >= 308)
        throw CurrencyOverflowError("amount " + GetStringForSave() + " is outside the range of double");
    return RealValue();
}

}  // namespace dalvony
