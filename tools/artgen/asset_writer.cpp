/*
 * Writes generated pictures and JSON files below one root directory and keeps a list of the
 * pictures. Pixel buffers and cropped canvases both end in the Save that takes a canvas, which
 * adds the path and size to the list. WriteIndex writes out what has been gathered so far, so it
 * belongs after the last picture.
 */
#include "asset_writer.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace artgen {

AssetWriter::AssetWriter(std::filesystem::path root) : m_root(std::move(root)) {
    std::filesystem::create_directories(m_root);
}

void AssetWriter::Save(const Canvas& canvas, const std::string& relative) {
    canvas.SavePng(m_root / relative);
    m_index.push_back({{"file", relative}, {"width", canvas.width()}, {"height", canvas.height()}});
}

void AssetWriter::Save(const Pixels& pixels, const std::string& relative) {
    Canvas canvas(pixels.width(), pixels.height());
    pixels.CopyTo(canvas);
    Save(canvas, relative);
}

// Returns the saved area in the source canvas's coordinates, so a caller can tell where the crop
// came from.
PixelRect AssetWriter::SaveCropped(const Canvas& canvas, const std::string& relative, int padding) {
    PixelRect r = canvas.OpaqueBounds();
    if (r.IsEmpty()) throw std::runtime_error("nothing was drawn for " + relative);
    // Padding stops at the canvas edges: content from x 3, 10 wide, with padding 5 gives 0 to 18.
    const int x0 = std::max(0, r.x - padding), y0 = std::max(0, r.y - padding);
    const int x1 = std::min(canvas.width(), r.x + r.width + padding);
    const int y1 = std::min(canvas.height(), r.y + r.height + padding);
    r = {x0, y0, x1 - x0, y1 - y0};
    Canvas cropped(r.width, r.height);
    canvas.CopyTo(cropped, r);
    Save(cropped, relative);
    return r;
}

void AssetWriter::WriteJson(const std::string& relative, const nlohmann::json& document) const {
    const auto file = m_root / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file);
    out << document.dump(2) << '\n';
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void AssetWriter::WriteIndex() const {
    WriteJson("index.json", {{"pictures", m_index}});
}

}  // namespace artgen
