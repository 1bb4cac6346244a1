// libFuzzer target for the currency's stored text ("<Value>,<Exp>", read from the preference store):
// no input may crash the reader or reach undefined behaviour, and whatever it accepts must write back
// to a text that reads as the same amount.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "economy/CurrencyErrors.h"
#include "economy/IdleCurrency.h"

namespace {

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    dalvony::IdleCurrency amount;
    try {
        amount.SetValueFromString(text);
    } catch (const dalvony::CurrencyFormatError&) {
        return 0;
    }
    dalvony::IdleCurrency again;
    again.SetValueFromString(amount.GetStringForSave());
    if (!SameBits(again.Value, amount.Value) || again.Exp != amount.Exp) __builtin_trap();
    // The texts the game shows are made from stored amounts too.
    amount.ToScientificString();
    amount.Format();
    return 0;
}
