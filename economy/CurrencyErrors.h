#pragma once
// The errors IdleCurrency raises. Each failure has its own type so that a caller catches exactly the
// one it expects (a stored balance that is not a number, a conversion out of range) and nothing else.

#include <stdexcept>

namespace dalvony {

// Division by an amount that compares equal to zero.
class CurrencyDivideByZeroError : public std::domain_error {
public:
    using std::domain_error::domain_error;
};

// A conversion to a built-in number type outside that type's range.
class CurrencyOverflowError : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

// The untyped Compare got nothing, or a value that is neither an amount, a bool nor a number.
class CurrencyArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// SetValueFromString got a text whose mantissa is not a number or whose exponent is not an integer.
class CurrencyFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace dalvony
