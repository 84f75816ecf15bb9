#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "color.h"
#include "shapes.h"

/// Silhouette pieces for the city backgrounds, in picture coordinates (y down), standing on
/// `ground`. Each fills itself with the current source, so a layer draws them all in one colour
/// and recolours the lot afterwards.
namespace artgen::skyline {

/// A small deterministic random source, so every build draws the same skyline.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : m_state(seed ? seed : 1) {}
    double Next(double lo, double hi) {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return lo + (hi - lo) * double(m_state % 100000) / 100000.0;
    }

  private:
    std::uint32_t m_state;
};

/// One sine term of a ridge line; `cycles` whole periods across the picture keep it tileable.
struct Wave {
    int cycles;
    double amplitude;
    double phase;
};

/// Draws `draw` three times, one picture width apart, so a layer tiles without a seam.
void Wrapped(cairo_t* cr, double width, const std::function<void()>& draw);

/// A filled hill line y = base - sum of waves over [0, width], down to `bottom`.
void Ridge(cairo_t* cr, double width, double bottom, double base, const std::vector<Wave>& waves);
double RidgeY(double x, double width, double base, const std::vector<Wave>& waves);

void Minaret(cairo_t* cr, double x, double ground, double height, double width);
void Dome(cairo_t* cr, double cx, double base, double radius);
/// A mosque of the classical kind: a main dome over half domes, with `minarets` slender towers.
void Mosque(cairo_t* cr, double cx, double ground, double size, int minarets);
void Blocks(cairo_t* cr, double x0, double x1, double ground, double minH, double maxH, Dice& dice);
void PitchedHouses(cairo_t* cr, double x0, double x1, double ground, double size, Dice& dice);
void StoneBridge(cairo_t* cr, double x0, double x1, double deck, double water, int arches);
void SuspensionBridge(cairo_t* cr, double x0, double x1, double deck, double towerHeight);
void RoundTower(cairo_t* cr, double cx, double ground, double height, double width);
void Castle(cairo_t* cr, double cx, double ground, double size);
void Mausoleum(cairo_t* cr, double cx, double ground, double size);
void TvTower(cairo_t* cr, double x, double ground, double height);
void Palm(cairo_t* cr, double x, double ground, double height, double lean);
void Poplar(cairo_t* cr, double x, double ground, double height);
void Cloud(cairo_t* cr, double x, double y, double size);

/// Fills the current path with a vertical gradient (top to bottom) and clears the path.
void FillDepth(cairo_t* cr, double top, double bottom, const Color& high, const Color& low);
/// Water from y0 to the bottom, with ripple highlights.
void Water(cairo_t* cr, double width, double y0, double bottom, const Color& top, const Color& deep,
           Dice& dice);

}  // namespace artgen::skyline
