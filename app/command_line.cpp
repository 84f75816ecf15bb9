/*
 * Turns the argument list into a CommandLine, or into nothing plus a message about what was wrong.
 * An optional first word picks the subcommand; the loop then tests each argument against a chain
 * of branches, many of them open to one subcommand, so an option of another subcommand drops
 * through to the unknown-option error. The small parsers at the top judge a whole string and
 * answer true or false, and Parse words the message. The check that spans several options waits
 * until the loop is over, because options may come in any order.
 */
#include "command_line.h"

#include <array>
#include <charconv>

namespace {

// from_chars stops at the first character that does not belong to the number, so comparing end
// with the end of the text refuses tails such as "12x". Empty text, a leading space or plus sign,
// and numbers too big for int64_t fail through ec. On "-5" the parse itself works and out already
// holds -5 when false comes back, so callers must not use out after a failure.
bool ParseCount(const std::string& text, int64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// "WxH" with both sides from 16 to 8192 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "1280x720" gives "1280" and "720", while "12x7x2" leaves "7x2" for
    // the height, which ParseCount refuses.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int64_t w = 0, h = 0;
    if (!ParseCount(text.substr(0, x), w) || !ParseCount(text.substr(x + 1), h)) return false;
    // The range is tested on the 64-bit values, before the casts to int, so a huge number cannot
    // wrap round into the allowed range.
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    // Both sides are written together once everything has passed, so a bad text leaves the
    // caller's width and height as they were.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Four pixel counts "LEFT,TOP,RIGHT,BOTTOM", each at most 4096.
bool ParseInsets(const std::string& text, std::array<int, 4>& out) {
    size_t at = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        // The last field runs to the end of the text instead of to a comma, so a fifth number
        // stays inside it and is refused: in "0,44,0,34,9" the last piece is "34,9".
        const size_t comma = i + 1 < out.size() ? text.find(',', at) : text.size();
        int64_t n = 0;
        // The npos test has to come first. Without it a text short of commas would pass its tail
        // as this field, and comma + 1 would then wrap to 0 and read the text again from the
        // start.
        if (comma == std::string::npos || !ParseCount(text.substr(at, comma - at), n) || n > 4096)
            return false;
        // Fields are stored as they pass, so a failure further on leaves out partly filled; Parse
        // drops its whole result in that case.
        out[i] = static_cast<int>(n);
        at = comma + 1;
    }
    return true;
}

// Takes fractions and exponents, such as 0.5 or 1e3. from_chars also reads "nan" and "inf": both
// comparisons are false for NaN, and the upper limit stops infinity.
bool ParseSeconds(const std::string& text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0.0 && out <= 1e7;
}

}  // namespace

