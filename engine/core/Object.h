#pragma once
// Base of everything that lives in a scene, and the handles that notice when it is gone.
#include <memory>
#include <type_traits>

namespace engine {

class Object {
  public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Expires when the object is freed (at the end of the frame in which it was destroyed).
    std::weak_ptr<char> lifeToken() const { return life_; }

  private:
    std::shared_ptr<char> life_;
};

// A reference to a scene object or component that reads as empty once the engine has destroyed
// it. Copyable and cheap; use it wherever a field may outlive what it points to.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) token_ = static_cast<const Object*>(p)->lifeToken();
    }
    // From a handle of a derived type only: a downcast would need a checked cast.
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace engine
