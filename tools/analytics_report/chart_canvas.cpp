/*
 * Draws chart panels onto one Cairo image in memory and writes it out as a PNG. A caller takes a
 * panel's inner area from Panel and hands it to one of the bar charts, which scales its values to
 * the largest one and draws through Fill and Text. Coordinates are pixels with y growing
 * downwards, so vertical bars are measured up from the bottom of the plot. A chart without labels
 * or without a positive value shows "no data" instead, which also keeps the scaling from dividing
 * by zero.
 */
#include "chart_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kPalette[][3] = {{0.20, 0.55, 0.85}, {0.95, 0.55, 0.15}, {0.30, 0.70, 0.35},
                                  {0.85, 0.25, 0.30}, {0.55, 0.40, 0.75}, {0.60, 0.45, 0.30}};
constexpr double kInk[3] = {0.15, 0.16, 0.20};
constexpr double kGrid[3] = {0.86, 0.87, 0.90};

// Whole numbers lose their decimals and others get two: 3 gives "3" and 2.5 gives "2.50". The
// small tolerance lets a value such as 2.9999999999 count as whole.
std::string Number(double value) {
    char text[32];
    if (std::fabs(value - std::round(value)) < 1e-9)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A round top for an axis: 1, 2 or 5 times a power of ten.
double NiceTop(double value) {
    // The logarithm below needs a positive value.
    if (value <= 0) return 1;
    // For 37 the power is 10, so 10 and 20 are too small and the top becomes 50.
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double step : {1.0, 2.0, 5.0, 10.0})
        if (step * power >= value) return step * power;
    // Fallback for when rounding in the logarithm leaves even ten powers just short of the value.
    return 10 * power;
}

}  // namespace

ChartCanvas::ChartCanvas(int width, int height)
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
      m_cr(cairo_create(m_surface)) {
    cairo_set_source_rgb(m_cr, 0.96, 0.96, 0.97);
    cairo_paint(m_cr);
}

