/*
 * Turns one car's content node into a ModificationSpec, checking ranges and list lengths as it
 * reads. Read passes each group's node to the helper for its shape. The helpers read their list
 * first and then call ReadKeys, because the list's length bounds the default index.
 */
#include "customisation/modification_spec.h"

#include "identity/random_id_behaviour.h"
#include "platform/content/content_node.h"

using platform::ContentNode;

namespace {

constexpr int kMaxPrice = 10'000'000;

// `count` is the number of choices in the group, so it must be known before the keys are read.
void ReadKeys(GroupKeys& keys, const ContentNode& node, size_t count) {
    auto id = node["ID"];
    keys.ID = id.String();
    // Settings keys are the ID followed by "def" or an index. With a fixed length of ten, two
    // different IDs can never produce the same key.
    if (keys.ID.size() != 10 ||
        keys.ID.find_first_not_of(Tavrino::RandomIDBehaviour::kAlphabet) != std::string::npos)
        id.Fail("an ID has exactly ten characters of the ID alphabet");
    // With three choices the default may be 0, 1 or 2.
    keys._default = node.Int("default", 0, 0, static_cast<int>(count) - 1);
}

// Keeps the order of the list, since a price belongs to the picture at the same index.
std::vector<int> Prices(const ContentNode& list) {
    list.ExpectArray();
    std::vector<int> prices;
    for (size_t i = 0; i < list.size(); ++i) prices.push_back(list[i].Int(0, kMaxPrice));
    return prices;
}

// `priced` is false for a palette not sold by colour; pricePerColor is then not read and stays 0.
PaletteSpec ReadPalette(const ContentNode& node, bool priced = true) {
    PaletteSpec p;
    auto colors = node["colors"];
    colors.ExpectArray();
    for (size_t i = 0; i < colors.size(); ++i) p.colors.push_back(colors[i].Colour());
    ReadKeys(p, node, p.colors.size());
    if (priced) p.pricePerColor = node["pricePerColor"].Int(0, kMaxPrice);
    return p;
}

// The number of prices is the number of choices, so it also limits the default.
PricedSpec ReadPriced(const ContentNode& node) {
    PricedSpec p;
    p.prices = Prices(node["prices"]);
    ReadKeys(p, node, p.prices.size());
    return p;
}

// The default is the car's stock look, so it has no light; every other choice is sold.
NeonSpec ReadNeon(const ContentNode& node) {
    NeonSpec spec;
    auto lights = node["lights"];
    lights.ExpectArray();
    if (lights.size() < 2) lights.Fail("no light and at least one colour");
    for (size_t i = 0; i < lights.size(); ++i) {
        NeonSpec::Light light;
        // An entry without "color" leaves the optional empty, which means no light.
        if (lights[i].Has("color")) light.color = lights[i]["color"].Colour();
        spec.lights.push_back(light);
    }
    // The keys come between the two loops because the second needs the default index to tell the
    // stock entry from the sold ones. With three lights and default 0, entry 0 must have no colour
    // and keeps price 0, while entries 1 and 2 each need a price of at least 1.
    ReadKeys(spec, node, spec.lights.size());
    for (size_t i = 0; i < lights.size(); ++i) {
        const bool stock = static_cast<int>(i) == spec._default;
        if (stock && spec.lights[i].color)
            lights[i]["color"].Fail("the default choice is no light");
        // A free light would be offered for 0 coins; only the default is free.
        if (!stock) spec.lights[i].price = lights[i]["price"].Int(1, kMaxPrice);
    }
    return spec;
}

// Reads what the upgrade chains share, price and keys; `fill` is called once per level to read the
// fields that only that Level type has.
template <class Level, class Fill>
LevelsSpec<Level> ReadLevels(const ContentNode& node, Fill fill) {
    LevelsSpec<Level> spec;
    auto levels = node["levels"];
    levels.ExpectArray();
    for (size_t i = 0; i < levels.size(); ++i) {
        Level level;
        level.price = levels[i]["price"].Int(0, kMaxPrice);
        fill(level, levels[i]);
        spec.levels.push_back(level);
    }
    ReadKeys(spec, node, spec.levels.size());
    return spec;
}

}  // namespace

ModificationSpec ModificationSpec::Read(const ContentNode& node) {
    using namespace Tavrino::CarSystem2D;
    ModificationSpec m;
    m.bodyPaint = ReadPalette(node["bodyPaint"]);
    m.caliperPaint = ReadPalette(node["caliperPaint"]);
    m.rimPaint = ReadPalette(node["rimPaint"]);
    m.rims = ReadPriced(node["rims"]);
    m.tyres = ReadPriced(node["tyres"]);
    m.frontBumpers = ReadPriced(node["frontBumpers"]);
    m.rearBumpers = ReadPriced(node["rearBumpers"]);
    m.spoilers = ReadPriced(node["spoilers"]);
    auto horns = node["horns"];
    // ReadPriced returns only the PricedSpec part, so the cast assigns that base and leaves
    // `sounds` to be filled below.
    static_cast<PricedSpec&>(m.horns) = ReadPriced(horns);
    for (size_t i = 0; i < horns["sounds"].size(); ++i)
        m.horns.sounds.push_back(horns["sounds"][i].String());
    // Sounds and prices are parallel lists: horn i costs prices[i] and plays sounds[i].
    if (m.horns.sounds.size() != m.horns.prices.size()) horns["sounds"].Fail("one sound per price");
    auto glass = node["glassFilm"];
    // Film is priced by its darkness level, not by its colour, so the palette is read without
    // pricePerColor.
    static_cast<PaletteSpec&>(m.glassFilm) = ReadPalette(glass, false);
    for (size_t i = 0; i < glass["alphaLevels"].size(); ++i)
        m.glassFilm.alphaLevels.push_back(glass["alphaLevels"][i].Float(0.0f, 1.0f));
    m.glassFilm.levelPrices = Prices(glass["levelPrices"]);
    // Each alpha level has its price at the same index, and there must be at least one level.
    if (m.glassFilm.alphaLevels.empty() ||
        m.glassFilm.levelPrices.size() != m.glassFilm.alphaLevels.size())
        glass["levelPrices"].Fail("one price per film level");
    m.neon = ReadNeon(node["neon"]);
    auto suspension = node["suspension"];
    // This group has no list in the content; its count is fixed at 2, so the default is 0 or 1.
    ReadKeys(m.suspension, suspension, 2);
    m.suspension.settingPrice = suspension["settingPrice"].Int(0, kMaxPrice);
    m.engine = ReadLevels<Engine>(node["engine"], [](Engine& e, const ContentNode& n) {
        e.torque = n["torque"].Float(0.0f, 100000.0f);
        e.maxTorque = n["maxTorque"].Float(1.0f, 100000.0f);
    });
    m.handling = ReadLevels<Handling>(node["handling"], [](Handling& h, const ContentNode& n) {
        h.value = n["value"].Float(0.0f, 10.0f);
    });
    m.airControl =
        ReadLevels<AirControl>(node["airControl"], [](AirControl& a, const ContentNode& n) {
            a.rotationTorque = n["rotationTorque"].Float(0.0f, 1000.0f);
        });
    return m;
}

// The pointers lead into this spec, so they are valid only while it exists. The list is kept by
// hand: a new group must be added here or its ID escapes the uniqueness check.
std::vector<const GroupKeys*> ModificationSpec::Groups() const {
    return {&bodyPaint,    &caliperPaint, &rimPaint, &rims,     &tyres,
            &frontBumpers, &rearBumpers,  &spoilers, &horns,    &glassFilm,
            &neon,         &suspension,   &engine,   &handling, &airControl};
}
