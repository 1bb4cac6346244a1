#pragma once
// The "#" number patterns of the amount texts: "#" writes a whole number, "#.#" and "#.##" at most one
// or two decimals. Independent of the process locale: always a point, never a group separator.

#include <optional>
#include <string>
#include <string_view>

namespace dalvony {

class NumberPattern {
public:
    explicit constexpr NumberPattern(int decimals) : decimals_(decimals) {}

    // '#' characters with an optional point followed by more '#': "#", "#.#", "#.##", "##.###".
    // Nothing for any other text.
    static std::optional<NumberPattern> Parse(std::string_view pattern);

    int Decimals() const { return decimals_; }

    // The number rounded to at most Decimals() decimals, halves away from zero; trailing zeros of the
    // fraction and a bare point are dropped and no zero is written before the point (0.5 with "#.#"
    // is ".5"). A number that rounds to nothing at all is "0" rather than an empty text.
    //
    // Rounding works on the number's first 15 significant digits: 1.005 is stored as
    // 1.00499999999999989, and the player expects to see 1.01.
    std::string Write(double number) const;

private:
    int decimals_;
};

}  // namespace dalvony
