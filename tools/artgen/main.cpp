// artgen: draws every picture of the game into ASSET_DIR; the coins' faces come from the
// values in CONTENT_DIR/maps.json.
// `artgen --sheet DIR OUT.png [PREFIX [CELL]]` makes a review sheet of what was drawn.

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>

#include <cairo.h>

#include "app_icon_art.h"
#include "asset_writer.h"
#include "background_art.h"
#include "car_art.h"
#include "contact_sheet.h"
#include "flat_ui_art.h"
#include "house_ad_art.h"
#include "icon_art.h"
#include "neon_art.h"
#include "pickup_art.h"
#include "record_flag_art.h"
#include "ui_art.h"
#include "wheel_art.h"

// Returns 0 on success, 1 when an exception is caught and 2 for a wrong argument count.
int main(int argc, char** argv) {
    const bool sheet = argc >= 4 && std::string(argv[1]) == "--sheet";
    if (argc != 3 && !sheet) {
        std::cerr
            << "usage: artgen ASSET_DIR CONTENT_DIR | artgen --sheet DIR OUT.png [PREFIX [CELL]]\n";
        return 2;
    }
    try {
        if (sheet) {
            // A cell size that is not a number makes stoi throw, which ends in the handler below.
            const int cell = argc >= 6 ? std::stoi(argv[5]) : 256;
            // The default cell of 256 gives 2048 / 256 = 8; the max keeps a cell above 2048 from
            // giving 0. Write takes the prefix before the output path, the reverse of the command
            // line.
            artgen::ContactSheet(cell, std::max(1, 2048 / cell))
                .Write(argv[2], argc >= 5 ? argv[4] : "", argv[3]);
            return 0;
        }
        artgen::AssetWriter out(argv[1]);
        const artgen::WheelArt wheels;
        // Must run before the cars, which take its result as input.
        const nlohmann::json wheelParts = wheels.Generate(out);
        out.WriteJson("cars.json", artgen::CarArt(wheels).Generate(out, wheelParts));
        out.WriteJson("pickups.json",
                      artgen::PickupArt(std::string(argv[2]) + "/maps.json").Generate(out));
        out.WriteJson("maps.json", artgen::BackgroundArt().Generate(out));
        nlohmann::json ui = artgen::UiArt().Generate(out);
        // Merges into the boxes already there; for a file named in both, the flat UI's entry wins.
        ui["boxes"].update(artgen::FlatUiArt().Generate(out));
        out.WriteJson("ui.json", ui);
        artgen::HouseAdArt().Generate(out);
        artgen::IconArt().Generate(out);
        artgen::RecordFlagArt().Generate(out);
        artgen::NeonArt().Generate(out);
        artgen::AppIconArt().Generate(out);
        out.WriteIndex();
    } catch (const std::exception& e) {
        std::cerr << "artgen: " << e.what() << '\n';
        return 1;
    }
    // Cairo requires that none of its objects are in use here, so this stays outside the block
    // that owns the writer and the painters.
    cairo_debug_reset_static_data();
    return 0;
}
