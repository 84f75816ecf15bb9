#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/video/image_codec.h"

namespace platform {
class Sprite;
}

namespace Tavrino {

/// The maker's other games, listed on the quit screen. A persistent singleton: it downloads
/// the catalogue once consent exists, keeps the last good list in memory (a failed or
/// malformed download never replaces it) and caches each game's picture on its Game.
class OurOtherGames : public platform::Component {
  public:
    using Picture = std::shared_ptr<platform::Sprite>;
    using PictureCallback = std::function<void(Picture)>;

    /// Games live in shared_ptrs (as ResponseData holds them), so a picture download can keep
    /// its Game alive when a new list replaces the one it came from.
    struct Game : std::enable_shared_from_this<Game> {
        std::string name;
        std::string image;
        /// The downloaded picture, or null; not part of the catalogue document.
        Picture _sprite;

        /// Hands over the cached picture at once, else downloads it (through the instance)
        /// and caches what came. Without an instance the callback gets null at once.
        void GetSprite(PictureCallback callback);
    };

    struct ResponseData {
        /// A catalogue lists a handful of games; past this many the rest are not read, so a
        /// hostile document cannot make thousands of rows and picture downloads.
        static constexpr size_t kMaxGames = 50;
        /// Longer names are cut (at a character boundary) to this many characters.
        static constexpr size_t kMaxNameLength = 100;

        std::vector<std::shared_ptr<Game>> games;

        /// The catalogue document {"games":[{"name":..,"image":..}]}; nullopt for anything
        /// else (not JSON, no "games" array, an entry that is not an object of two strings).
        static std::optional<ResponseData> Parse(std::string_view body);
    };

    static platform::Ref<OurOtherGames> instance;

    /// The catalogue link; empty for an instance made on demand, which then fetches nothing.
    std::string json;
    ResponseData lastResponse;
    /// A catalogue or picture download that takes longer than this fails (and keeps what is in
    /// hand).
    float timeoutSeconds = 15.0f;
    /// A picture stated larger than this on either side is not decoded (a row shows it at
    /// thumbnail size; 1024 x 1024 RGBA is 4 MiB).
    int maxPictureSide = 1024;

    /// The instance, made on a new object "OurOtherGames" when there is none.
    static OurOtherGames& GetInstance();

    /// Downloads the catalogue, then starts every game's picture download to fill the cache.
    void Fetch();
    /// Downloads the catalogue; `callback` gets the new list, or the one in hand on failure.
    void DownloadData(std::function<void(const ResponseData&)> callback);
    /// A downloaded picture's bytes (PNG or JPEG) as a picture of the whole texture, pivot at
    /// the centre; null when they are not a picture the game takes.
    static Picture MakePicture(std::string_view bytes, const std::string& name,
                               int maxSide = platform::ImageCodec::kMaxSide);
    /// Downloads one picture; `callback` gets it, or null on any failure.
    void DownloadImage(const std::string& uri, PictureCallback callback);

    /// Becomes the instance and survives scene loads; a later duplicate removes its object.
    void Awake() override;
    void OnDestroy() override;

  private:
    platform::Routine DownloadDataIE(std::function<void(const ResponseData&)> callback);
    platform::Routine DownloadImageIE(std::string uri, PictureCallback callback);
};

}  // namespace Tavrino
