#pragma once
// Object pools. Items are never destroyed by a pool: an item is free while its object is switched
// off (its own active flag, so items under a hidden list stay taken), and taking one returns a
// free item or a new copy of the template. Taking never switches an item on; the caller dresses
// it and activates it. Entries whose objects the engine has destroyed are skipped everywhere.
//
// The active count is not kept by the pool: the pooled actors that the display watches add one
// at activation and take one away at deactivation through ActiveCount(), which then calls
// ActiveCountChange.
//
//   PoolingSystemSingle<T>     one pool per T, with a parent named "<T>_Pool" made at its first
//                              use; the scene builders take it once and hand out a PoolRef<T>
//   PoolingSystemComponent<T>  a pool held as a member; callers always name the parent
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "toolkit/pool/PoolChild.h"
#include "toolkit/pool/PoolChildCheck.h"
#include "toolkit/pool/PoolRef.h"
#include "toolkit/singleton/Singleton.h"
#include "toolkit/singleton/TypeName.h"

namespace toolkit {

namespace detail {

template <class T>
class PoolCore {
  public:
    engine::CallbackList<> ActiveCountChange;

    // A free item or a new copy under the pool's own parent.
    T* newItem(const engine::Prefab& prefab) { return newItem(prefab, poolParent()); }
    // The first free item, unchanged (its parent is kept); else a new copy under parent.
    T* newItem(const engine::Prefab& prefab, engine::Transform* parent) {
        makeParent();
        for (auto& ref : pool_)
            if (T* item = freeItem(ref)) return item;
        return makeCopy(prefab, parent);
    }
    // The first free item already under parent; else a new copy under it.
    T* newItemCheckParent(const engine::Prefab& prefab, engine::Transform* parent) {
        makeParent();
        for (auto& ref : pool_)
            if (T* item = freeItem(ref); item && item->transform().parent() == parent) return item;
        return makeCopy(prefab, parent);
    }

    std::vector<T*> getActiveList() const {
        std::vector<T*> out;
        for (auto& ref : pool_)
            if (T* item = activeItem(ref)) out.push_back(item);
        return out;
    }
    // For each active item, its V where it has one.
    template <class V>
    std::vector<V*> getActiveList() const {
        std::vector<V*> out;
        for (auto& ref : pool_)
            if (T* item = activeItem(ref))
                if (V* v = item->gameObject().template getComponent<V>()) out.push_back(v);
        return out;
    }
    T* getActiveItem() const {
        for (auto& ref : pool_)
            if (T* item = activeItem(ref)) return item;
        return nullptr;
    }
    // Counted now, unlike ActiveCount().
    int getActiveCount() const {
        int n = 0;
        for (auto& ref : pool_)
            if (activeItem(ref)) ++n;
        return n;
    }
    std::vector<T*> getUnActiveList() const {
        std::vector<T*> out;
        for (auto& ref : pool_)
            if (T* item = freeItem(ref)) out.push_back(item);
        return out;
    }

    int ActiveCount() const { return activeCount_; }
    void ActiveCount(int value) {
        activeCount_ = value;
        ActiveCountChange();
    }

    // The pool's own parent, or null (then new copies go to the scene root).
    engine::Transform* poolParent() const {
        makeParent();
        engine::GameObject* go = poolParent_.get();
        return go && !go->destroying() ? &go->transform() : nullptr;
    }
    // Every item made, in order of making; destroyed ones read empty.
    const std::vector<engine::Ref<T>>& pool() const { return pool_; }

    // The shared template for this pool type: copies are PoolChild items, active at once.
    static const engine::Prefab& PoolChild() {
        static PoolChildTemplate poolchild;
        return poolchild.get();
    }

  protected:
    std::vector<T*> getActiveListEnable() const {
        std::vector<T*> out;
        for (auto& ref : pool_)
            if (T* item = activeItem(ref); item && onField(*item)) out.push_back(item);
        return out;
    }
    T* getActiveItemEnable() const {
        for (auto& ref : pool_)
            if (T* item = activeItem(ref); item && onField(*item)) return item;
        return nullptr;
    }

