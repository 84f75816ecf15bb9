/*
 * Keeps a list of weighted sources and, late in the frame, moves the object to their mean
 * position. Indices are positions in that list and go through CheckIndex before use.
 */
#include "platform/video/position_constraint.h"

#include <stdexcept>

#include "platform/core/transform.h"

namespace platform {

namespace {
void CheckIndex(int index, size_t size) {
    if (index < 0 || static_cast<size_t>(index) >= size)
        throw std::out_of_range("constraint source index " + std::to_string(index) +
                                " out of range");
}
}  // namespace

int PositionConstraint::AddSource(ConstraintSource source) {
    m_sources.push_back(std::move(source));
    return static_cast<int>(m_sources.size()) - 1;
}

void PositionConstraint::RemoveSource(int index) {
    CheckIndex(index, m_sources.size());
    // Later sources move down by one, so indices that AddSource returned for them no longer fit.
    m_sources.erase(m_sources.begin() + index);
}

const ConstraintSource& PositionConstraint::GetSource(int index) const {
    CheckIndex(index, m_sources.size());
    return m_sources[static_cast<size_t>(index)];
}

void PositionConstraint::SetSource(int index, ConstraintSource source) {
    CheckIndex(index, m_sources.size());
    m_sources[static_cast<size_t>(index)] = std::move(source);
}

void PositionConstraint::LateUpdate() {
    if (!constraintActive) return;
    Vector2 sum;
    float total = 0.0f;
    for (const ConstraintSource& s : m_sources) {
        GameObject* source = s.sourceTransform.get();
        if (!source || s.weight <= 0.0f) continue;
        sum += source->transform().position() * s.weight;
        total += s.weight;
    }
    // Also guards the division below. Sources at x 0 and 10 with weights 1 and 3 give 30 / 4 =
    // 7.5.
    if (total <= 0.0f) return;
    const Vector2 followed = sum / total + translationOffset.xy();
    // The offset belongs to the followed position only; the rest position is used as it is.
    transform().SetPosition(Vector2::Lerp(translationAtRest.xy(), followed, weight));
}

}  // namespace platform
