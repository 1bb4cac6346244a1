/*
 * Draws a timeline as one SVG document, written straight to a stream. ScaleOf first derives a
 * single Scale from the rows, and the axes, markers and curves all place themselves through it,
 * which keeps them aligned. SVG paints in document order, so the order of the calls decides what
 * lies on top. Unlock and level milestones are drawn; money milestones are not, since the money
 * curve shows them.
 */
#include "app/TimelinePlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

namespace dalvony {
namespace {

constexpr double kWidth = 1100, kHeight = 640;
// The top margin is the largest because it holds the title, the legend and the level marks with
// their labels.
constexpr double kLeft = 80, kRight = 30, kTop = 90, kBottom = 60;
// Level labels closer than this (pixels) to the last one drawn are left out; their marks stay.
constexpr double kLevelLabelGap = 30;
// The area inside the margins: 1100 - 80 - 30 = 990 wide and 640 - 90 - 60 = 490 high.
constexpr double kPlotWidth = kWidth - kLeft - kRight, kPlotHeight = kHeight - kTop - kBottom;
constexpr const char* kMoneyColour = "#1f77b4";
constexpr const char* kEarningsColour = "#e67e22";
constexpr const char* kUnlockColour = "#2ca02c";
constexpr const char* kLevelColour = "#8e44ad";

// One decimal is enough for pixel positions and keeps the text short: 123.456 becomes "123.5".
std::string Fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// 10^power as a player reads it: 1, 10, 100, 1K … 100T, then 1e15 ….
std::string PowerOfTen(int power) {
    static const char* suffixes[] = {"", "K", "M", "B", "T"};
    // Must come before the division and remainder below: a negative remainder cast to size_t would
    // ask for an enormous string.
    if (power < 0) return "1e" + std::to_string(power);
    if (power / 3 >= int(std::size(suffixes))) return "1e" + std::to_string(power);
    // The remainder gives the zeros and the quotient the suffix: power 5 has 5 % 3 = 2 and 5 / 3 =
    // 1, so "100" and "K".
    std::string digits = "1" + std::string(std::size_t(power % 3), '0');
    return digits + suffixes[power / 3];
}

// Maps game time and amounts to pixels. Both mappings divide, so seconds must be above 0 and
// highPower above lowPower; the defaults and ScaleOf keep to that.
struct Scale {
    double seconds = 60;
    int lowPower = 0, highPower = 1;
    double X(double s) const { return kLeft + kPlotWidth * s / seconds; }
    // Values below 1 (nothing, or a few coins) sit on the bottom line.
    double Y(double value) const {
        // SVG's y grows downwards, hence the 1 minus. With powers 0 to 6, a value of 1000 lies
        // halfway: 90 + 490 * (1 - 3 / 6) = 335.
        const double power = value > 1 ? std::log10(value) : 0;
        return kTop + kPlotHeight * (1 - (power - lowPower) / double(highPower - lowPower));
    }
};

Scale ScaleOf(const Timeline& timeline) {
    Scale scale;
    // Starting at 10 makes highPower at least 1, even with no rows or no income.
    double most = 10;
    for (const TimelineRow& row : timeline.Rows()) most = std::max({most, row.money, row.earningsPerSecond});
    // Takes the last row as the latest, so rows must have been added in time order. The floor of
    // one minute avoids a zero-length axis.
    if (!timeline.Rows().empty()) scale.seconds = std::max(60.0, timeline.Rows().back().minute * 60.0);
    // Rounds up to a whole power so that the top grid line is at or above the highest value: 2.5
    // million has a logarithm near 6.4 and gives 7.
    scale.highPower = int(std::ceil(std::log10(most)));
    return scale;
}

void Axes(const Scale& scale, std::ostream& out) {
    out << "<g font-size=\"13\" fill=\"#444\">\n";
    for (int p = scale.lowPower; p <= scale.highPower; ++p) {
        const std::string y = Fixed(scale.Y(std::pow(10.0, p)));
        out << "<line x1=\"" << kLeft << "\" y1=\"" << y << "\" x2=\"" << kLeft + kPlotWidth << "\" y2=\""
            << y << "\" stroke=\"#e3e3e3\"/>\n<text x=\"" << kLeft - 8 << "\" y=\"" << y
            << "\" text-anchor=\"end\" dominant-baseline=\"middle\">" << PowerOfTen(p) << "</text>\n";
    }
    // An hour tick each hour, or ten-minute ticks on a short run.
    const double hours = scale.seconds / 3600;
    // Long runs widen the step to keep the labels apart: 30 hours gives ceil(30 / 12) = 3, a tick
    // every three hours.
    const double step = hours >= 2 ? 3600 * std::ceil(hours / 12) : 600;
    // The small tolerance keeps the tick at the right edge when the sum is slightly off.
    for (double s = 0; s <= scale.seconds + 1e-6; s += step) {
        const std::string x = Fixed(scale.X(s));
        // Dropping the last three characters removes the seconds: "1:30:00" is shown as "1:30".
        out << "<line x1=\"" << x << "\" y1=\"" << kTop << "\" x2=\"" << x << "\" y2=\"" << kTop + kPlotHeight
            << "\" stroke=\"#eeeeee\"/>\n<text x=\"" << x << "\" y=\"" << kTop + kPlotHeight + 20
            << "\" text-anchor=\"middle\">" << GameTime(s).substr(0, GameTime(s).size() - 3) << "</text>\n";
    }
    out << "<rect x=\"" << kLeft << "\" y=\"" << kTop << "\" width=\"" << kPlotWidth << "\" height=\""
        << kPlotHeight << "\" fill=\"none\" stroke=\"#888\"/>\n<text x=\"" << kLeft + kPlotWidth / 2
        << "\" y=\"" << kHeight - 14 << "\" text-anchor=\"middle\">game time (h:mm)</text>\n</g>\n";
}

// The member pointer selects which column of the rows is drawn. With no rows the point list is
// empty and no line appears.
void Line(const Timeline& timeline, const Scale& scale, double TimelineRow::*value, const char* colour,
          std::ostream& out) {
    out << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\" points=\"";
    for (const TimelineRow& row : timeline.Rows())
        out << Fixed(scale.X(row.minute * 60.0)) << ',' << Fixed(scale.Y(row.*value)) << ' ';
    out << "\"/>\n";
}

// Stations bought: a dashed line across the plot with the station's name; levels: a tick on the top.
void Markers(const Timeline& timeline, const Scale& scale, std::ostream& out) {
    int unlockRow = 0;
    // Starts far enough left that the first level always gets its label.
    double lastLevelLabel = -kLevelLabelGap;
    out << "<g font-size=\"11\">\n";
    for (const Milestone& m : timeline.Milestones()) {
        const std::string x = Fixed(scale.X(m.seconds));
        if (m.kind == Milestone::Kind::Unlock) {
            // Labels cycle through four heights, y = 572, 558, 544 and 530, so stations bought
            // close together do not print over each other.
            const double labelY = kTop + kPlotHeight - 8 - 14 * (unlockRow++ % 4);
            out << "<line x1=\"" << x << "\" y1=\"" << kTop << "\" x2=\"" << x << "\" y2=\""
                << kTop + kPlotHeight << "\" stroke=\"" << kUnlockColour
                << "\" stroke-dasharray=\"5 4\"/>\n<text x=\"" << x << "\" y=\"" << Fixed(labelY)
                << "\" dx=\"3\" fill=\"" << kUnlockColour << "\">" << m.name << "</text>\n";
        } else if (m.kind == Milestone::Kind::Level) {
            // A triangle standing on its tip, which touches the plot's top edge at the moment of
            // the level.
            out << "<path d=\"M" << x << ' ' << kTop << " l-5 -10 h10 z\" fill=\"" << kLevelColour
                << "\"/>\n";
            // The gap is measured from the last label drawn, not the last mark: with marks at x =
            // 100, 120 and 135, the second loses its label and the third keeps it.
            if (scale.X(m.seconds) - lastLevelLabel < kLevelLabelGap) continue;
            lastLevelLabel = scale.X(m.seconds);
            // Keeps what follows the first space, so "level 7" is labelled "7".
            out << "<text x=\"" << x << "\" y=\"" << kTop - 13 << "\" text-anchor=\"middle\" fill=\""
                << kLevelColour << "\">" << m.name.substr(m.name.find(' ') + 1) << "</text>\n";
        }
    }
    out << "</g>\n";
}

void Legend(std::string_view title, std::ostream& out) {
    out << "<g font-size=\"13\">\n<text x=\"" << kLeft << "\" y=\"24\" font-size=\"16\" font-weight=\"bold\">"
        << title << "</text>\n";
    const struct {
        const char* colour;
        const char* text;
        bool dashed;
    } entries[] = {{kMoneyColour, "money", false},
                   {kEarningsColour, "earnings per second", false},
                   {kUnlockColour, "station bought", true},
                   {kLevelColour, "player level (top)", false}};
    double x = kLeft;
    for (const auto& e : entries) {
        out << "<line x1=\"" << x << "\" y1=\"46\" x2=\"" << x + 24 << "\" y2=\"46\" stroke=\"" << e.colour
            << "\" stroke-width=\"3\"" << (e.dashed ? " stroke-dasharray=\"5 4\"" : "") << "/>\n<text x=\""
            << x + 30 << "\" y=\"51\">" << e.text << "</text>\n";
        // The text's real width is not known here, so 7.5 pixels a character is an estimate:
        // "money" advances x by 48 + 37.5 = 85.5.
        x += 48 + 7.5 * double(std::string_view(e.text).size());
    }
    out << "</g>\n";
}

}  // namespace

void WriteTimelinePlot(const Timeline& timeline, std::string_view title, std::ostream& out) {
    const Scale scale = ScaleOf(timeline);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
        << "\" viewBox=\"0 0 " << kWidth << ' ' << kHeight << "\" font-family=\"DejaVu Sans, sans-serif\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    Axes(scale, out);
    Markers(timeline, scale, out);
    // The curves come after the grid and the markers so that they stay visible where they cross.
    Line(timeline, scale, &TimelineRow::money, kMoneyColour, out);
    Line(timeline, scale, &TimelineRow::earningsPerSecond, kEarningsColour, out);
    Legend(title, out);
    out << "</svg>\n";
}

}  // namespace dalvony
