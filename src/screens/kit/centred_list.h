#pragma once

#include "platform/ui/layout_group.h"

/// On a sideways list's view: while its content fits the part of the view a notch leaves clear,
/// it stands in the middle of that part and does not scroll; once it is wider it starts at the
/// left edge and scrolls as usual. Worked out in the layout pass, so a new notch or window
/// shape is met in the same frame.
class CentredList : public platform::LayoutGroup {
  public:
    void Arrange(const platform::Rect& ownRect) override;

  protected:
    platform::Vector2 ContentSize(const platform::Rect&) const override { return {}; }

  private:
    bool m_centred = false;
};
