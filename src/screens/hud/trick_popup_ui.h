#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Text;
}

/// The run's bonus callout under the distance counter ("TAKLA! +50"): pops in, holds, fades.
class TrickPopupUI : public platform::Component {
  public:
    platform::Ref<platform::Text> textUI;
    /// Seconds a callout stays up.
    float showSeconds = 1.8f;

    /// Puts `text` up now, replacing any callout still showing.
    void Show(const std::string& text);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    float m_shownFor = 0.0f;
};
