#pragma once
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

namespace detail {
struct Life {
    bool alive = true;
};
}  // namespace detail

// Raised when game code follows a reference to an object that no longer exists. The
// frame loop logs it with the object's name and carries on, like any other failure.
class NullReference : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Base of everything that lives in a scene. Holds the liveness token that Ref reads, so
// a reference to a destroyed object reads as none instead of dangling.
class Object {
  public:
    Object() : life_(std::make_shared<detail::Life>()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<detail::Life>& LifeToken() const { return life_; }

  private:
    std::shared_ptr<detail::Life> life_;
};

// A weak reference to a scene object or component. Reads as none once the target is
// destroyed; `->` on a dead reference throws NullReference.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = target->LifeToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = Get();
        if (!p) throw NullReference("reference to a destroyed or missing object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::Life> life_;
};

}  // namespace engine
