#pragma once

#include "engine/DrawChanges.h"
#include "engine/Math.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine
{

class Object;
class Component;
class Scene;
class Runtime;
class CloneMap;
struct ComponentTypeInfo;
struct TaskHandle;
class Task;
namespace detail
{
struct LayoutRoles;
}

namespace detail
{
// Storage for the many small things a scene makes and frees: objects, components, rectangles.
void* TakeSlot(std::size_t size);
void GiveSlot(void* p, std::size_t size) noexcept;
} // namespace detail

// Identity of a live object or component. Weak references watch it; it dies with its owner.
struct LifeToken
{
};

// Base of everything a Ref can point to. Copies get a fresh identity: a clone is a new object.
class Tracked
{
  public:
    Tracked() = default;
    Tracked(const Tracked&) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() = default;

    // Objects and components come from slots kept by size (see Object.cpp).
    static void* operator new(std::size_t size) { return detail::TakeSlot(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::GiveSlot(p, size); }
    static void* operator new(std::size_t size, std::align_val_t align)
    {
        return ::operator new(size, align);
    }
    static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept
    {
        ::operator delete(p, align);
    }

    // The identity is made when first watched: most widgets are never referred to, and a scene
    // makes and frees thousands of them.
    std::weak_ptr<LifeToken> LifeHandle() const
    {
        if (!mLife)
        {
            mLife = std::make_shared<LifeToken>();
        }
        return mLife;
    }

  private:
    mutable std::shared_ptr<LifeToken> mLife;
};

// A weak reference to a scene-owned object or component: reads as absent once its target is destroyed.
template <class T> class Ref
{
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : mPtr(target)
    {
        if (target != nullptr)
        {
            mLife = target->LifeHandle();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get()))
    {
    }

    T* Get() const { return (mPtr != nullptr && !mLife.expired()) ? mPtr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset()
    {
        mPtr = nullptr;
        mLife.reset();
    }
    // The pointer as it was set, alive or not: for identity checks in clone remapping only.
    T* Raw() const { return mPtr; }

  private:
    T* mPtr = nullptr;
    std::weak_ptr<LifeToken> mLife;
};

// Position, size and anchoring of a widget inside its parent's rectangle.
// The rectangle is local to the pivot: rect.x = -pivot.x * width.
struct RectTransform
{
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};

    // Offsets of the lower-left and upper-right corners from their anchors, given the parent's size.
    Vector2 OffsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
    Vector2 OffsetMax() const { return anchoredPosition + Vector2::Scale(sizeDelta, Vector2{1, 1} - pivot); }
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // Size of this rectangle inside a parent rectangle of the given size.
    Vector2 SizeIn(Vector2 parentSize) const;
    // Local rectangle (relative to the pivot) inside a parent rectangle.
    Rect RectIn(Rect parentRect) const;
    // Position of the pivot relative to the parent's pivot.
    Vector2 PivotPositionIn(Rect parentRect) const;
    // Stretch to fill the parent.
    void Stretch();

    static void* operator new(std::size_t size) { return detail::TakeSlot(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::GiveSlot(p, size); }
};

// A behaviour attached to an object. Hooks run as the runtime's frame order fixes them.
class Component : public Tracked
{
  public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Object& GetObject() const { return *mObject; }
    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return mStarted; }
    // Destroyed this frame (it is freed at the frame's removal step); acts as dead already.
    bool IsPendingDestroy() const;

    template <class T> T* GetComponent() const;

    // Resumable tasks owned by this component; they stop when it dies or its object is deactivated.
    TaskHandle StartTask(Task task);
    void StopTask(TaskHandle handle);
    void StopAllTasks();

    // Copy of this component for template instantiation; components that cannot be cloned return null.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After a clone, references into the template tree are redirected to the copies.
    virtual void OnCloned(const CloneMap&) {}

  protected:
    friend class Object;
    friend class Runtime;
    friend class SceneLoader; // builds components apart from any scene before attaching them

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    // The bodies here mark a class without per-frame work, so the frame loop stops visiting it.
    virtual void Tick() { mBaseTick = true; }
    virtual void LateTick() { mBaseLateTick = true; }
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

    // A started component whose tick has nothing to do until some call of its own changes that
    // (a clip player that is not playing) leaves the tick walk while asleep; waking puts it back
    // in its place in creation order. The late-tick walk is not affected.
    void SleepTick();
    void WakeTick();
    bool TickAsleep() const { return mTickAsleep; }

  private:
    friend struct detail::LayoutRoles;

    Object* mObject = nullptr;
    // The registered type whose events data bound listeners on; a clone points them at its tree.
    const ComponentTypeInfo* mBoundFrom = nullptr;
    mutable std::uint8_t mLayoutRoles = 0; // which layout interfaces the class has, found once
    // Where the layout source and controller interfaces sit from the component, set with the roles.
    mutable std::int16_t mLayoutSourceOffset = 0;
    mutable std::int16_t mLayoutControllerOffset = 0;
    bool mEnabled = true;
    bool mStarted = false;
    bool mLiveEnabled = false; // enabled hook delivered and not yet matched by disabled
    bool mPendingDestroy = false;
    bool mDestroyedHookRun = false;
    bool mBaseTick = false;     // Tick is the empty one
    bool mBaseLateTick = false; // LateTick is the empty one
    bool mRegistered = false;
    bool mInWalk[2] = {false, false};  // visited by the frame's tick walk [0] and late-tick walk [1]
    bool mNoWork[2] = {false, false};  // that tick is the empty one: never visited by its walk again
    bool mTickAsleep = false;          // out of the tick walk until woken
    std::uint64_t mRegistrySerial = 0; // creation order

    void SyncEnabledState();
};

// Components that are plain copyable values clone themselves through this base.
template <class Derived, class Base = Component> class Cloneable : public Base
{
  public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// Maps objects and components of a template tree to their copies.
// A plain list sorted on first lookup: a clone adds all its pairs before anything is remapped,
// and a list costs no allocation per pair.
class CloneMap
{
  public:
    void Add(const Tracked* from, Tracked* to)
    {
        mPairs.emplace_back(from, to);
        mSorted = false;
    }
    template <class T> Ref<T> Remap(const Ref<T>& ref) const
    {
        Tracked* to = nullptr;
        if (!Lookup(ref.Raw(), to))
        {
            return ref;
        }
        return Ref<T>(CopyAs(ref.Raw(), to));
    }
    template <class T> T* Remap(T* ptr) const
    {
        Tracked* to = nullptr;
        return Lookup(ptr, to) ? CopyAs(ptr, to) : ptr;
    }

  private:
    using Pair = std::pair<const Tracked*, Tracked*>;
    // A copy has its original's class, so its T sits at the same offset from its Tracked part and
    // no cast is needed; a copy of another class (one that clones as its base) takes the cast.
    // The original is alive: only live objects of a tree are in the map.
    template <class T> static T* CopyAs(const T* from, Tracked* to)
    {
        if (typeid(*from) == typeid(*to))
        {
            const std::ptrdiff_t offset = reinterpret_cast<const char*>(static_cast<const Tracked*>(from)) -
                                          reinterpret_cast<const char*>(from);
            return reinterpret_cast<T*>(reinterpret_cast<char*>(to) - offset);
        }
        return dynamic_cast<T*>(to);
    }
    bool Lookup(const Tracked* from, Tracked*& to) const
    {
        if (!mSorted)
        {
            // A pair added again for the same original replaces the earlier one.
            std::stable_sort(mPairs.begin(), mPairs.end(),
                             [](const Pair& a, const Pair& b)
                             { return std::less<const Tracked*>()(a.first, b.first); });
            std::size_t kept = 0;
            for (std::size_t i = 0; i < mPairs.size(); ++i)
            {
                if (kept > 0 && mPairs[kept - 1].first == mPairs[i].first)
                {
                    mPairs[kept - 1].second = mPairs[i].second;
                }
                else
                {
                    mPairs[kept++] = mPairs[i];
                }
            }
            mPairs.resize(kept);
            mSorted = true;
        }
        auto it = std::lower_bound(mPairs.begin(), mPairs.end(), from,
                                   [](const Pair& p, const Tracked* key)
                                   { return std::less<const Tracked*>()(p.first, key); });
        if (it == mPairs.end() || it->first != from)
        {
            return false;
        }
        to = it->second;
        return true;
    }

    mutable std::vector<Pair> mPairs;
    mutable bool mSorted = true;
};

// A scene object: name, tag, layer, activity, parent and ordered children, transform and components.
namespace detail
{
// A failed dynamic_cast compares class names string by string, and lookups by type mostly miss, so
// the answer is remembered per component class, by its type_info's address: whether the cast
// succeeds, and where the T sits inside the object, depend only on the most-derived class. The
// table is a plain array (a thread_local with a constructor costs a guard on every call); past its
// size, older classes are forgotten and found again by the real cast.
template <class T> T* CastComponent(Component* c)
{
    if constexpr (std::is_same_v<T, Component>)
    {
        return c;
    }
    else
    {
        struct Known
        {
            const std::type_info* type;
            std::ptrdiff_t offset; // from the component to its T; kNotT when it has none
        };
        constexpr std::ptrdiff_t kNotT = PTRDIFF_MIN;
        constexpr unsigned kSlots = 16;
        thread_local Known known[kSlots];
        thread_local unsigned next;
        const std::type_info* type = &typeid(*c);
        for (const Known& k : known)
        {
            if (k.type == type)
            {
                return k.offset == kNotT ? nullptr
                                         : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k.offset);
            }
            if (k.type == nullptr)
            {
                break;
            }
        }
        T* t = dynamic_cast<T*>(c);
        known[next++ % kSlots] = {type, t == nullptr
                                            ? kNotT
                                            : reinterpret_cast<char*>(const_cast<std::remove_cv_t<T>*>(t)) -
                                                  reinterpret_cast<char*>(c)};
        return t;
    }
}
} // namespace detail

class Object : public Tracked
{
  public:
    // Creates an object under a parent, or as a root of the scene being built / the active scene.
    static Object* Create(std::string name, Object* parent = nullptr);
    // Clones a template tree under a parent; hooks run on the copies as on new objects.
    static Object* Instantiate(const Object& templ, Object* parent = nullptr);
    // Destruction is deferred to the end of the frame; the target reads as absent afterwards.
    static void Destroy(Object* object);
    static void Destroy(Component* component);
    // Finds an object by path ("Canvas/Panel/Button") among the roots of the loaded scenes.
    static Object* Find(std::string_view path);

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() override;

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& Tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }
    int Layer() const { return mLayer; }
    void SetLayer(int layer) { mLayer = layer; }

    bool ActiveSelf() const { return mActiveSelf; }
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);
    bool IsPendingDestroy() const { return mPendingDestroy; }

    // Hierarchy.
    Object* Parent() const { return mParent; }
    void SetParent(Object* parent, bool keepWorldPosition = false);
    std::size_t ChildCount() const { return mChildren.size(); }
    Object* Child(std::size_t index) const
    {
        return index < mChildren.size() ? mChildren[index].get() : nullptr;
    }
    const std::vector<std::unique_ptr<Object>>& Children() const { return mChildren; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
    Object* FindChild(std::string_view path) const;
    std::string Path() const;
    Scene* GetScene() const;
    Object* Root();
    bool IsDescendantOf(const Object* ancestor) const;

    // Transform. Local values are relative to the parent; rotation is in Euler degrees.
    // The board is flat, so world composition rotates about z only.
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 p);
    Vector3 LocalEulerAngles() const { return mLocalEuler; }
    void SetLocalEulerAngles(Vector3 e)
    {
        DrawChanges::Note();
        mLocalEuler = e;
        ForgetPlace();
    }
    Vector3 LocalScale() const { return mLocalScale; }
    void SetLocalScale(Vector3 s)
    {
        DrawChanges::Note();
        mLocalScale = s;
        ForgetPlace();
    }
    Vector3 Position() const;
    void SetPosition(Vector3 worldPosition);
    float WorldRotationZ() const;
    Vector3 LossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Rect transform (widgets); absent on plain objects. Handed out for writing, it is looked at
    // again at the next layout point, so layout does not poll every group every frame; whoever
    // may write it also counts as a draw change.
    RectTransform* Rect()
    {
        DrawChanges::Note();
        if (mRect && !mRectLent)
        {
            LendRect();
        }
        return mRect.get();
    }
    const RectTransform* Rect() const { return mRect.get(); }
    RectTransform& AddRect();
    // Rectangle of this object relative to its own pivot, from the parent's rectangle.
    engine::Rect LocalRect() const;
    // The rectangle in the parent's space (pivot position plus local rectangle); for the root, its size.
    engine::Rect RectInParent() const;

    // Components.
    template <class T, class... Args> T* AddComponent(Args&&... args)
    {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T> T* GetComponent() const
    {
        for (const auto& c : mComponents)
        {
            if (c->mPendingDestroy)
            {
                continue;
            }
            if (auto* t = detail::CastComponent<T>(c.get()))
            {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : mComponents)
        {
            if (c->mPendingDestroy)
            {
                continue;
            }
            if (auto* t = detail::CastComponent<T>(c.get()))
            {
                out.push_back(t);
            }
        }
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !mActiveInHierarchy)
        {
            return nullptr;
        }
        if (T* own = GetComponent<T>())
        {
            return own;
        }
        for (const auto& child : mChildren)
        {
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
            {
                return found;
            }
        }
        return nullptr;
    }
    // The first T here or below, depth first, that the predicate accepts.
    template <class T, class Accept, class = std::enable_if_t<std::is_invocable_r_v<bool, Accept&, T&>>>
    T* GetComponentInChildren(Accept&& accept, bool includeInactive = false) const
    {
        if (!includeInactive && !mActiveInHierarchy)
        {
            return nullptr;
        }
        for (const auto& c : mComponents)
        {
            if (c->mPendingDestroy)
            {
                continue;
            }
            if (T* t = detail::CastComponent<T>(c.get()); t != nullptr && accept(*t))
            {
                return t;
            }
        }
        for (const auto& child : mChildren)
        {
            if (T* found = child->GetComponentInChildren<T>(accept, includeInactive))
            {
                return found;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const
    {
        for (const Object* o = this; o != nullptr; o = o->mParent)
        {
            if (T* found = o->GetComponent<T>())
            {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }

    // Finds the first component of a type in every loaded scene, in hierarchy order.
    template <class T> static T* FindComponent();

    // What changed since the last call: kChildrenChanged when a children list changed (an object
    // made, cloned, destroyed or moved among its siblings), kSizesChanged when an object got a new
    // parent or rectangle or a rectangle handed out for writing changed its anchors or size; such
    // objects are marked with the stamp, and only sizes at or below them can have changed
    // (kAllSizesChanged: any may have, before the first look). With none, no layout group's
    // children or size can have changed.
    static constexpr int kChildrenChanged = 1;
    static constexpr int kSizesChanged = 2;
    static constexpr int kAllSizesChanged = 4;
    static int TakeLayoutChanges(std::uint64_t stamp);
    // Whether this object or an ancestor was marked by the TakeLayoutChanges of that stamp.
    bool SizeChangedAt(std::uint64_t stamp) const;
    // Raised whenever an object changes parent or a component starts or stops being live (or is
    // destroyed): an answer worked out from which components are live at and above an object (a
    // root canvas and its scaler) holds while this stays the same.
    static std::uint64_t TreeEpoch();

  private:
    friend class Component;
    friend class Runtime;
    friend class Scene;
    friend class SceneManager;
    friend class SceneLoader; // builds a whole tree apart, then attaches it like a clone
    friend class LayoutGroup;
    friend class LayoutRebuilder;

    explicit Object(std::string name);

    void Attach(std::unique_ptr<Component> component);
    // A tree the scene loader attached: the layout and the window hear of it as of a clone.
    static void NoteTreeAttached(Object* parent);
    // LocalPosition given the parent's LocalRect, which a walk down the chain already holds.
    Vector3 LocalPositionUnder(const engine::Rect& parentRect) const;
    // World position (and, when asked, the own LocalRect) from the remembered place; false when
    // an ancestor is scaled or rotated, where the general composition must be used.
    bool PlacePlain(Vector3& world, engine::Rect* ownRect) const;
    // Works out the remembered LocalRect (and, under a plain chain, the world position) from the
    // parent's, and keeps it while nothing at or above this object changes.
    void UpdatePlace() const
    {
        if (!mPlaceKept)
        {
            WorkOutPlace();
        }
    }
    void WorkOutPlace() const;
    // Something this object's place or rectangle (and so those of everything below) depends on
    // may change: its position, scale, rotation, parent or rectangle.
    void ForgetPlace()
    {
        if (mPlaceKept)
        {
            ForgetPlaceBelow();
        }
    }
    void ForgetPlaceBelow();
    void MarkPendingDestroy();
    void RefreshActiveInHierarchy(bool parentActive);
    void RunCreatedHooks(); // after instantiation, depth first
    void SetActiveFlagQuiet(bool parentActive);
    void LendRect();
    // Sizes at and below this object may have changed though its rectangle's fields did not.
    void NoteSizeChange();
    // The children list changed: raises its count and puts the object up for layout's next look.
    void NoteChildrenChanged();
    // Puts the object on the list layout looks at for groups whose children may have changed.
    void NoteForChildrenLook();
    // The objects so put, in order (null where one was freed); layout keeps or drops them.
    static std::vector<Object*>& ChildrenLookList();
    // The objects the last TakeLayoutChanges marked with its stamp.
    static const std::vector<Object*>& SizeChangesTaken();
    static std::unique_ptr<Object> CloneTree(const Object& templ, CloneMap& map);
    static void RemapTree(Object& clone, const CloneMap& map);
    // An object's own fields, as a scene file's node or a template gives them: a made object and
    // a clone take them alike.
    struct OwnFields
    {
        const std::string& tag;
        int layer;
        bool activeSelf;
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
        const RectTransform* rect; // null for an object without one
    };
    void TakeOwnFields(const OwnFields& from);

    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !mActiveInHierarchy)
        {
            return;
        }
        for (T* t : GetComponents<T>())
        {
            out.push_back(t);
        }
        for (const auto& child : mChildren)
        {
            child->CollectInChildren<T>(out, includeInactive);
        }
    }

    std::string mName;
    std::string mTag = "Untagged";
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;
    bool mPendingDestroy = false;
    Object* mParent = nullptr;
    Scene* mScene = nullptr; // set on roots only; children ask their root
    std::vector<std::unique_ptr<Object>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;

    Vector3 mLocalPosition{};
    Vector3 mLocalEuler{};
    Vector3 mLocalScale{1.0f, 1.0f, 1.0f};
    std::unique_ptr<RectTransform> mRect;
    // What layout last saw of the rectangle: the fields a size depends on.
    struct RectSizeInputs
    {
        Vector2 anchorMin{};
        Vector2 anchorMax{};
        Vector2 sizeDelta{};
    };
    RectSizeInputs mRectSeen{};
    bool mRectLent = false;
    bool mSizeForced = false; // NoteSizeChange since the last look
    std::uint64_t mSizeChangeStamp = 0;
    mutable std::uint64_t mSizeLookStamp = 0; // the look whose answer mSizeLookAnswer holds
    mutable bool mSizeLookAnswer = false;
    std::uint64_t mChildrenVersion = 0; // raised by every change of the children list
    std::uint32_t mChildrenLookAt = 0;  // 1 + its place in ChildrenLookList, 0 when not on it
    std::uint32_t mGroupsBelow = 0;     // enabled layout groups on this object and below it
    // The remembered place. Kept only while every ancestor's is kept, so forgetting one forgets
    // the subtree and stops at the first object that had none; never kept for a rectangle handed
    // out for writing (it may still be written until the next layout point) nor below one.
    mutable bool mPlaceKept = false;
    mutable bool mPlacePlain = false; // no ancestor scaled or rotated: mPlaceWorld holds
    mutable Vector3 mPlaceWorld{};
    mutable engine::Rect mPlaceRect{};
};

template <class T> T* Component::GetComponent() const
{
    return mObject->GetComponent<T>();
}

} // namespace engine
