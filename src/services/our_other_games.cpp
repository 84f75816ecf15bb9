/*
 * Downloads a JSON catalogue of games, and then their pictures, in coroutines run by one
 * persistent component. Fetch goes through DownloadData, whose routine parses the body into
 * lastResponse, and then calls GetSprite on each listed game; that runs DownloadImage and stores
 * the decoded picture in the Game. Results come back through callbacks, which may be empty. When a
 * download fails or the document is rejected, lastResponse stays as it was and the callback still
 * receives it.
 */
#include "services/our_other_games.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <span>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/persistent_instance.h"
#include "platform/net/http_client.h"
#include "platform/video/image_codec.h"
#include "platform/video/sprite.h"
#include "platform/video/texture.h"

namespace Tavrino {

platform::Ref<OurOtherGames> OurOtherGames::instance;

namespace {

// The first `count` UTF-8 characters of `text` (the JSON reader has checked the encoding).
std::string CutToCharacters(std::string text, size_t count) {
    size_t characters = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        // A byte of the form 10xxxxxx continues a character, any other starts one. With a count of
        // 2, "aşk" (ş takes two bytes) meets its third start at index 3 and is cut there to "aş",
        // so no character is split.
        const bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        if (starts && characters++ == count) {
            text.resize(at);
            break;
        }
    }
    return text;
}

std::shared_ptr<OurOtherGames::Game> ReadGame(const nlohmann::json& entry) {
    if (!entry.is_object()) return nullptr;
    auto name = entry.find("name");
    auto image = entry.find("image");
    if (name == entry.end() || image == entry.end() || !name->is_string() || !image->is_string())
        return nullptr;
    auto game = std::make_shared<OurOtherGames::Game>();
    game->name =
        CutToCharacters(name->get<std::string>(), OurOtherGames::ResponseData::kMaxNameLength);
    game->image = image->get<std::string>();
    return game;
}

// The engine's bounds for text and pictures, with the catalogue's own time limit.
platform::HttpLimits Limits(size_t maxBodyBytes, float timeoutSeconds) {
    platform::HttpLimits limits;
    limits.maxBodyBytes = maxBodyBytes;
    limits.totalTimeoutMs = static_cast<long>(timeoutSeconds * 1000.0f);
    // Connecting is part of the total time, so its limit is never left longer than the total.
    limits.connectTimeoutMs = std::min(limits.connectTimeoutMs, limits.totalTimeoutMs);
    return limits;
}

platform::HttpClient& Client() {
    return platform::Engine::Current().Module<platform::HttpClient>();
}

}  // namespace

std::optional<OurOtherGames::ResponseData> OurOtherGames::ResponseData::Parse(
    std::string_view body) {
    // With exceptions switched off by the last argument, broken JSON comes back as a discarded
    // value, tested next.
    const nlohmann::json root = nlohmann::json::parse(body, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    auto games = root.find("games");
    if (games == root.end() || !games->is_array()) return std::nullopt;
    ResponseData data;
    for (const nlohmann::json& entry : *games) {
        // Checked before the entry is read, so a malformed entry after the fiftieth does not
        // reject the document.
        if (data.games.size() == kMaxGames) break;
        auto game = ReadGame(entry);
        // One bad entry means the document is not the catalogue; half a list would mislead.
        if (!game) return std::nullopt;
        data.games.push_back(std::move(game));
    }
    return data;
}

OurOtherGames::Picture OurOtherGames::MakePicture(std::string_view bytes, const std::string& name,
                                                  int maxSide) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    auto pixels =
        platform::ImageCodec::Decode(std::span<const uint8_t>(data, bytes.size()), maxSide);
    if (!pixels) return nullptr;
    return platform::Sprite::FromTexture(platform::Texture::FromPixels(std::move(*pixels), name));
}

void OurOtherGames::Game::GetSprite(PictureCallback callback) {
    if (_sprite) {
        if (callback) callback(_sprite);
        return;
    }
    if (!instance) {
        if (callback) callback(nullptr);
        return;
    }
    instance->DownloadImage(
        image, [self = shared_from_this(), callback = std::move(callback)](Picture picture) {
            // Only a real picture is cached, so after a failure the next GetSprite tries the
            // download again. The captured self keeps the Game alive until then.
            if (picture) self->_sprite = picture;
            if (callback) callback(std::move(picture));
        });
}

OurOtherGames& OurOtherGames::GetInstance() {
    if (!instance) platform::GameObject::Create("OurOtherGames").AddComponent<OurOtherGames>();
    // Relies on Awake having claimed the instance by the time AddComponent returns.
    return *instance;
}

void OurOtherGames::Awake() {
    platform::ClaimPersistentInstance(instance, *this, platform::DuplicateRemoval::Object);
}

void OurOtherGames::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the real instance.
    if (instance.get() == this) instance = nullptr;
}

void OurOtherGames::Fetch() {
    if (json.empty()) return;  // made on demand: nothing to fetch, the list stays as it is
    DownloadData([](const ResponseData& result) {
        // After a failed download this walks the old list: games with a picture answer from their
        // cache, the others try again.
        for (const auto& game : result.games) game->GetSprite({});
    });
}

void OurOtherGames::DownloadData(std::function<void(const ResponseData&)> callback) {
    if (json.empty()) {
        if (callback) callback(lastResponse);
        return;
    }
    StartCoroutine(DownloadDataIE(std::move(callback)));
}

void OurOtherGames::DownloadImage(const std::string& uri, PictureCallback callback) {
    StartCoroutine(DownloadImageIE(uri, std::move(callback)));
}

platform::Routine OurOtherGames::DownloadDataIE(std::function<void(const ResponseData&)> callback) {
    auto request = Client().Get(json, Limits(1u << 20, timeoutSeconds));
    co_await request;
    const platform::HttpResult& result = request->result();
    if (!result.ok) {
        platform::Log::Warning("catalogue download failed: " + result.error);
    } else if (auto parsed = ResponseData::Parse(result.body)) {
        lastResponse = std::move(*parsed);
    } else {
        platform::Log::Warning("catalogue is not a list of games; keeping the one in hand");
    }
    if (callback) callback(lastResponse);
}

// The uri is taken by value because the routine still needs it after the co_await, when the
// caller's string may be gone.
platform::Routine OurOtherGames::DownloadImageIE(std::string uri, PictureCallback callback) {
    auto request = Client().Get(uri, Limits(8u << 20, timeoutSeconds));
    co_await request;
    Picture picture;
    const platform::HttpResult& result = request->result();
    if (result.ok) picture = MakePicture(result.body, uri, maxPictureSide);
    if (!picture) platform::Log::Warning("game picture not loaded: " + uri);
    // The callback runs on failure too, with null, so a waiting caller always hears back once the
    // request ends.
    if (callback) callback(std::move(picture));
}

}  // namespace Tavrino