// error is written just on the paths that return nullopt, so it means nothing after a success. An
// option given twice is no error: the later value overwrites the earlier one.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine result;
    size_t first = 0;
    // The subcommand is recognised as the first argument and nowhere else, so "--fps shot" fails
    // on the word shot. first becomes 1 to keep the loop from meeting the word again.
    if (!args.empty() && (args[0] == "shot" || args[0] == "sim")) {
        result.command = args[0] == "shot" ? Command::Shot : Command::Sim;
        // Both subcommands imply headless, so adding --headless to them changes nothing.
        result.headless = true;
        first = 1;
    }
    // When both flags are false the command is plain play, and that is how the branches below test
    // for it.
    const bool shot = result.command == Command::Shot;
    const bool sim = result.command == Command::Sim;
    for (size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the argument after arg as its value and moves i onto it, so the loop's own step
        // then goes past it. Whatever comes next is taken, even if it looks like an option: in
        // "--out --list" the file name is "--list". Call it once per option, as a second call
        // would swallow another argument.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = "option '" + arg + "' needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        // Help does not end the parse, so a bad argument after it still fails the whole line.
        if (arg == "--help" || arg == "-h") {
            result.help = true;
        } else if (arg == "--version") {
            result.version = true;
        } else if (!shot && !sim && arg == "--startup-probe") {
            result.startupProbe = true;
        } else if (!sim && arg == "--fps") {
            result.showFps = true;
        } else if (!shot && !sim && arg == "--race") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            result.raceLink = *v;
        } else if (arg == "--headless") {
            result.headless = true;
        } else if (arg == "--data-dir") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            result.dataDir = *v;
        } else if (arg == "--frames") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // Zero is accepted, but the default of -1 cannot be typed, since ParseCount refuses
            // negative numbers.
            if (!ParseCount(*v, result.frames)) {
                error = "option '--frames' takes a whole number of frames, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (shot && arg == "--out") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            result.out = *v;
        } else if (shot && arg == "--size") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (!ParseSize(*v, result.width, result.height)) {
                error =
                    "option '--size' takes WIDTHxHEIGHT (16 to 8192 pixels each), not '" + *v + "'";
                return std::nullopt;
            }
        } else if (shot && arg == "--safe-area") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (!ParseInsets(*v, result.safeArea)) {
                error = "option '--safe-area' takes LEFT,TOP,RIGHT,BOTTOM pixels, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (shot && arg == "--list") {
            result.list = true;
        } else if (shot && arg == "--show") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // The name is stored as typed, so a misspelt screen gets through the parse; --map
            // treats its name the same way.
            result.show = *v;
        } else if (sim && arg == "--map") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            result.map = *v;
        } else if (sim && arg == "--no-double") {
            result.doubleCoins = false;
        } else if (sim && arg == "--ladder") {
            result.ladder = true;
        } else if (sim && (arg == "--car" || arg == "--runs" || arg == "--seed" ||
                           arg == "--economy" || arg == "--level")) {
            const std::string* v = value();
            if (!v) return std::nullopt;
            int64_t n = 0;
            // Five options share this check. The limit of 1000000000 fits a 32-bit int, whose
            // largest value is 2147483647, so the casts below keep the number whole. As negatives
            // are refused, --car cannot be set back to its default of -1.
            if (!ParseCount(*v, n) || n > 1000000000) {
                error = "option '" + arg + "' takes a whole number, not '" + *v + "'";
                return std::nullopt;
            }
            // arg still names the option although value() has moved i on, because the reference
            // was bound before the move.
            if (arg == "--car") result.car = static_cast<int>(n);
            if (arg == "--runs") result.runs = static_cast<int>(n);
            if (arg == "--seed") result.seed = static_cast<uint64_t>(n);
            if (arg == "--economy") result.economy = static_cast<int>(n);
            if (arg == "--level") result.level = static_cast<int>(n);
        } else if (sim && arg == "--drive") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // The mode stays a plain string, so this list is what keeps unknown modes out. A new
            // mode has to be added here, in the message and in Usage.
            if (*v != "gas" && *v != "brake" && *v != "idle" && *v != "auto" && *v != "flip") {
                error = "option '--drive' takes gas, brake, idle, auto or flip, not '" + *v + "'";
                return std::nullopt;
            }
            result.drive = *v;
        } else if (sim && arg == "--seconds") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (!ParseSeconds(*v, result.seconds)) {
                error =
                    "option '--seconds' takes a number of seconds of at least 0, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (sim && arg == "--daily") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // Zero gets through ParseSeconds but is refused here, since 0.0 is also the field's
            // default and the option would look as if it had not been given. 24 passes, 24.5 does
            // not.
            if (!ParseSeconds(*v, result.dayHours) || !(result.dayHours > 0.0) ||
                result.dayHours > 24.0) {
                error = "option '--daily' takes a number of hours above 0, at most 24, not '" + *v +
                        "'";
                return std::nullopt;
            }
        } else if (sim && arg == "--monkey") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // Zero hours is a legal request here, because "no monkey" is marked by a negative
            // number and not by 0.
            if (!ParseSeconds(*v, result.monkeyHours) || result.monkeyHours > 1000.0) {
                error =
                    "option '--monkey' takes a number of hours from 0 to 1000, not '" + *v + "'";
                return std::nullopt;
            }
        } else {
            // Names are compared whole, so a value joined on with an equals sign, as in
            // "--frames=5", ends here, and so does a stray word.
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // Tested after the loop because --list, --help or --version may follow later and lift the need
    // for a file. An empty name given to --out counts as no name.
    if (shot && result.out.empty() && !result.list && !result.help && !result.version) {
        error = "shot needs --out FILE.png";
        return std::nullopt;
    }
    return result;
}