ChartCanvas::~ChartCanvas() {
    // The canvas owns both handles and releases each once, which is why the class cannot be
    // copied.
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

const double* ChartCanvas::Colour(size_t index) {
    // The index wraps around, so a seventh series gets the first colour again. The pointer leads
    // to static data and stays valid.
    return kPalette[index % std::size(kPalette)];
}

void ChartCanvas::Fill(double x, double y, double w, double h, const double* rgb) {
    cairo_set_source_rgb(m_cr, rgb[0], rgb[1], rgb[2]);
    cairo_rectangle(m_cr, x, y, w, h);
    cairo_fill(m_cr);
}

// The y is the text's baseline, not its top. When centred, x is the middle: text that advances 40
// pixels at x 100 starts at 80.
void ChartCanvas::Text(double x, double y, const std::string& text, double size, bool bold,
                       bool centred) {
    cairo_select_font_face(m_cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(m_cr, size);
    cairo_text_extents_t extents;
    // Extents are measured with the current font, so face and size must be set first.
    cairo_text_extents(m_cr, text.c_str(), &extents);
    cairo_set_source_rgb(m_cr, kInk[0], kInk[1], kInk[2]);
    cairo_move_to(m_cr, centred ? x - extents.x_advance / 2 : x, y);
    cairo_show_text(m_cr, text.c_str());
}

void ChartCanvas::Heading(const std::string& title, const std::string& subtitle) {
    Text(40, 58, title, 34, true);
    Text(40, 92, subtitle, 18);
}

ChartCanvas::Rect ChartCanvas::Panel(const Rect& area, const std::string& title) {
    const double white[3] = {1, 1, 1};
    Fill(area.x, area.y, area.w, area.h, white);
    Text(area.x + 20, area.y + 36, title, 21, true);
    // The margins leave room for the title above, axis labels on the left and group names below. A
    // panel of 860 by 360 at (40, 120) leaves 760 by 240 at (110, 180).
    return {area.x + 70, area.y + 60, area.w - 100, area.h - 120};
}

void ChartCanvas::Empty(const Rect& area) {
    Text(area.x + area.w / 2, area.y + area.h / 2, "no data", 18, false, true);
}

void ChartCanvas::AxisLines(const Rect& area, double top, int steps) {
    // Draws one line more than there are steps, since both ends count: a top of 50 in 5 steps
    // gives 0, 10, 20, 30, 40 and 50. The number of steps must not be zero.
    for (int i = 0; i <= steps; ++i) {
        const double y = area.y + area.h - area.h * i / steps;
        Fill(area.x, y, area.w, 1, kGrid);
        const std::string label = Number(top * i / steps);
        cairo_set_font_size(m_cr, 13);
        cairo_text_extents_t extents;
        cairo_text_extents(m_cr, label.c_str(), &extents);
        Text(area.x - 8 - extents.x_advance, y + 5, label, 13);  // right-aligned left of the axis
    }
}

void ChartCanvas::GroupedBars(const Rect& area, const std::vector<std::string>& groups,
                              const std::vector<Series>& series) {
    double top = 0;
    for (const auto& s : series)
        for (double v : s.values) top = std::max(top, v);
    if (groups.empty() || top <= 0) return Empty(area);
    top = NiceTop(top);
    // The strip of 30 pixels below the plot holds the group names.
    const Rect plot{area.x + 20, area.y, area.w - 20, area.h - 30};
    AxisLines(plot, top, 5);
    const double groupWidth = plot.w / static_cast<double>(groups.size());
    // Bars share 80 % of a group's width, leaving 10 % free on either side. With 740 pixels, four
    // groups and two series, a group is 185 wide and each bar gets 74. The series cannot be empty
    // here, as the top would have stayed zero.
    const double barWidth = groupWidth * 0.8 / static_cast<double>(series.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        const double left = plot.x + g * groupWidth + groupWidth * 0.1;
        for (size_t s = 0; s < series.size(); ++s) {
            // A series shorter than the list of groups counts as zero for the rest.
            const double value = g < series[s].values.size() ? series[s].values[g] : 0;
            const double h = plot.h * value / top;
            Fill(left + s * barWidth, plot.y + plot.h - h, barWidth * 0.9, h, Colour(s));
            Text(left + (s + 0.45) * barWidth, plot.y + plot.h - h - 6, Number(value), 13, false,
                 true);
        }
        Text(plot.x + (g + 0.5) * groupWidth, plot.y + plot.h + 22, groups[g], 14, false, true);
    }
    for (size_t s = 0; s < series.size(); ++s) {
        // The legend sits above the plot, in the title strip that Panel left free, one row of 20
        // pixels per series.
        Fill(area.x + area.w - 190, area.y - 44 + s * 20, 14, 14, Colour(s));
        Text(area.x + area.w - 170, area.y - 32 + s * 20, series[s].name, 14);
    }
}

void ChartCanvas::RangeBars(const Rect& area, const std::vector<Range>& ranges,
                            const std::string& unit) {
    double top = 0;
    // Only the high end sets the scale, so each range must have low and mid no greater than high.
    for (const auto& r : ranges) top = std::max(top, r.high);
    if (ranges.empty() || top <= 0) return Empty(area);
    top = NiceTop(top);
    const Rect plot{area.x + 20, area.y, area.w - 20, area.h - 30};
    AxisLines(plot, top, 5);
    const double slot = plot.w / static_cast<double>(ranges.size());
    for (size_t i = 0; i < ranges.size(); ++i) {
        const Range& r = ranges[i];
        const double x = plot.x + i * slot + slot * 0.25;
        const double yHigh = plot.y + plot.h - plot.h * r.high / top;
        const double yLow = plot.y + plot.h - plot.h * r.low / top;
        // At least two pixels tall, so a range whose ends are equal still shows.
        Fill(x, yHigh, slot * 0.5, std::max(2.0, yLow - yHigh), Colour(i));
        // The median mark is 4 pixels thick, centred on its value, and sticks out 4 pixels on both
        // sides of the bar.
        Fill(x - 4, plot.y + plot.h - plot.h * r.mid / top - 2, slot * 0.5 + 8, 4, kInk);
        Text(x + slot * 0.25, yHigh - 8, Number(r.mid) + " " + unit, 13, false, true);
        Text(plot.x + (i + 0.5) * slot, plot.y + plot.h + 22, r.label, 12, false, true);
    }
    Text(area.x + area.w - 330, area.y - 32, "bar: 25th to 90th percentile, line: median", 13);
}

// There must be a value for each label, while notes may be fewer.
void ChartCanvas::HorizontalBars(const Rect& area, const std::vector<std::string>& labels,
                                 const std::vector<double>& values,
                                 const std::vector<std::string>& notes) {
    double top = 0;
    for (double v : values) top = std::max(top, v);
    if (labels.empty() || top <= 0) return Empty(area);
    const double labelWidth = 170;
    const double row = area.h / static_cast<double>(labels.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        const double y = area.y + i * row;
        // Starts 40 pixels left of the area, using the margin that the other charts need for axis
        // labels.
        Text(area.x - 40, y + row * 0.55, labels[i], 15, true);
        // The largest value fills the whole length: in an area 760 wide that is 390 pixels. No
        // rounded top is needed because there is no axis.
        const double w = (area.w - labelWidth - 200) * values[i] / top;  // room for the note
        Fill(area.x - 40 + labelWidth, y + row * 0.15, std::max(2.0, w), row * 0.6, Colour(i));
        Text(area.x - 30 + labelWidth + w, y + row * 0.55,
             Number(values[i]) + (i < notes.size() ? notes[i] : ""), 15);
    }
}

bool ChartCanvas::Save(const std::string& file) {
    return cairo_surface_write_to_png(m_surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
}
