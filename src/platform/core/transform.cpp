/*
 * Implements a 2D transform tree that stores local position, rotation and scale and computes world
 * values by walking up the parents on each call. World setters convert back to local values
 * through SetWorldPose. Changes to the pose or the parent end in Moved, which notifies the subtree
 * through the scene, except for poses that come from physics.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace platform {

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == m_parent) return;
    // A cycle would make the walks up the parents endless.
    if (newParent == this || (newParent && newParent->IsChildOf(*this)))
        throw std::invalid_argument(
            "a transform cannot become a child of itself or its descendant");
    // Read before relinking, because these values depend on the old parent.
    Vector2 worldPos = position();
    float worldRot = rotation();
    Vector2 worldScale = lossyScale();
    if (m_parent) std::erase(m_parent->m_children, this);
    m_parent = newParent;
    if (m_parent) m_parent->m_children.push_back(this);
    if (worldPositionStays) {
        Vector2 parentScale = m_parent ? m_parent->lossyScale() : Vector2::one();
        // A world scale of 2 under a parent scaled by 4 becomes 0.5 locally. A zero parent scale
        // cannot be divided out, so the world scale is stored as it is.
        m_localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                        parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y};
        // Without this the local pose stays and the object jumps along with its new parent.
        SetWorldPose(worldPos, worldRot);
    }
    // Active flags are refreshed first, so OnTransformChanged callbacks see the settled state.
    m_owner->scene().OnHierarchyChanged(*m_owner);
    Moved();
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("child index " + std::to_string(index) + " of '" + m_owner->name() +
                                "' (has " + std::to_string(childCount()) + ")");
    return *m_children[static_cast<size_t>(index)];
}

// Walks one name per level: "a/b" finds child a, then its child b. The first match wins without
// backtracking, and an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        auto it = std::find_if(node->m_children.begin(), node->m_children.end(),
                               [&](Transform* c) { return c->m_owner->name() == part; });
        if (it == node->m_children.end()) return nullptr;
        node = *it;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(node);
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return m_owner->scene().RootIndex(*m_owner);
    auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    // Roots have no sibling list, so their order cannot be changed here.
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    std::erase(siblings, this);
    // Clamped after the removal: with three siblings, index 5 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetLocalPosition(Vector2 p) {
    m_localPosition = p;
    Moved();
}

void Transform::SetLocalRotation(float degrees) {
    m_localRotation = degrees;
    Moved();
}

void Transform::SetLocalScale(Vector2 s) {
    m_localScale = s;
    Moved();
}

Vector2 Transform::position() const {
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

float Transform::rotation() const {
    return m_parent ? m_parent->rotation() + m_localRotation : m_localRotation;
}

Vector2 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotation, so it is only approximate under rotated
    // parents with uneven scale.
    return m_parent ? Scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

void Transform::SetPosition(Vector2 worldPosition) {
    SetPositionAndRotation(worldPosition, rotation());
}

void Transform::SetRotation(float worldDegrees) {
    SetPositionAndRotation(position(), worldDegrees);
}

void Transform::SetPositionAndRotation(Vector2 worldPosition, float worldDegrees) {
    SetWorldPose(worldPosition, worldDegrees);
    Moved();
}

// Leaves out Moved, so OnTransformChanged is not called for these poses.
void Transform::SetPoseFromPhysics(Vector2 worldPosition, float worldDegrees) {
    SetWorldPose(worldPosition, worldDegrees);
}

void Transform::SetWorldPose(Vector2 worldPosition, float worldDegrees) {
    if (m_parent) {
        m_localPosition = m_parent->InverseTransformPoint(worldPosition);
        m_localRotation = worldDegrees - m_parent->rotation();
    } else {
        m_localPosition = worldPosition;
        m_localRotation = worldDegrees;
    }
}

Vector2 Transform::TransformPoint(Vector2 local) const {
    // Scale, then rotate, then move: with scale 2, rotation 180 and position (5, 0), the point (1,
    // 0) becomes (2, 0), (-2, 0) and finally (3, 0).
    Vector2 p = Scale(local, m_localScale).Rotated(m_localRotation) + m_localPosition;
    return m_parent ? m_parent->TransformPoint(p) : p;
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
    Vector2 p = m_parent ? m_parent->InverseTransformPoint(world) : world;
    // Undoes TransformPoint in reverse order, outermost parent first: (3, 0) goes back to (-2, 0),
    // (2, 0) and (1, 0).
    p = (p - m_localPosition).Rotated(-m_localRotation);
    // A zero scale has no inverse, so that axis yields 0 instead of a division by zero.
    return {m_localScale.x != 0 ? p.x / m_localScale.x : 0.0f,
            m_localScale.y != 0 ? p.y / m_localScale.y : 0.0f};
}

void Transform::Moved() {
    m_owner->scene().OnTransformChanged(*m_owner);
}

}  // namespace platform
