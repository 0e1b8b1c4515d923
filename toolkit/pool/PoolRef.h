#pragma once
// A handle to one PoolingSystemSingle<T>, as the scene builders hand it out: the parts that take
// or count items keep it instead of asking the registry on every call. It reads empty once its
// pool is dropped (ResetInstance, at the end of the pool's scene), the way a Ref reads empty once
// its object is gone, so a part still running during the teardown never makes a fresh pool in a
// scene that is going away, and never reaches a freed one.
//
// Light on purpose: a header that only holds handles may name T without its definition.
#include <memory>

namespace toolkit {

template <class T>
class PoolingSystemSingle;

template <class T>
class PoolRef {
  public:
    PoolRef() = default;
    explicit PoolRef(PoolingSystemSingle<T>* pool)
        : pool_(pool), life_(pool ? pool->lifeToken() : std::weak_ptr<const int>()) {}

    // The pool, or null while none was handed or it was dropped.
    PoolingSystemSingle<T>* get() const { return life_.expired() ? nullptr : pool_; }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const PoolRef& a, const PoolRef& b) { return a.get() == b.get(); }

  private:
    PoolingSystemSingle<T>* pool_ = nullptr;
    std::weak_ptr<const int> life_;
};

}  // namespace toolkit
