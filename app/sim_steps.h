#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {
class Engine;
class GameObject;
}  // namespace platform
class Map;

/// The steps a headless player takes through the real game: waiting for the game, tapping
/// controls on screens as they become ready, finding a map by the name a player types.
namespace SimSteps {

/// Frames a single step may wait for the game before it gives up.
constexpr int kStepFrameLimit = 1200;

/// Runs frames until `done` holds, at most `limit` frames; returns `done()`.
bool RunUntil(platform::Engine& engine, const std::function<bool()>& done,
              int64_t limit = kStepFrameLimit);

/// Loads the boot scene and waits for the garage; false when the game scene did not start.
bool StartGame(platform::Engine& engine);

/// Runs go far faster than real time: the house network is set to keep the game's clock, so
/// its latencies and frequency caps are what a player would meet.
void UseGameClockAds(platform::Engine& engine);

/// A fresh install opens on the consent screen; accepts it as a player would.
void AcceptConsent(platform::Engine& engine);

/// Every third start asks for a rating over the garage; answers "later" as a player in a hurry
/// would, so the runs that follow are driven, not held up behind it.
void AnswerRatingPrompt(platform::Engine& engine);

/// The map whose name folds to `name` ("istanbul" finds "İstanbul"; "daily" the course of the
/// day), or null.
Map* FindMap(const std::string& name);

/// Taps the control at `path` on `screen` once the screen takes input, again if the tap did not
/// land, until the screen starts to go (its input switches off at once when it does).
bool PressUntilScreenGoes(platform::Engine& engine, platform::GameObject& screen,
                          std::string_view path);

/// Taps the control at `path` on `screen` once, as soon as the screen takes input and the
/// control is shown; false when that did not happen within the step's frame limit.
bool TapWhenReady(platform::Engine& engine, platform::GameObject& screen, std::string_view path);

/// Turns the garage's arrow through the cars until car `index` is on show.
void ShowCar(platform::Engine& engine, int index);

/// Puts every performance upgrade of the car on show at `level` (1: stock), as stored levels
/// the car's next copies take up too; a level past a chain's last stops at its last.
void SetUpgradeLevel(int level);

}  // namespace SimSteps
