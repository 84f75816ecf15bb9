#pragma once

#include <cairo.h>

#include <string>
#include <vector>

/// One PNG of chart panels drawn with Cairo: a panel is a titled box, and inside it grouped
/// vertical bars, ranged bars or horizontal bars with their values written on them.
class ChartCanvas {
  public:
    struct Rect {
        double x, y, w, h;
    };
    struct Series {
        std::string name;
        std::vector<double> values;  // one per group
    };
    /// A bar from `low` to `high` with a mark at `mid` (percentiles).
    struct Range {
        std::string label;
        double low, mid, high;
    };

    ChartCanvas(int width, int height);
    ~ChartCanvas();
    ChartCanvas(const ChartCanvas&) = delete;
    ChartCanvas& operator=(const ChartCanvas&) = delete;

    void Heading(const std::string& title, const std::string& subtitle);
    /// Draws the panel's frame and title; returns the area left for its chart.
    Rect Panel(const Rect& area, const std::string& title);
    void GroupedBars(const Rect& area, const std::vector<std::string>& groups,
                     const std::vector<Series>& series);
    void RangeBars(const Rect& area, const std::vector<Range>& ranges, const std::string& unit);
    void HorizontalBars(const Rect& area, const std::vector<std::string>& labels,
                        const std::vector<double>& values, const std::vector<std::string>& notes);
    void Text(double x, double y, const std::string& text, double size, bool bold = false,
              bool centred = false);
    void Empty(const Rect& area);
    /// False when the file could not be written.
    bool Save(const std::string& file);

    static const double* Colour(size_t index);

  private:
    void Fill(double x, double y, double w, double h, const double* rgb);
    void AxisLines(const Rect& area, double top, int steps);

    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};