    static T* existing(const engine::Ref<T>& ref) {
        T* item = ref.get();
        return item && !item->gameObject().destroying() ? item : nullptr;
    }
    static T* freeItem(const engine::Ref<T>& ref) {
        T* item = existing(ref);
        return item && !item->gameObject().activeSelf() ? item : nullptr;
    }
    static T* activeItem(const engine::Ref<T>& ref) {
        T* item = existing(ref);
        return item && item->gameObject().activeSelf() ? item : nullptr;
    }
    // Items without a PoolChildCheck never count as on the field.
    static bool onField(T& item) {
        auto* check = dynamic_cast<PoolChildCheck*>(&item);
        if (!check) check = item.gameObject().template getComponent<PoolChildCheck>();
        return check && check->poolEnable();
    }

    // A copy whose root has no T is no item: it is destroyed and nothing is returned.
    T* makeCopy(const engine::Prefab& prefab, engine::Transform* parent) {
        engine::GameObject* go = engine::instantiate(prefab, parent);
        T* item = go->getComponent<T>();
        if (!item) {
            engine::log().error("Pool template '" + prefab.name + "' has no " + typeName<T>());
            engine::GameObject::destroy(go);
            return nullptr;
        }
        pool_.emplace_back(item);
        return item;
    }

    // A pool with a parent of its own names it; the parent is made in the scene current when
    // the pool is first used (its first item, or the first ask for the parent), not when it is
    // taken: a builder that takes the pool early puts nothing into the scene before its time.
    void makeParent() const {
        if (parentMade_ || parentName_.empty()) return;
        parentMade_ = true;
        poolParent_ = engine::GameObject::create(parentName_);
    }

    std::vector<engine::Ref<T>> pool_;
    std::string parentName_;
    mutable bool parentMade_ = false;
    mutable engine::Ref<engine::GameObject> poolParent_;
    int activeCount_ = 0;
};

}  // namespace detail

// One pool per T, reached through Instance() by the scene builders, which hand the parts a
// PoolRef<T>. ResetInstance() drops it (its handles read empty from then on); the next Instance()
// makes a fresh, empty pool with a new parent in the scene current at that moment.
template <class T>
class PoolingSystemSingle : public SingletonSettingClass<PoolingSystemSingle<T>>,
                            public detail::PoolCore<T> {
    using Registry = SingletonSettingClass<PoolingSystemSingle<T>>;

  public:
    void AwakeAfter() override {
        Registry::AwakeAfter();
        this->parentName_ = typeName<T>() + "_Pool";
        this->activeCount_ = 0;
    }
    void ResetInstance() override {
        if (Registry::_instance.get() == this) life_.reset();
        Registry::ResetInstance();
    }
    // What the handles watch: gone once the pool is dropped.
    std::weak_ptr<const int> lifeToken() const { return life_; }

    // Active items whose PoolChildCheck says they are on the field.
    using detail::PoolCore<T>::getActiveListEnable;
    using detail::PoolCore<T>::getActiveItemEnable;

  private:
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

// The same pool as a plain member of its owner. It has no parent of its own, so callers name one.
template <class T>
class PoolingSystemComponent : public detail::PoolCore<T> {
  public:
    // Transforms of exactly count items: free ones in pool order (left where they are and
    // switched off), then new copies under parent. Fewer only when the template makes no T.
    std::vector<engine::Transform*> newItemList(int count, const engine::Prefab& prefab,
                                                engine::Transform* parent) {
        std::vector<engine::Transform*> out;
        if (count <= 0) return out;
        for (auto& ref : this->pool_) {
            if (static_cast<int>(out.size()) >= count) break;
            if (T* item = this->freeItem(ref)) out.push_back(&item->transform());
        }
        while (static_cast<int>(out.size()) < count) {
            T* item = this->makeCopy(prefab, parent);
            if (!item) break;
            out.push_back(&item->transform());
        }
        return out;
    }
};

}  // namespace toolkit
