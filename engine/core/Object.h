#pragma once
// Base of everything that lives in a scene, and the handles that notice when it is gone.
#include <memory>
#include <type_traits>
#include <typeinfo>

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

// The life token a handle watches. Scene objects have their own; a transform lives as long as its
// object (Transform.h); an interface reaches the scene object that implements it.
inline std::weak_ptr<char> lifeTokenOf(const Object& o) {
    return o.lifeToken();
}

namespace detail {
// Both stop the program with a line on stderr naming the handle's type.
[[noreturn]] void refUsedWhenGone(const std::type_info& type, bool wasSet);
[[noreturn]] void refToNonSceneObject(const std::type_info& type);

template <class T>
std::weak_ptr<char> lifeTokenFor(const T& x) {
    if constexpr (requires { lifeTokenOf(x); }) {
        return lifeTokenOf(x);
    } else {
        static_assert(std::is_polymorphic_v<T>,
                      "a Ref needs a scene object or an interface of one");
        const Object* o = dynamic_cast<const Object*>(&x);
        if (!o) refToNonSceneObject(typeid(T));
        return o->lifeToken();
    }
}
}  // namespace detail

// A reference to a scene object, a component, a transform or an interface a component implements,
// that reads as empty once the engine has destroyed it. Copyable and cheap; keep one (never a raw
// pointer) wherever a field may outlive what it points to.
//
// get() and bool answer null / false for a gone object. Dereferencing (-> and *) means "it is
// alive": on an empty or gone handle the program stops with a message naming the type, rather
// than running on through a null or freed pointer.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) token_ = detail::lifeTokenFor(*p);
    }
    // From a handle of a derived type only: a downcast would need a checked cast.
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return alive(); }
    T& operator*() const { return *alive(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

  private:
    T* alive() const {
        T* p = get();
        if (!p) [[unlikely]]
            detail::refUsedWhenGone(typeid(T), ptr_ != nullptr);
        return p;
    }

    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace engine
