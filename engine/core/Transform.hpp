#pragma once
#include <cstddef>

#include "engine/core/Math.hpp"

namespace engine {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of one object relative to its parent. The local values
// are plain fields; world values are derived through the parent chain on demand.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::One();

    GameObject& gameObject() const { return *owner_; }
    inline Transform* Parent() const;  // in GameObject.hpp, inline: world values walk it
    std::size_t ChildCount() const;
    Transform& Child(std::size_t index) const;  // throws std::out_of_range

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation = Quat::Euler(degrees); }
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }

    // Turns the object so its forward axis points at `worldPoint`.
    void LookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::Up());
    // Moves by `delta`, expressed in the object's own axes (Self) or the world's.
    void Translate(Vec3 delta, Space space = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }

  private:
    GameObject* owner_;
};

}  // namespace engine
