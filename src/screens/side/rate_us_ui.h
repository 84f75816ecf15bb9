#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

/// The rating prompt: on every third start after the first (the 4th, 7th, ...) it asks the
/// player to rate the game, until the player has rated it or declined for good. The component
/// stays active; it fades `wrapper` in and out.
class RateUsUI : public platform::Component {
  public:
    /// The prompt's panel.
    platform::Ref<platform::GameObject> wrapper;

    /// Starts counted so far ("rusc").
    static int SessionNumber();
    static void SetSessionNumber(int value);
    /// Rated or declined for good ("is_rated" holds 1).
    static bool IsRated();
    static void SetIsRated(bool value);

    /// Opens this app's store page and never asks again.
    void Rate();
    void Never();
    /// Asks again three starts later.
    void Close();

    /// Counts this start, after deciding whether it is one that asks.
    void Start() override;
};
