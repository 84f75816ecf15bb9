/*
 * Gathers the matching PNG files, sorts them, paints each into its own grid cell with its name and
 * pixel size beneath, and saves the result as one picture. The list has to be complete before
 * drawing starts, because its length fixes the height of the sheet.
 */
#include "contact_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "canvas.h"
#include "shapes.h"

namespace artgen {

int ContactSheet::Write(const std::filesystem::path& root, const std::string& prefix,
                        const std::filesystem::path& target) const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string rel = std::filesystem::relative(entry.path(), root).string();
        if (entry.path().extension() == ".png" && rel.rfind(prefix, 0) == 0) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no set order, so sorting is what keeps the cells in the same order
    // from run to run.
    std::sort(files.begin(), files.end());
    if (files.empty()) throw std::runtime_error("no pictures below " + root.string());
    const int label = 18;
    // Rounds up so that a part-filled last row gets its space: 10 files in 4 columns give 13 / 4 =
    // 3 rows.
    const int rows = (int(files.size()) + m_columns - 1) / m_columns;
    Canvas sheet(m_columns * m_cellSize, rows * (m_cellSize + label));
    cairo_t* cr = sheet.cr();
    SetColor(cr, Color::Grey(0.35));
    cairo_paint(cr);
    for (size_t i = 0; i < files.size(); ++i) {
        const double x = double(i % m_columns) * m_cellSize;
        const double y = double(i / m_columns) * (m_cellSize + label);
        for (int cy = 0; cy < m_cellSize; cy += 16) {
            for (int cx = 0; cx < m_cellSize; cx += 16) {
                cairo_rectangle(cr, x + cx, y + cy, 16, 16);
                SetColor(cr, ((cx + cy) / 16) % 2 ? Color::Grey(0.78) : Color::Grey(0.9));
                cairo_fill(cr);
            }
        }
        cairo_surface_t* pic = cairo_image_surface_create_from_png(files[i].c_str());
        const int w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
        // A PNG that cannot be read yields a cairo error surface of size 0 by 0. Skipping it
        // avoids a division by zero below, and the cell still gets its label.
        if (w > 0 && h > 0) {
            // Never enlarges, and leaves at least 2 pixels free on each side. In a 200 pixel cell
            // a 512x256 picture is scaled by 196 / 512 and drawn 196 by 98.
            const double s = std::min(1.0, (m_cellSize - 4.0) / std::max(w, h));
            cairo_save(cr);
            cairo_translate(cr, x + (m_cellSize - w * s) / 2, y + (m_cellSize - h * s) / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, pic, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(pic);
        const std::string name = std::filesystem::relative(files[i], root).string() + " " +
                                 std::to_string(w) + "x" + std::to_string(h);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 11);
        SetColor(cr, Color::Grey(1));
        cairo_move_to(cr, x + 3, y + m_cellSize + 13);
        cairo_show_text(cr, name.c_str());
    }
    sheet.SavePng(target);
    return int(files.size());
}

}  // namespace artgen
