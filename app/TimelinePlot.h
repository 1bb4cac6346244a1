#pragma once
// The simulator's plot as an SVG drawing: money and earnings per second on a log scale against game
// time, a marker at each station bought and each player level. Plain SVG text, so that it opens in any
// browser and repeats byte for byte.

#include <iosfwd>
#include <string_view>

#include "app/Timeline.h"

namespace dalvony {

void WriteTimelinePlot(const Timeline& timeline, std::string_view title, std::ostream& out);

}  // namespace dalvony