// The defaults quoted in the text (Adana, 1280x720, 1800 seconds, 1 run, seed 1) are typed by hand
// and repeat the initial values in CommandLine, so change both together.
std::string CommandLine::Usage() {
    return "usage: dorvela [--data-dir DIR] [--headless] [--frames N] [--fps] [--race LINK] "
           "[--help] [--version]\n"
           "       dorvela shot --out FILE.png [--size WxH] [--frames N] [--show SCREEN] "
           "[--data-dir DIR] [--fps]\n"
           "                    [--safe-area L,T,R,B]\n"
           "       dorvela shot --list\n"
           "       dorvela sim [--data-dir DIR] [--map NAME] [--car INDEX] [--level N] [--drive "
           "gas|brake|idle|auto|flip]\n"
           "                   [--seconds S] [--runs N] [--seed N] [--economy RUNS [--no-double]\n"
           "                   [--daily HOURS]]\n"
           "                   [--ladder] [--monkey HOURS]\n"
           "  --data-dir DIR  keep progress (settings.db) in DIR instead of the default data dir\n"
           "  --headless      run without a window (fixed 1/60 s frames, no sound)\n"
           "  --frames N      run N frames, then exit (shot: frames before the capture, default "
           "1)\n"
           "  --fps           show the frame time and frames per second (F3 shows or hides them)\n"
           "  --race LINK     open a friend's race link: race their ghost on their course\n"
           "  --help          show this text\n"
           "  --version       show the version\n"
           "shot renders the game headless into a PNG:\n"
           "  --out FILE.png  where to write the picture\n"
           "  --size WxH      picture size in pixels (default 1280x720)\n"
           "  --show SCREEN   fade this screen in first and capture it fully shown (menu, loading, "
           "...;\n"
           "                  popup: the not-enough-coins popup, ad: a rewarded house ad,\n"
           "                  run:MAP: a run on MAP up to its first coin)\n"
           "  --list          print every name --show takes, one a line\n"
           "sim plays runs headless through the real game and prints one JSON report per run:\n"
           "  --map NAME      Adana, Ankara or İstanbul (default Adana)\n"
           "  --car INDEX     the garage's car by index (default: the stored choice)\n"
           "  --level N       first put every upgrade of that car at level N (1: stock; stored)\n"
           "  --drive MODE    hold gas, hold brake, idle, auto (a careful autopilot; default), or\n"
           "                  flip (the autopilot backflipping off every big jump)\n"
           "  --seconds S     game seconds before a run counts as a timeout (default 1800)\n"
           "  --runs N        runs to play (default 1)\n"
           "  --seed N        the random seed (default 1)\n"
           "  --economy RUNS  play RUNS runs as a new player who spends the coins after each run\n"
           "                  (the car's upgrades, then maps, then cars) and print a table\n"
           "  --no-double     with --economy: never take the double-coins reward\n"
           "  --daily HOURS   with --economy: a new day every HOURS of play; each day the player\n"
           "                  claims the daily reward and first drives the course of the day\n"
           "  --ladder        instead of runs: a table per map of the metres each car gets at\n"
           "                  each upgrade level with the autopilot, and stock with the gas held\n"
           "                  (without --data-dir it plays in a scratch dir)\n"
           "  --monkey HOURS  instead of runs: press random controls for HOURS of simulated time,\n"
           "                  print a summary, exit 1 on an unexpected log line or memory growth\n"
           "                  (without --data-dir it plays a fresh install in a scratch dir)\n";
}
