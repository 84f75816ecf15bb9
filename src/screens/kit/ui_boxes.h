#pragma once

#include <string>

#include "platform/video/sprite.h"

/// What the UI needs to stretch its box pictures (buttons, panels, pills, bars): each one's
/// nine-slice border and how far its face sits above its middle, as the art manifest
/// (ui.json, "boxes") gives them.
class UiBoxes {
  public:
    struct Box {
        platform::SpriteBorder border;
        /// The shadow or lip under the face lifts it; labels sit on the face.
        float faceLift = 0.0f;
    };

    /// The box drawn as `picture`; a picture the manifest does not list stretches as a whole.
    static const Box& Of(const std::string& picture);
};
