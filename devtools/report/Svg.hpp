#pragma once
#include <string>
#include <utility>
#include <vector>

// The report's charts, drawn as inline SVG: no script, no font or style from outside,
// only the page's generic sans-serif. Every chart is drawn on a given scale, so that two
// content folders side by side share it.
namespace svg {

struct Series {
    std::string name;
    std::string colour;                             // #rrggbb
    std::vector<std::pair<double, double>> points;  // x, y: a line; or one y per category
};

struct Chart {
    std::string title;
    std::string xLabel, yLabel;
    std::vector<Series> series;
    std::vector<std::string> categories;  // bar charts: one group of bars each
    bool stacked = false;                 // bars of a category on top of each other
    bool percent = false;                 // the y values are shares, drawn as 0 to 100 %
    bool fromZero = true;                 // false: a line chart's y axis spans its values
};

// The largest y a chart needs (the stacked sum for stacked bars).
double LargestY(const Chart& chart);
double SmallestY(const Chart& chart);
// The x range of a line chart's points.
std::pair<double, double> XRange(const Chart& chart);

// `yRange`: the values the y axis must hold (its ends are rounded outwards; the bottom is
// 0 unless the chart says otherwise); `yTop` likewise for bars, whose axis starts at 0.
std::string LineChart(const Chart& chart, std::pair<double, double> yRange,
                      std::pair<double, double> xRange);
std::string BarChart(const Chart& chart, double yTop);  // a category's "\n" starts a 2nd line

// Text for an HTML or SVG document.
std::string Escape(const std::string& text);
// A number for a reader: whole numbers as such, others with up to `decimals` decimals.
std::string Readable(double value, int decimals = 1);

}  // namespace svg
