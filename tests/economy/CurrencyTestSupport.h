#pragma once
// Shared helpers of the economy tests: readable amounts in failure messages and field checks.

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "economy/IdleCurrency.h"
#include "platform/core/Log.h"

namespace dalvony {

// gtest prints amounts as {Value, Exp} with every digit of the mantissa.
inline void PrintTo(const IdleCurrency& amount, std::ostream* os) {
    *os << "{" << std::setprecision(17) << amount.Value << ", " << amount.Exp << "}";
}

// The exact fields, as Equals compares them.
inline ::testing::AssertionResult SameFields(const IdleCurrency& actual, const IdleCurrency& expected) {
    if (actual.Equals(expected)) return ::testing::AssertionSuccess();
    std::ostringstream text;
    PrintTo(actual, &text);
    text << " instead of ";
    PrintTo(expected, &text);
    return ::testing::AssertionFailure() << text.str();
}

// The same exponent and a mantissa within a relative 1e-12 (for results that are inherently rounded).
inline ::testing::AssertionResult Near(const IdleCurrency& actual, const IdleCurrency& expected) {
    if (actual.Exp == expected.Exp &&
        std::fabs(actual.Value - expected.Value) <= 1e-12 * std::fabs(expected.Value))
        return ::testing::AssertionSuccess();
    std::ostringstream text;
    PrintTo(actual, &text);
    text << " is not close to ";
    PrintTo(expected, &text);
    return ::testing::AssertionFailure() << text.str();
}

// Collects the log lines of a test without echoing them.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetEchoToStderr(false);
        engine::Log::StartCapture();
    }
    ~LogCapture() {
        engine::Log::StopCapture();
        engine::Log::SetEchoToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Has(std::string_view fragment) const { return engine::Log::Captured(fragment); }
};

}  // namespace dalvony
