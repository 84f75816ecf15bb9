/*
 * Supplies the fixed measurements of the garage's cars, typed in by hand with one builder function
 * per car, and gathers them into a new vector on each call. A builder starts from the defaults in
 * CarDesign and overwrites what differs, so an extra it does not name, such as the open bed, stays
 * off. The figures are neither derived from one another nor checked here. Moving an outline
 * therefore means moving glass, seams, lamps, bumper positions and spoiler anchor by hand to
 * match.
 */
#include "car_design.h"

namespace artgen {

namespace {

// A light three-door hatchback: short bonnet, tall roof, steep tail.
CarDesign Hatchback() {
    CarDesign d;
    d.id = "hatchback";
    d.wheelbase = 2.40;
    d.wheelRadius = 0.31;
    // Runs from the front end of the sill up over bonnet and roof to the tail, then closes along
    // the sill. Both sill ends are doubled to keep them sharp, and their y of -0.10 has to agree
    // with sillY.
    d.shell = {{1.70, -0.10}, {1.70, -0.10}, {1.86, 0.08},   {1.90, 0.34},
               {1.76, 0.54},  {1.20, 0.66},  {0.62, 0.74},   {0.02, 1.18},
               {-0.30, 1.25}, {-1.20, 1.25}, {-1.64, 1.10},  {-1.80, 0.80},
               {-1.86, 0.40}, {-1.84, 0.06}, {-1.70, -0.10}, {-1.70, -0.10}};
    d.glass = {{0.56, 0.79},  {0.56, 0.79},  {0.02, 1.15},  {-0.30, 1.19},
               {-1.18, 1.19}, {-1.52, 1.06}, {-1.66, 0.82}, {-1.66, 0.82}};
    d.pillars = {-0.40, -1.20};
    d.doorSeams = {0.54, -0.52};
    d.beltY = 0.77;
    d.creaseY = 0.50;
    d.sillY = -0.10;
    d.headlight = {1.70, 0.42};
    d.headlightSize = {0.24, 0.13};
    d.taillight = {-1.82, 0.66};
    d.taillightSize = {0.10, 0.24};
    d.frontX = 1.88;
    d.rearX = -1.85;
    d.bumperY = 0.06;
    d.bumperHeight = 0.28;
    d.spoilerAnchor = {-1.40, 1.22};
    d.spoilerScale = 0.8;
    return d;
}

// A sturdy single-cab pickup: high, square, long wheelbase, open bed.
CarDesign Pickup() {
    CarDesign d;
    d.id = "pickup";
    d.wheelbase = 3.10;
    d.wheelRadius = 0.42;
    // Two more doubled points, at x = -0.82 and -2.46, give the back of the cab and the tail end
    // of the bed rail hard corners.
    d.shell = {{2.30, -0.02}, {2.30, -0.02}, {2.42, 0.20},   {2.44, 0.72},  {2.34, 0.92},
               {1.60, 0.98},  {1.10, 1.02},  {0.56, 1.58},   {0.40, 1.66},  {-0.62, 1.66},
               {-0.76, 1.58}, {-0.82, 1.12}, {-0.82, 1.12},  {-2.46, 1.10}, {-2.46, 1.10},
               {-2.52, 0.96}, {-2.52, 0.16}, {-2.40, -0.02}, {-2.40, -0.02}};
    d.glass = {{1.02, 1.08},  {1.02, 1.08},  {0.54, 1.56},  {0.40, 1.60},
               {-0.60, 1.60}, {-0.68, 1.54}, {-0.72, 1.10}, {-0.72, 1.10}};
    d.pillars = {0.05};
    // The front wheel centre is at 1.55 and its arch radius is 0.42 * 1.2 = 0.504, so the arch
    // reaches back to 1.046 and the first seam just clears it.
    d.doorSeams = {1.02, -0.70};
    d.beltY = 1.06;
    d.creaseY = 0.66;
    d.sillY = -0.02;
    d.headlight = {2.34, 0.74};
    d.headlightSize = {0.18, 0.20};
    d.taillight = {-2.48, 0.80};
    d.taillightSize = {0.09, 0.28};
    d.frontX = 2.44;
    d.rearX = -2.52;
    d.bumperY = 0.16;
    d.bumperHeight = 0.34;
    d.spoilerAnchor = {-2.28, 1.10};
    d.spoilerScale = 1.0;
    d.openBed = true;
    return d;
}

// A low sports coupe: long bonnet, fast roof, short tail.
CarDesign Coupe() {
    CarDesign d;
    d.id = "coupe";
    d.wheelbase = 2.65;
    d.wheelRadius = 0.33;
    d.shell = {{1.95, -0.10}, {1.95, -0.10}, {2.12, 0.06},   {2.16, 0.26},
               {1.98, 0.42},  {1.20, 0.56},  {0.55, 0.66},   {-0.15, 1.02},
               {-0.55, 1.08}, {-1.10, 0.98}, {-1.75, 0.74},  {-2.06, 0.64},
               {-2.14, 0.40}, {-2.10, 0.08}, {-1.95, -0.10}, {-1.95, -0.10}};
    d.glass = {{0.44, 0.71},  {0.44, 0.71},  {-0.15, 0.99}, {-0.55, 1.03},
               {-1.04, 0.93}, {-1.44, 0.74}, {-1.44, 0.74}};
    d.pillars = {-0.80};
    d.doorSeams = {0.42, -0.86};
    d.beltY = 0.70;
    d.creaseY = 0.40;
    d.sillY = -0.10;
    d.headlight = {1.96, 0.40};
    d.headlightSize = {0.30, 0.08};
    d.taillight = {-2.09, 0.52};
    d.taillightSize = {0.08, 0.12};
    d.frontX = 2.14;
    d.rearX = -2.12;
    d.bumperY = 0.05;
    d.bumperHeight = 0.24;
    // Lies on the tail of the shell: a straight line from (-1.75, 0.74) to (-2.06, 0.64) passes y
    // = 0.70 at x = -1.88. Reshape the tail and this point has to follow, or the spoiler floats or
    // sinks.
    d.spoilerAnchor = {-1.88, 0.70};
    d.spoilerScale = 0.95;
    return d;
}

// A rally-prepared muscle car: long flat bonnet with a scoop, notchback, door number.
CarDesign Muscle() {
    CarDesign d;
    d.id = "muscle";
    d.wheelbase = 2.80;
    d.wheelRadius = 0.36;
    d.shell = {{2.05, -0.10}, {2.05, -0.10}, {2.20, 0.08},   {2.24, 0.50},  {2.24, 0.50},
               {2.12, 0.64},  {0.60, 0.76},  {0.05, 1.14},   {-0.25, 1.19}, {-0.95, 1.17},
               {-1.36, 0.92}, {-1.52, 0.82}, {-1.52, 0.82},  {-2.20, 0.80}, {-2.20, 0.80},
               {-2.28, 0.60}, {-2.25, 0.10}, {-2.10, -0.10}, {-2.10, -0.10}};
    d.glass = {{0.52, 0.80},  {0.52, 0.80},  {0.03, 1.11}, {-0.25, 1.14},
               {-0.92, 1.12}, {-1.30, 0.86}, {-1.30, 0.86}};
    d.pillars = {-0.36};
    d.doorSeams = {0.50, -0.72};
    d.beltY = 0.80;
    d.creaseY = 0.52;
    d.sillY = -0.10;
    d.headlight = {2.14, 0.40};
    d.headlightSize = {0.16, 0.16};
    d.taillight = {-2.24, 0.62};
    d.taillightSize = {0.08, 0.14};
    d.frontX = 2.24;
    d.rearX = -2.27;
    d.bumperY = 0.06;
    d.bumperHeight = 0.26;
    d.spoilerAnchor = {-2.02, 0.81};
    d.spoilerScale = 1.05;
    d.hoodScoop = true;
    d.roundel = true;
    return d;
}

}  // namespace

std::vector<CarDesign> GarageCarDesigns() {
    return {Hatchback(), Pickup(), Coupe(), Muscle()};
}

}  // namespace artgen
