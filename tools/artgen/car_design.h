#pragma once

#include <string>
#include <vector>

#include "shapes.h"

namespace artgen {

/// The shape of one car in its own frame: metres, x forward (the course runs towards +x), y up,
/// origin midway between the two axle centres. Every layer of the car is drawn from this.
struct CarDesign {
    std::string id;
    double wheelbase = 2.5;
    double wheelRadius = 0.32;
    /// Outline of the painted shell; a point listed twice makes a corner.
    std::vector<Point> shell;
    /// Outline of the side glass.
    std::vector<Point> glass;
    /// Dark pillars across the glass: centre x of each.
    std::vector<double> pillars;
    /// Door seams: x of each.
    std::vector<double> doorSeams;
    double beltY = 0.75;    // bottom edge of the windows
    double creaseY = 0.45;  // the side crease that catches the light
    double sillY = 0.0;     // lowest painted edge
    Point headlight, headlightSize;
    Point taillight, taillightSize;
    double frontX = 2, rearX = -2;  // where the bumpers sit
    double bumperY = 0.1, bumperHeight = 0.3;
    /// Where a spoiler stands on the rear deck or roof, and how large it is drawn.
    Point spoilerAnchor;
    double spoilerScale = 1;
    bool openBed = false;    // pickup load bed
    bool hoodScoop = false;  // raised intake on the bonnet
    bool roundel = false;    // rally number on the door

    double FrontWheelX() const { return wheelbase / 2; }
    double RearWheelX() const { return -wheelbase / 2; }
    double ArchRadius() const { return wheelRadius * 1.2; }
};

/// The four cars of the garage, lightest first.
std::vector<CarDesign> GarageCarDesigns();

}  // namespace artgen
