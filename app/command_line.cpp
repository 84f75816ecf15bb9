#include "command_line.h"

#include <charconv>

namespace {

bool ParseCount(const std::string& text, int64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine result;
    for (size_t i = 0; i < args.size(); ++i) {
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
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return result;
}

std::string CommandLine::Usage() {
    return "usage: dorvela [--data-dir DIR] [--headless] [--frames N] [--help] [--version]\n"
           "  --data-dir DIR  keep progress (settings.db) in DIR instead of the default data dir\n"
           "  --headless      run without a window (fixed 1/60 s frames, no sound)\n"
           "  --frames N      run N frames, then exit\n"
           "  --help          show this text\n"
           "  --version       show the version\n";
}
