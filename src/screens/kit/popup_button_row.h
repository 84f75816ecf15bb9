#pragma once

#include "platform/core/component.h"

/// Keeps the popup's button row inside its panel: the buttons share the row's width, each at
/// most `maxWidth` wide, so a popup with many buttons narrows them instead of spilling out.
/// Runs after the popup's buttons were made (Update) and before the frame is laid out and drawn.
class PopupButtonRow : public platform::Component {
  public:
    float maxWidth = 400.0f;
    /// The row's width in canvas units.
    float width = 1100.0f;

    void LateUpdate() override;
};
