#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"

namespace platform {

/// One object a PositionConstraint follows, with its share of the pull.
struct ConstraintSource {
    Ref<GameObject> sourceTransform;
    float weight = 1.0f;
};

/// Moves its object (a camera) to the weighted mean of its sources' positions plus
/// `translationOffset`, in LateUpdate, so it sees where everything ended up this frame.
/// `weight` blends between `translationAtRest` (0) and the followed position (1). Sources that
/// are gone or weigh nothing are skipped; with none left the object stays where it is.
class PositionConstraint : public Component {
  public:
    bool constraintActive = true;
    float weight = 1.0f;
    Vector3 translationOffset;
    Vector3 translationAtRest;

    int sourceCount() const { return static_cast<int>(m_sources.size()); }
    /// Returns the new source's index.
    int AddSource(ConstraintSource source);
    /// Throws std::out_of_range for an invalid index.
    void RemoveSource(int index);
    const ConstraintSource& GetSource(int index) const;
    void SetSource(int index, ConstraintSource source);
    const std::vector<ConstraintSource>& GetSources() const { return m_sources; }
    /// Replaces the whole list (the camera switching from the garage to the car).
    void SetSources(std::vector<ConstraintSource> sources) { m_sources = std::move(sources); }

    void LateUpdate() override;

  private:
    std::vector<ConstraintSource> m_sources;
};

}  // namespace platform
