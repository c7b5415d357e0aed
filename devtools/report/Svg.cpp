/*
 * Builds charts as strings of inline SVG on a fixed canvas. LineChart and BarChart each start with
 * Open (frame, title, legend), add YAxis, which also fills in the scale, then draw their data and
 * close the element. The ranges are passed in instead of being taken from the chart, so several
 * charts can share one scale; LargestY, SmallestY and XRange measure a chart for that purpose.
 * Numbers are formatted through C and Readable so that the text does not depend on the locale.
 */
#include "devtools/report/Svg.hpp"

#include <algorithm>
#include <cmath>

#include "devtools/report/MatchRow.hpp"

namespace svg {

namespace {

constexpr double kWidth = 560, kHeight = 300;
constexpr double kLeft = 64, kRight = 16, kTop = 44, kBottom = 46;
// What the margins leave for the data: 480 by 210 units.
constexpr double kPlotW = kWidth - kLeft - kRight, kPlotH = kHeight - kTop - kBottom;

// A coordinate with one decimal: enough on a 560-unit canvas, and the same text on every
// machine.
std::string C(double v) {
    return NumberText(std::round(v * 10) / 10);
}

// 1, 2 or 5 times a power of ten, at least `v`.
double RoundUp(double v) {
    if (!(v > 0)) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(v)));
    for (const double step : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (step * power >= v * (1 - 1e-9)) return step * power;
    return 10 * power;
}

// About five round steps from a round value at most `bottom` to one at least `top`.
std::vector<double> Ticks(double bottom, double top) {
    // From 0 to 23 the raw step 4.6 becomes 5. The loop may run almost one step past `top`, so the
    // ticks are 0 to 25 and cover 23; with a top of exactly 25 they end there too. The floor of
    // 1e-9 keeps the step above zero when both ends are equal.
    const double step = RoundUp(std::max(top - bottom, 1e-9) / 5);
    std::vector<double> ticks;
    for (double t = std::floor(bottom / step) * step; t <= top + step * 0.999; t += step)
        ticks.push_back(t);
    return ticks;
}

// Where a value goes on the plot's height between the axis' bottom and top.
struct YScale {
    double bottom = 0, top = 1;
    // SVG counts y downwards, hence the subtraction: on a scale of 0 to 50, 25 lands at 44 + 210 -
    // 105 = 149. Values off the scale are drawn at its edge. `top` must be greater than `bottom`,
    // which YAxis sees to.
    double At(double y) const {
        const double clamped = std::clamp(y, bottom, top);
        return kTop + kPlotH - (clamped - bottom) / (top - bottom) * kPlotH;
    }
};

// `text` is escaped here, so callers pass it raw. `extra` goes into the tag as it stands and has
// to begin with a space.
std::string Text(double x, double y, const std::string& text, const char* anchor = "middle",
                 const char* extra = "") {
    return "<text x=\"" + C(x) + "\" y=\"" + C(y) + "\" text-anchor=\"" + anchor + "\"" + extra +
           ">" + Escape(text) + "</text>";
}

// Leaves the svg element open; the chart that calls it appends the closing tag.
std::string Open(const Chart& chart) {
    std::string s = "<svg viewBox=\"0 0 " + C(kWidth) + " " +
                    C(kHeight) + "\" width=\"" + C(kWidth) + "\" height=\"" + C(kHeight) +
                    "\" role=\"img\" font-family=\"sans-serif\" font-size=\"11\">";
    s += "<title>" + Escape(chart.title) + "</title>";
    s += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>";
    s += Text(kLeft, 16, chart.title, "start", " font-size=\"13\" font-weight=\"bold\"");
    // The legend, one swatch per series, in a row under the title.
    double x = kLeft;
    for (const Series& series : chart.series) {
        s += "<rect x=\"" + C(x) + "\" y=\"24\" width=\"10\" height=\"10\" fill=\"" +
             series.colour + "\"/>";
        s += Text(x + 14, 33, series.name, "start");
        // Text cannot be measured here, so its width is estimated at 6.5 units a character: a name
        // of 10 moves the next swatch on by 24 + 65 = 89.
        x += 24 + 6.5 * static_cast<double>(series.name.size());
    }
    return s;
}

// The y axis with its grid and labels, and the scale it drew.
std::string YAxis(const Chart& chart, std::pair<double, double> yRange, YScale& scale) {
    const double bottom = chart.fromZero ? 0 : yRange.first;
    const std::vector<double> ticks =
        Ticks(bottom, chart.percent ? std::min(yRange.second, 1.0) : yRange.second);
    scale.bottom = ticks.front();
    // A chart whose values are all 0 gets the single tick 0. Its top is then set to 1, as At and
    // BarChart divide by the height of the scale.
    scale.top = ticks.back() > ticks.front() ? ticks.back() : ticks.front() + 1;
    std::string s;
    for (const double t : ticks) {
        const double y = scale.At(t);
        s += "<line x1=\"" + C(kLeft) + "\" x2=\"" + C(kLeft + kPlotW) + "\" y1=\"" + C(y) +
             "\" y2=\"" + C(y) + "\" stroke=\"#dddddd\"/>";
        s += Text(kLeft - 6, y + 4, chart.percent ? Readable(t * 100, 0) + " %" : Readable(t, 2),
                  "end");
    }
    s += "<line x1=\"" + C(kLeft) + "\" x2=\"" + C(kLeft) + "\" y1=\"" + C(kTop) + "\" y2=\"" +
         C(kTop + kPlotH) + "\" stroke=\"#555555\"/>";
    s += "<line x1=\"" + C(kLeft) + "\" x2=\"" + C(kLeft + kPlotW) + "\" y1=\"" +
         C(kTop + kPlotH) + "\" y2=\"" + C(kTop + kPlotH) + "\" stroke=\"#555555\"/>";
    s += Text(14, kTop + kPlotH / 2, chart.yLabel, "middle",
              (" transform=\"rotate(-90 14 " + C(kTop + kPlotH / 2) + ")\"").c_str());
    s += Text(kLeft + kPlotW / 2, kHeight - 8, chart.xLabel);
    return s;
}

// Category names may hold a line break for the axis; in a tooltip they go on one line.
std::string Oneline(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

// Works for element text and for attributes in double quotes; a single quote passes unchanged.
// Each character is replaced once, so the & of an entity just written is not escaped again.
std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Readable(double value, int decimals) {
    // Whole numbers of hundredths and so on, written out by hand: the same text in every
    // locale and C++ library. Past what those hold, the shortest form.
    const long long scale = decimals <= 0 ? 1 : decimals == 1 ? 10 : decimals == 2 ? 100 : 1000;
    if (!std::isfinite(value) || std::fabs(value) * static_cast<double>(scale) > 1e15)
        return NumberText(value);
    const long long n = std::llround(value * static_cast<double>(scale));
    const long long whole = (n < 0 ? -n : n) / scale, part = (n < 0 ? -n : n) % scale;
    std::string s = (n < 0 ? "-" : "") + std::to_string(whole);
    if (scale > 1) {
        // Adding the scale keeps leading zeros: for 3.05 the part is 5, 100 + 5 is "105", and
        // without its first digit "05".
        std::string digits = std::to_string(scale + part).substr(1);
        s += "." + digits;
    }
    // Only digits after a point are trimmed: 2.50 becomes 2.5 and 2.00 becomes 2, while 100 keeps
    // its zeros.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

// For stacked charts this is the tallest sum of a category, with missing points skipped and
// negative ones taken as 0, just as BarChart draws them. The result is never below 0.
double LargestY(const Chart& chart) {
    double top = 0;
    if (chart.stacked) {
        for (std::size_t c = 0; c < chart.categories.size(); ++c) {
            double sum = 0;
            for (const Series& s : chart.series)
                if (c < s.points.size()) sum += std::max(0.0, s.points[c].second);
            top = std::max(top, sum);
        }
        return top;
    }
    for (const Series& s : chart.series)
        for (const auto& [x, y] : s.points) top = std::max(top, y);
    return top;
}

// Without points this is {0, 0}, which LineChart widens to a range it can divide by.
std::pair<double, double> XRange(const Chart& chart) {
    double lo = 0, hi = 0;
    bool any = false;
    for (const Series& s : chart.series)
        for (const auto& [x, y] : s.points) {
            lo = any ? std::min(lo, x) : x;
            hi = any ? std::max(hi, x) : x;
            any = true;
        }
    return {lo, hi};
}

double SmallestY(const Chart& chart) {
    double bottom = 0;
    // The first point replaces the initial 0; otherwise data such as 5 and 8 would give 0 instead
    // of 5.
    bool any = false;
    for (const Series& s : chart.series)
        for (const auto& [x, y] : s.points) {
            bottom = any ? std::min(bottom, y) : y;
            any = true;
        }
    return bottom;
}

// `xRange` should cover all the points: heights are clamped to the scale, but x positions are not
// and would run out of the plot.
std::string LineChart(const Chart& chart, std::pair<double, double> yRange,
                      std::pair<double, double> xRange) {
    std::string s = Open(chart);
    YScale scale;
    s += YAxis(chart, yRange, scale);
    auto [lo, hi] = xRange;
    // A single x value gets a range of 1, so the divisions below are defined and it lands at the
    // left edge.
    if (hi <= lo) hi = lo + 1;
    const double xStep = RoundUp((hi - lo) / 8);
    // Starts at the first round value inside the range: from 1 to 30 the step is 5 and the labels
    // are 5, 10, up to 30. The 1e-9 saves the last one from rounding error in the sum.
    for (double t = std::ceil(lo / xStep) * xStep; t <= hi + 1e-9; t += xStep) {
        const double x = kLeft + (t - lo) / (hi - lo) * kPlotW;
        s += "<line x1=\"" + C(x) + "\" x2=\"" + C(x) + "\" y1=\"" + C(kTop + kPlotH) +
             "\" y2=\"" + C(kTop + kPlotH + 4) + "\" stroke=\"#555555\"/>";
        s += Text(x, kTop + kPlotH + 16, Readable(t, 2));
    }
    for (const Series& series : chart.series) {
        if (series.points.empty()) continue;
        std::string points;
        for (const auto& [x, y] : series.points) {
            points += (points.empty() ? "" : " ") + C(kLeft + (x - lo) / (hi - lo) * kPlotW) + "," +
                      C(scale.At(y));
        }
        s += "<polyline fill=\"none\" stroke=\"" + series.colour +
             "\" stroke-width=\"2\" points=\"" + points + "\"/>";
        // Only short series get a dot with a tooltip per point; longer ones are drawn as the bare
        // line.
        if (series.points.size() <= 40) {
            for (const auto& [x, y] : series.points)
                s += "<circle cx=\"" + C(kLeft + (x - lo) / (hi - lo) * kPlotW) + "\" cy=\"" +
                     C(scale.At(y)) + "\" r=\"3\" fill=\"" + series.colour + "\"><title>" +
                     Escape(series.name + ", " + Readable(x, 2) + ": " +
                            (chart.percent ? Readable(y * 100) + " %" : Readable(y, 2))) +
                     "</title></circle>";
        }
    }
    return s + "</svg>";
}

// Bars grow from 0, so the axis bottom is 0 whatever chart.fromZero says, and only the top is
// passed in.
std::string BarChart(const Chart& chart, double yTop) {
    std::string s = Open(chart);
    YScale scale;
    s += YAxis(chart, {0, yTop}, scale);
    const double top = scale.top;
    const std::size_t groups = std::max<std::size_t>(chart.categories.size(), 1);
    const std::size_t perGroup = chart.stacked ? 1 : std::max<std::size_t>(chart.series.size(), 1);
    const double groupW = kPlotW / static_cast<double>(groups);
    // Four categories of three series give groups of 120 units and bars of 96 / 3 = 32, with a
    // tenth of the group left free on either side.
    const double barW = groupW * 0.8 / static_cast<double>(perGroup);
    const bool labels = groups * perGroup <= 24;
    for (std::size_t c = 0; c < chart.categories.size(); ++c) {
        const double left = kLeft + groupW * static_cast<double>(c) + groupW * 0.1;
        // A name of two lines is written on two.
        const std::string& name = chart.categories[c];
        const std::size_t newline = name.find('\n');
        const double middle = kLeft + groupW * (static_cast<double>(c) + 0.5);
        s += Text(middle, kTop + kPlotH + 16, name.substr(0, newline));
        if (newline != std::string::npos)
            s += Text(middle, kTop + kPlotH + 28, name.substr(newline + 1), "middle",
                      " fill=\"#666666\"");
        double base = 0;
        for (std::size_t k = 0; k < chart.series.size(); ++k) {
            const Series& series = chart.series[k];
            // A series with fewer points than there are categories gets a bar of no height, and so
            // does a negative value.
            const double v = c < series.points.size() ? std::max(0.0, series.points[c].second) : 0;
            const double h = std::min(v, top) / top * kPlotH;
            const double x = chart.stacked ? left : left + barW * static_cast<double>(k);
            // `base` is the sum of the series already stacked in this category. With a top of 50,
            // 10 on a base of 20 is 42 high and starts 84 above the axis, so y is 254 - 84 - 42 =
            // 128.
            const double y = kTop + kPlotH - (chart.stacked ? base / top * kPlotH : 0) - h;
            s += "<rect x=\"" + C(x) + "\" y=\"" + C(y) + "\" width=\"" + C(barW * 0.92) +
                 "\" height=\"" + C(h) + "\" fill=\"" + series.colour + "\"><title>" +
                 Escape(series.name + ", " + Oneline(chart.categories[c]) + ": " +
                        (chart.percent ? Readable(v * 100) + " %" : Readable(v, 2))) +
                 "</title></rect>";
            if (labels && !chart.stacked)
                s += Text(x + barW * 0.46, y - 3,
                          chart.percent ? Readable(v * 100, 0) + "%" : Readable(v, 1), "middle",
                          " font-size=\"9\"");
            base += v;
        }
        // A stack carries one label, its total, above the topmost part; an empty stack has none.
        if (labels && chart.stacked && base > 0)
            s += Text(left + barW * 0.46, kTop + kPlotH - std::min(base, top) / top * kPlotH - 3,
                      Readable(base, 0), "middle", " font-size=\"9\"");
    }
    return s + "</svg>";
}

}  // namespace svg
