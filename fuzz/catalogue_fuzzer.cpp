// The catalogue reader on arbitrary bytes, as they arrive from the catalogue link. It must answer
// "a list" or "not the catalogue", and a list it gives must be the document's: written back as a
// catalogue and read again, it reads the same.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "services/our_other_games.h"

using Tavrino::OurOtherGames;

namespace {

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "catalogue reader: %s\n", what);
    std::abort();
}

nlohmann::json Write(const OurOtherGames::ResponseData& data) {
    nlohmann::json games = nlohmann::json::array();
    for (const auto& game : data.games)
        games.push_back({{"name", game->name}, {"image", game->image}});
    return {{"games", games}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    auto parsed = OurOtherGames::ResponseData::Parse(body);
    if (!parsed) return 0;
    for (const auto& game : parsed->games)
        if (!game || game->_sprite) Fault("a game of a fresh list is missing or has a picture");
    auto again = OurOtherGames::ResponseData::Parse(Write(*parsed).dump());
    if (!again || again->games.size() != parsed->games.size()) Fault("the list does not read back");
    for (size_t i = 0; i < parsed->games.size(); ++i)
        if (again->games[i]->name != parsed->games[i]->name ||
            again->games[i]->image != parsed->games[i]->image)
            Fault("a game does not read back");
    return 0;
}
