#include "command_line.h"

#include <charconv>

namespace {

bool ParseCount(const std::string& text, int64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// "WxH" with both sides from 16 to 8192 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int64_t w = 0, h = 0;
    if (!ParseCount(text.substr(0, x), w) || !ParseCount(text.substr(x + 1), h)) return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine result;
    size_t first = 0;
    if (!args.empty() && args[0] == "shot") {
        result.command = Command::Shot;
        result.headless = true;
        first = 1;
    }
    const bool shot = result.command == Command::Shot;
    for (size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = "option '" + arg + "' needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            result.help = true;
        } else if (arg == "--version") {
            result.version = true;
        } else if (arg == "--headless") {
            result.headless = true;
        } else if (arg == "--data-dir") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            result.dataDir = *v;
        } else if (arg == "--frames") {
            const std::string* v = value();
            if (!v) return std::nullopt;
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
                error = "option '--size' takes WIDTHxHEIGHT (16 to 8192 pixels each), not '" + *v + "'";
                return std::nullopt;
            }
        } else if (shot && arg == "--show") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            result.show = *v;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    if (shot && result.out.empty() && !result.help && !result.version) {
        error = "shot needs --out FILE.png";
        return std::nullopt;
    }
    return result;
}

std::string CommandLine::Usage() {
    return "usage: dorvela [--data-dir DIR] [--headless] [--frames N] [--help] [--version]\n"
           "       dorvela shot --out FILE.png [--size WxH] [--frames N] [--show SCREEN] [--data-dir DIR]\n"
           "  --data-dir DIR  keep progress (settings.db) in DIR instead of the default data dir\n"
           "  --headless      run without a window (fixed 1/60 s frames, no sound)\n"
           "  --frames N      run N frames, then exit (shot: frames before the capture, default 1)\n"
           "  --help          show this text\n"
           "  --version       show the version\n"
           "shot renders the game headless into a PNG:\n"
           "  --out FILE.png  where to write the picture\n"
           "  --size WxH      picture size in pixels (default 1280x720)\n"
           "  --show SCREEN   fade this screen in first and capture it fully shown (menu, loading, ...;\n"
           "                  popup: the not-enough-coins popup, ad: a rewarded house ad)\n";
}
