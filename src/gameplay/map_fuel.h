#pragma once

#include "platform/core/component.h"

/// A fuel can on the course: driving through it fills the tank and counts towards the
/// collected-fuel mission.
class MapFuel : public platform::Component {
  public:
    void OnTriggerEnter2D(platform::Collider2D& other) override;

  private:
    bool m_taken = false;
};
