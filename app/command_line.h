#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// What the player or a tool asked for on the command line.
struct CommandLine {
    enum class Command { Play, Shot, Sim };

    Command command = Command::Play;
    std::string dataDir;  // empty: the default data dir (shot: a store in memory)
    bool headless = false;
    bool showFps = false;  // overlay the frame time and frames per second (F3 toggles it)
    int64_t frames = -1;   // -1: until the player quits (shot: 1 frame before the capture)
    std::string raceLink;  // a friend's race link to open once the menu is up
    bool help = false;
    bool version = false;
    // dorvela shot
    std::string out;  // the PNG to write
    int width = 1280;
    int height = 720;
    std::string show;               // the screen to fade in first, a UIController field name
    bool list = false;              // print the names --show takes instead of rendering
    std::array<int, 4> safeArea{};  // pixels a notch covers: left, top, right, bottom
    // dorvela sim
    std::string map = "Adana";   // by name as the map list shows it
    int car = -1;                // index in the garage; -1: the stored choice
    std::string drive = "auto";  // gas, brake, idle or auto
    double seconds = 1800.0;     // game time a run may take before it counts as a timeout
    int runs = 1;
    uint64_t seed = 1;
    int economy = 0;            // runs of the economy player; 0: plain runs
    bool doubleCoins = true;    // the economy player takes the double-coins reward when offered
    double dayHours = 0.0;      // the economy player comes back daily, a day every this many hours
    bool ladder = false;        // distances by car and upgrade level on every map
    int level = 0;              // every upgrade of the driven car at this level first; 0: as stored
    double monkeyHours = -1.0;  // --monkey: simulated hours of random play; negative: no monkey
    // Not in the usage: draw off screen and exit after the first frame that shows the menu,
    // printing the milliseconds since the process started (the start-up benchmark).
    bool startupProbe = false;

    /// Parses the arguments after the program name; on a bad one, `error` names it.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args,
                                            std::string& error);
    static std::string Usage();
};
