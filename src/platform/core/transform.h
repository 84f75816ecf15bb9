#pragma once

#include <string_view>
#include <vector>

#include "platform/core/vector2.h"

namespace platform {

class GameObject;

/// Place of a GameObject in the hierarchy and in the world: position (metres), z rotation
/// (degrees, counter-clockwise) and scale, each relative to the parent.
///
/// Setting a pose from game code is a teleport: bodies on this object and below follow at once
/// (OnTransformChanged). Physics writes its results back with SetPoseFromPhysics, which is silent.
class Transform {
  public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *m_owner; }

    Transform* parent() const { return m_parent; }
    /// Moves under `newParent` (root when null); with `worldPositionStays` the world pose is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    /// Throws std::out_of_range for an invalid index.
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    /// A descendant by name path ("body/wheel"), or null.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& ancestor) const;

    Vector2 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector2 p);
    float localRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees);
    Vector2 localScale() const { return m_localScale; }
    void SetLocalScale(Vector2 s);

    Vector2 position() const;
    void SetPosition(Vector2 worldPosition);
    /// World z rotation in degrees.
    float rotation() const;
    void SetRotation(float worldDegrees);
    void SetPositionAndRotation(Vector2 worldPosition, float worldDegrees);
    Vector2 lossyScale() const;

    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;
    /// Rotates a direction from local to world space (no scale).
    Vector2 TransformDirection(Vector2 local) const { return local.Rotated(rotation()); }
    Vector2 right() const { return TransformDirection(Vector2::right()); }
    Vector2 up() const { return TransformDirection(Vector2::up()); }

    /// Physics write-back of a body's world pose; does not teleport anything.
    void SetPoseFromPhysics(Vector2 worldPosition, float worldDegrees);

  private:
    friend class GameObject;
    friend class Scene;
    explicit Transform(GameObject& owner) : m_owner(&owner) {}
    void SetWorldPose(Vector2 worldPosition, float worldDegrees);
    void Moved();

    GameObject* m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vector2 m_localPosition;
    float m_localRotation = 0.0f;
    Vector2 m_localScale = Vector2::one();
};

}  // namespace platform
