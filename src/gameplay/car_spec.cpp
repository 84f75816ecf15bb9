/*
 * Builds the full description of every car by joining three documents: the car list, the upgrade
 * list beside it and the art manifest. ReadAll takes the cars in order; for each, ReadCar reads
 * the physics and lets ReadArt add pictures and wheels, then ReadModifications attaches the
 * upgrades and checks them against what was just read. Ranges and cross-references are checked on
 * the way, and a mismatch is reported through Fail on the node at fault, which throws and so
 * abandons the whole load. The sets of IDs in ReadAll carry the uniqueness checks from one car to
 * the next.
 */
#include "gameplay/car_spec.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "gameplay/world_layers.h"
#include "platform/content/content_node.h"

using platform::ContentNode;
using platform::Vector2;
using namespace Tavrino::CarSystem2D;

namespace {

std::string FigureText(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// Square metres: a sliver thinner than about a millimetre over a car's length is no shape.
constexpr float kLeastShapeArea = 1e-3f;

/// The signed area of a polygon (positive counter-clockwise), by the shoelace formula.
float ShapeArea(const std::vector<Vector2>& points) {
    float twice = 0.0f;
    // The modulo closes the outline from the last corner to the first. A unit square sums to 2 and
    // gives 1; in an outline that crosses itself, lobes of opposite turn cancel, which is how a
    // folded shape comes out near zero.
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

CarPart ReadPart(const ContentNode& node) {
    CarPart part;
    part.file = node["file"].String();
    part.offset = node.Has("offset") ? node["offset"].Vec2() : Vector2{};
    part.size = node["size"].Vec2();
    part.order = node.Int("order", 0);
    std::string tint = node.Has("tint") ? node["tint"].String(true) : std::string();
    // Without a tint, or with another word, both flags stay false and the picture keeps its own
    // colours.
    part.paint = tint == "paint";
    part.glass = tint == "glass";
    return part;
}

SuspensionSpec ReadSuspension(const ContentNode& node) {
    SuspensionSpec s;
    s.ID = node["ID"].String();
    // The height is read first because it bounds the other two: with 0.5, the minimum must lie in
    // 0.1 to 0.5 and the maximum in 0.5 to 3. Damping follows the same order, so a stock value
    // never falls outside its own range.
    s.height = node["height"].Float(0.1f, 3.0f);
    s.minHeight = node["minHeight"].Float(0.1f, s.height);
    s.maxHeight = node["maxHeight"].Float(s.height, 3.0f);
    s.damping = node["damping"].Float(0.5f, 30.0f);
    s.minDamping = node["minDamping"].Float(0.5f, s.damping);
    s.maxDamping = node["maxDamping"].Float(s.damping, 30.0f);
    return s;
}

// The result points into `arts`, so it holds only while that vector lives and is not changed. Null
// means that no entry has the ID.
const ContentNode* FindArt(const std::vector<ContentNode>& arts, const std::string& id) {
    for (const ContentNode& art : arts)
        if (art["id"].String() == id) return &art;
    return nullptr;
}

// Appends to the car's lists and creates its physics wheels with name, place, radius and drive
// only; ReadCar fills in mass, friction and suspension afterwards. `drive` must already be one of
// rear, front or all.
void ReadArt(CarSpec& car, const ContentNode& art, const std::string& drive) {
    for (const char* layer : {"chassis", "body", "glass", "details", "lights"})
        if (auto part = art["layers"].Optional(layer)) car.parts.push_back(ReadPart(*part));
    auto list = [&](const ContentNode& parts, std::vector<CarPart>& into) {
        parts.ExpectArray();
        // An entry without a file still takes its place as an empty part. Skipping it would shift
        // the later looks against their prices, which are matched by count and position.
        for (size_t i = 0; i < parts.size(); ++i)
            into.push_back(parts[i].Has("file") ? ReadPart(parts[i]) : CarPart{});
    };
    list(art["frontBumpers"], car.frontBumpers);
    list(art["rearBumpers"], car.rearBumpers);
    list(art["spoilers"], car.spoilers);
    auto wheels = art["wheels"];
    car.wheelRadius = wheels["radius"].Float(0.05f, 2.0f);
    list(wheels["tyres"], car.tyres);
    // Runs in step with `tyres`, so rimSizes[i] belongs to tyres[i].
    for (size_t i = 0; i < wheels["tyres"].size(); ++i)
        car.rimSizes.push_back(wheels["tyres"][i]["rimSize"].Float(0.1f, 3.0f));
    list(wheels["rims"], car.rims);
    car.caliper = ReadPart(wheels["caliper"]);
    auto positions = wheels["positions"];
    for (size_t i = 0; i < positions.size(); ++i) {
        WheelDef wheel;
        std::string name = positions[i]["name"].String();
        wheel.name = name == "rear" ? "WheelRear" : "WheelFront";
        wheel.position = positions[i]["position"].Vec2();
        wheel.radius = car.wheelRadius;
        // The manifest's wheel name is compared with the drive: "rear" powers the wheels named
        // rear, "all" powers them whatever their name.
        wheel.useMotor = drive == "all" || drive == name;
        car.physics.wheels.push_back(wheel);
    }
}

CarSpec ReadCar(const ContentNode& node, const std::vector<ContentNode>& arts) {
    CarSpec car;
    car.ID = node["ID"].String();
    if (car.ID.size() != 10) node["ID"].Fail("an ID has exactly ten characters");
    car.model = node["model"].String();
    car.price = node["price"].Int(0);
    car.paint = node["paint"].Colour();
    auto& p = car.physics;
    p.name = car.model;
    p.bodyMass = node["bodyMass"].Float(0.05f, 100.0f);
    p.bodyFriction = node.Float("bodyFriction", p.bodyFriction, 0.0f, 5.0f);
    p.layer = WorldLayers::kCar;
    p.torque = node["torque"].Float(0.0f, 100000.0f);
    p.maxTorque = node["maxTorque"].Float(1.0f, 100000.0f);
    p.rotationTorque = node["rotationTorque"].Float(0.0f, 1000.0f);
    p.torqueReaction = node.Float("torqueReaction", p.torqueReaction, 0.0f, 20.0f);
    p.fuel.tankCapacity = node["fuel"]["tankCapacity"].Float(1.0f, 10000.0f);
    // The car starts with a full tank.
    p.fuel.amount = p.fuel.tankCapacity;
    p.fuel.consumptionAmount = node["fuel"]["consumptionAmount"].Float(0.0f, 1000.0f);
    auto shapes = node["shapes"];
    shapes.ExpectArray();
    for (size_t i = 0; i < shapes.size(); ++i) {
        std::vector<Vector2> points;
        shapes[i].ExpectArray();
        // Eight corners is also the most a Box2D polygon takes by default.
        if (shapes[i].size() < 3 || shapes[i].size() > 8)
            shapes[i].Fail("a body shape has 3 to 8 corners");
        for (size_t k = 0; k < shapes[i].size(); ++k) points.push_back(shapes[i][k].Vec2());
        // Box2D refuses a flat or folded-up polygon; the car would drive without that part.
        if (std::fabs(ShapeArea(points)) < kLeastShapeArea)
            shapes[i].Fail("a body shape must enclose an area");
        car.shapes.push_back(points);
    }
    if (auto sound = node.Optional("engineSound")) {
        car.minPitch = sound->Float("minPitch", car.minPitch, 0.05f, 3.0f);
        // The lower pitch is read before the upper one because it serves as its least allowed
        // value.
        car.maxPitch = sound->Float("maxPitch", car.maxPitch, car.minPitch, 3.0f);
    }
    car.front = ReadSuspension(node["suspension"]["front"]);
    car.rear = ReadSuspension(node["suspension"]["rear"]);
    std::string artId = node["art"].String();
    const ContentNode* art = FindArt(arts, artId);
    // Fail does not return, which is what makes the use of *art further down valid.
    if (!art) node["art"].Fail("names no car of the art manifest");
    auto wheels = node["wheels"];
    std::string drive = wheels["drive"].String();
    if (drive != "rear" && drive != "front" && drive != "all")
        wheels["drive"].Fail("expected rear, front or all");
    ReadArt(car, *art, drive);
    // Runs after ReadArt, since that is what creates the wheels. The wheel's name picks the
    // suspension, while mass, friction and drag are shared by the whole car.
    for (WheelDef& w : p.wheels) {
        const SuspensionSpec& s = w.name == "WheelRear" ? car.rear : car.front;
        w.mass = wheels["mass"].Float(0.01f, 100.0f);
        w.friction = wheels["friction"].Float(0.0f, 10.0f);
        w.angularDrag = wheels.Float("angularDrag", w.angularDrag, 0.0f, 10.0f);
        w.height = s.height;
        w.frequency = s.damping;
    }
    return car;
}

void ExpectCount(const ContentNode& node, size_t have, size_t want) {
    if (have != want)
        node.Fail("expected " + std::to_string(want) +
                  " entries, one per picture of the art manifest");
}

/// Level 1 of each upgrade chain is the car's stock tuning: the power bar and the drive must
/// read the same figure. (Every chain has at least one level: its reading insists.)
void ExpectStockTuning(const CarSpec& car, const ContentNode& carNode) {
    const ModificationSpec& m = car.modifications;
    const auto& p = car.physics;
    struct Figure {
        ContentNode field;
        float stock;
        float level1;
        const char* chain;
    };
    std::vector<Figure> figures = {
        {carNode["torque"], p.torque, m.engine.levels.front().torque, "engine"},
        {carNode["maxTorque"], p.maxTorque, m.engine.levels.front().maxTorque, "engine"},
        {carNode["rotationTorque"], p.rotationTorque, m.airControl.levels.front().rotationTorque,
         "airControl"},
    };
    // All wheels take their friction from the one field, so the first stands for the rest; a car
    // without wheels has nothing to compare.
    if (!p.wheels.empty())
        figures.push_back({carNode["wheels"]["friction"], p.wheels.front().friction,
                           m.handling.levels.front().value, "handling"});
    for (const Figure& f : figures)
        if (std::fabs(f.stock - f.level1) > 1e-4f * std::max(1.0f, std::fabs(f.level1)))
            f.field.Fail(std::string("level 1 of its ") + f.chain + " in modifications.json says " +
                         FigureText(f.level1));
}

/// Joins the car's entry of modifications.json; every group ID is unique across all cars.
void ReadModifications(CarSpec& car, const ContentNode& carNode, const ContentNode& mods,
                       std::set<std::string>& ids) {
    for (size_t i = 0; i < mods.size(); ++i) {
        // The first entry naming this car is used and ends the search; the failure after the loop
        // is reached only if none does.
        if (mods[i]["car"].String() != car.ID) continue;
        car.modifications = ModificationSpec::Read(mods[i]);
        const ModificationSpec& m = car.modifications;
        // Prices and pictures are paired by position, so a list that is too short or too long
        // stops the load here instead of pricing the wrong look.
        ExpectCount(mods[i]["rims"]["prices"], m.rims.prices.size(), car.rims.size());
        ExpectCount(mods[i]["tyres"]["prices"], m.tyres.prices.size(), car.tyres.size());
        ExpectCount(mods[i]["frontBumpers"]["prices"], m.frontBumpers.prices.size(),
                    car.frontBumpers.size());
        ExpectCount(mods[i]["rearBumpers"]["prices"], m.rearBumpers.prices.size(),
                    car.rearBumpers.size());
        ExpectCount(mods[i]["spoilers"]["prices"], m.spoilers.prices.size(), car.spoilers.size());
        // `ids` is the same set for every car of one ReadAll, so a repeat is caught within a car
        // and between cars.
        for (const GroupKeys* group : m.Groups())
            if (!ids.insert(group->ID).second)
                mods[i]["car"].Fail("repeats the group ID " + group->ID);
        ExpectStockTuning(car, carNode);
        return;
    }
    mods.Fail("has no entry for car " + car.ID);
}

}  // namespace

std::vector<CarSpec> CarSpec::LoadAll(const std::string& carsFile, const std::string& artFile) {
    auto art = platform::ContentFile::Load(artFile);
    auto cars = platform::ContentFile::Load(carsFile);
    auto mods = platform::ContentFile::Load(
        (std::filesystem::path(carsFile).parent_path() / "modifications.json").string());
    return ReadAll(cars, mods, art);
}

std::vector<CarSpec> CarSpec::ReadAll(const ContentNode& carsRoot,
                                      const ContentNode& modificationsRoot,
                                      const ContentNode& artRoot) {
    std::vector<ContentNode> arts;
    for (size_t i = 0; i < artRoot["cars"].size(); ++i) arts.push_back(artRoot["cars"][i]);
    auto cars = carsRoot["cars"];
    cars.ExpectArray();
    auto mods = modificationsRoot["cars"];
    mods.ExpectArray();
    std::vector<CarSpec> specs;
    std::set<std::string> ids, carIds;
    for (size_t i = 0; i < cars.size(); ++i) {
        specs.push_back(ReadCar(cars[i], arts));
        // A car's ID keys its stored purchase: two cars with one ID would be bought together.
        if (!carIds.insert(specs.back().ID).second)
            cars[i]["ID"].Fail("another car has this ID already");
        // Must follow ReadCar: the price counts are checked against the pictures and level 1
        // against the physics that it has read.
        ReadModifications(specs.back(), cars[i], mods, ids);
    }
    return specs;
}
