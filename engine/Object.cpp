/*
 * Keeps the tree of objects and their components: who owns whom, what is active, where each object
 * lies, and how it is made, copied and destroyed. A parent's child list, or the scene for a root,
 * owns an object; the other pointers to it are borrowed. Changes of the enabled and active
 * switches and of the parent end in SyncEnabledState, which compares the wanted state with the
 * live one and runs the hooks. World places are worked out on demand and kept until ForgetPlace,
 * so code that moves an object must call it. Writes through a lent RectTransform go unseen, so
 * lent objects are listed and compared at the next TakeLayoutChanges.
 */
#include "engine/Object.h"

#include "engine/ComponentRegistry.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Task.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace engine
{

// ---- RectTransform ----

void RectTransform::SetOffsetMin(Vector2 v)
{
    // The opposite corner stays where it is: the size gives up the offset and the pivot point
    // moves by (1 - pivot) of it. With pivot 0.5, moving this corner 10 to the right takes 10 off
    // the width and adds 5 to anchoredPosition.x.
    const Vector2 offset = v - OffsetMin();
    sizeDelta -= offset;
    anchoredPosition += Vector2::Scale(offset, Vector2{1.0f, 1.0f} - pivot);
}

void RectTransform::SetOffsetMax(Vector2 v)
{
    // The mirror of SetOffsetMin: the lower-left corner stays, so the size grows by the offset and
    // the pivot point moves by the pivot's share of it.
    const Vector2 offset = v - OffsetMax();
    sizeDelta += offset;
    anchoredPosition += Vector2::Scale(offset, pivot);
}

Vector2 RectTransform::SizeIn(Vector2 parentSize) const
{
    // The anchors claim a share of the parent and sizeDelta is added to it: anchors 0 and 1 in a
    // parent 200 wide with sizeDelta.x = -20 give 180. Where the anchors coincide, the size is
    // sizeDelta alone.
    return Vector2::Scale(anchorMax - anchorMin, parentSize) + sizeDelta;
}

Rect RectTransform::RectIn(Rect parentRect) const
{
    const Vector2 size = SizeIn(parentRect.Size());
    // The rectangle is relative to the object's own pivot: a size of 100 by 40 with pivot 0.5
    // gives (-50, -20, 100, 40). Only the parent's size matters here, not its position.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::PivotPositionIn(Rect parentRect) const
{
    const Vector2 minPos = parentRect.Min() + Vector2::Scale(anchorMin, parentRect.Size());
    const Vector2 maxPos = parentRect.Min() + Vector2::Scale(anchorMax, parentRect.Size());
    // The reference point lies between the anchors at the pivot's share. In a parent from x = -100
    // to 100 with anchors 0 and 1, pivot 0.5 gives 0 and pivot 0 gives -100. It is unclamped
    // because a pivot may lie outside 0-1.
    const Vector2 ref{Mathf::LerpUnclamped(minPos.x, maxPos.x, pivot.x),
                      Mathf::LerpUnclamped(minPos.y, maxPos.y, pivot.y)};
    return ref + anchoredPosition;
}

void RectTransform::Stretch()
{
    // With these values the size equals the parent's whatever the pivot is, so the pivot is left
    // as it was.
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {};
    sizeDelta = {};
}

// ---- Allocation ----

namespace
{
#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with a macro and Clang through __has_feature. The latter is tested
// in a nested #if, since a preprocessor that lacks it could not parse the expression.
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Free slots for objects, components and rectangles, by size in 16-byte steps. A match makes and
// frees thousands of them, and the general heap's bookkeeping for that costs more than the work
// done on them. A freed slot goes back to its thread's list, never to the heap, so a process keeps
// what its busiest moment needed and no more. Under the address sanitizer every one comes from
// the heap, so that it still sees each use after free and each leak.
constexpr std::size_t kSlotStep = 16;
constexpr std::size_t kLargestSlot = 1024;
// The link lives in the free slot's own memory, so the lists need no storage of their own. It is
// overwritten once the slot is in use.
struct Slot
{
    Slot* next;
};
// Plain zeroed storage: no constructor, so no guard on each use.
thread_local Slot* tFreeSlots[kLargestSlot / kSlotStep + 1];

void RefillSlots(std::size_t sizeClass)
{
    const std::size_t bytes = sizeClass * kSlotStep;
    // Blocks are about 16 KiB: the 16-byte class gets 1024 slots and the 1024-byte class 16.
    const std::size_t count = std::max<std::size_t>(8, 16384 / bytes);
    auto* block = static_cast<char*>(::operator new(bytes* count));
    // Pushing from the back leaves the first slot at the head, so slots are handed out in rising
    // address order.
    for (std::size_t i = count; i-- > 0;)
    {
        auto* slot = reinterpret_cast<Slot*>(block + i * bytes);
        slot->next = tFreeSlots[sizeClass];
        tFreeSlots[sizeClass] = slot;
    }
}
} // namespace

namespace detail
{
void* TakeSlot(std::size_t size)
{
    if (!kPooled || size > kLargestSlot)
    {
        return ::operator new(size);
    }
    // Rounds up to whole steps: 40 bytes fall in class 3, whose slots are 48 bytes.
    const std::size_t sizeClass = (size + kSlotStep - 1) / kSlotStep;
    if (tFreeSlots[sizeClass] == nullptr)
    {
        RefillSlots(sizeClass);
    }
    Slot* slot = tFreeSlots[sizeClass];
    tFreeSlots[sizeClass] = slot->next;
    return slot;
}

// size must be the one given to TakeSlot, since it decides between heap and list and picks the
// list. The slot joins the list of the thread that frees it, whichever thread took it.
void GiveSlot(void* p, std::size_t size) noexcept
{
    if (p == nullptr)
    {
        return;
    }
    if (!kPooled || size > kLargestSlot)
    {
        ::operator delete(p);
        return;
    }
    auto* slot = static_cast<Slot*>(p);
    const std::size_t sizeClass = (size + kSlotStep - 1) / kSlotStep;
    slot->next = tFreeSlots[sizeClass];
    tFreeSlots[sizeClass] = slot;
}
} // namespace detail

// ---- Component ----

Component::Component(const Component& other) : Tracked(other), mEnabled(other.mEnabled) {}

Component::~Component()
{
    // The Runtime may already be gone when the last components are freed, and a component that was
    // not registered has nothing to take back.
    if (mRegistered && Runtime::Exists())
    {
        Runtime::Current().Unregister(this);
    }
}

void Component::SetEnabled(bool enabled)
{
    if (mEnabled == enabled)
    {
        return;
    }
    mEnabled = enabled;
    DrawChanges::Note();
    SyncEnabledState();
}

bool Component::IsPendingDestroy() const
{
    return mPendingDestroy || (mObject != nullptr && mObject->IsPendingDestroy());
}

// This looks at the component's own pending mark only; SyncEnabledState adds the object's.
bool Component::IsActiveAndEnabled() const
{
    return mEnabled && mObject != nullptr && mObject->ActiveInHierarchy() && !mPendingDestroy;
}

namespace
{
// Moves on when a component's live state flips, when a single component is destroyed and when an
// object changes parent. An answer kept together with an older number may be out of date.
std::uint64_t sTreeEpoch = 1;
} // namespace

std::uint64_t Object::TreeEpoch()
{
    return sTreeEpoch;
}

// Brings the live state in line with the switches and runs a hook only when the two differ, so
// repeated calls do no harm. Callers change their flag first and then call this.
void Component::SyncEnabledState()
{
    // IsActiveAndEnabled() is false without an object, so the short circuit keeps a null mObject
    // from being followed.
    const bool shouldLive = IsActiveAndEnabled() && !mObject->IsPendingDestroy();
    if (shouldLive != mLiveEnabled)
    {
        ++sTreeEpoch;
    }
    if (shouldLive && !mLiveEnabled)
    {
        // Set before the hook runs, so that a nested call from inside OnEnabled finds nothing left
        // to change and does not run it again.
        mLiveEnabled = true;
        Runtime::LiveChanged(*this);
        OnEnabled();
    }
    else if (!shouldLive && mLiveEnabled)
    {
        mLiveEnabled = false;
        Runtime::LiveChanged(*this);
        OnDisabled();
    }
}

void Component::SleepTick()
{
    // Before its first frame a component must stay in the walk that delivers it.
    if (mTickAsleep || !mStarted)
    {
        return;
    }
    mTickAsleep = true;
    if (mRegistered && Runtime::Exists())
    {
        Runtime::Current().FrameListRemove(this, Runtime::kTickWalk);
    }
}

// While the component is not live, only the flag is cleared and it is not put back in the walk
// from here.
void Component::WakeTick()
{
    if (!mTickAsleep)
    {
        return;
    }
    mTickAsleep = false;
    if (mRegistered && mLiveEnabled && Runtime::Exists())
    {
        Runtime::Current().FrameListAdd(this, Runtime::kTickWalk);
    }
}

// The task is started with this component as its owner, which is what lets StopAllTasks and
// deactivation find it.
TaskHandle Component::StartTask(Task task)
{
    return Runtime::Current().Tasks().Start(*this, std::move(task));
}

void Component::StopTask(TaskHandle handle)
{
    Runtime::Current().Tasks().Stop(handle);
}

void Component::StopAllTasks()
{
    Runtime::Current().Tasks().StopAll(*this);
}

// ---- Object ----

namespace
{
// Layout change tracking (see TakeLayoutChanges); starts out changed so the first look polls.
// A children list that changed (an object made, cloned, destroyed or moved among its siblings)
// changes no rectangle that stays, so it is kept apart from what can change sizes; and sizes can
// change only at and below the objects whose rectangle or parent changed, which are marked.
bool sChildrenChanged = true;
bool sAllSizesChanged = true;
// Objects whose RectTransform may have been written since the last look. An object destroyed
// meanwhile leaves a null, which the look skips.
std::vector<Object*> sLentRects;
// Each listed object keeps its own place in here, so entries must not shift while listed.
std::vector<Object*> sChildrenLook;
// Refilled by each TakeLayoutChanges, so it describes the latest look only.
std::vector<Object*> sSizeChangesTaken;
} // namespace

void Object::NoteChildrenChanged()
{
    ++mChildrenVersion;
    NoteForChildrenLook();
}

// Lists an object at most once between looks. The place is stored one-based, so the first entry
// stores 1 and 0 means not listed.
void Object::NoteForChildrenLook()
{
    if (mChildrenLookAt == 0)
    {
        sChildrenLook.push_back(this);
        mChildrenLookAt = static_cast<std::uint32_t>(sChildrenLook.size());
    }
}

// Handed out for writing. Whoever empties it must also set mChildrenLookAt back to 0 on the listed
// objects, or they are not listed again and their destructors use an old place. Entries of
// destroyed objects are null.
std::vector<Object*>& Object::ChildrenLookList()
{
    return sChildrenLook;
}

const std::vector<Object*>& Object::SizeChangesTaken()
{
    return sSizeChangesTaken;
}

// Whoever holds the reference can write to it unnoticed. Until the next TakeLayoutChanges the
// object is therefore on the list to be compared, and WorkOutPlace keeps no place for it.
void Object::LendRect()
{
    mRectLent = true;
    sLentRects.push_back(this);
    ForgetPlace();
}

// For changes that the comparison of anchors and sizeDelta cannot show, such as a new parent.
void Object::NoteSizeChange()
{
    mSizeForced = true;
    if (!mRectLent)
    {
        LendRect();
    }
}

// Collects what changed since the last call and clears it, so a second call straight after reports
// nothing. The stamp is written on the changed objects for SizeChangedAt to find; it must differ
// from look to look.
int Object::TakeLayoutChanges(std::uint64_t stamp)
{
    bool some = false;
    const bool all = sAllSizesChanged;
    const bool children = sChildrenChanged;
    sAllSizesChanged = false;
    sChildrenChanged = false;
    sSizeChangesTaken.clear();
    for (Object* o : sLentRects)
    {
        if (o == nullptr)
        {
            continue;
        }
        // Ends the loan: a later write is noticed only once the rectangle has been lent again.
        o->mRectLent = false;
        bool changed = o->mSizeForced;
        o->mSizeForced = false;
        if (o->mRect)
        {
            const RectTransform& rt = *o->mRect;
            RectSizeInputs& seen = o->mRectSeen;
            // Pivot and anchoredPosition are left out because neither enters SizeIn; they move a
            // rectangle without resizing it.
            if (!(rt.anchorMin == seen.anchorMin && rt.anchorMax == seen.anchorMax &&
                  rt.sizeDelta == seen.sizeDelta))
            {
                changed = true;
                seen = {rt.anchorMin, rt.anchorMax, rt.sizeDelta};
            }
        }
        if (changed)
        {
            o->mSizeChangeStamp = stamp;
            sSizeChangesTaken.push_back(o);
            some = true;
        }
    }
    sLentRects.clear();
    // The flags are bits, so one look can report several kinds of change together.
    return (all ? kAllSizesChanged : 0) | (some ? kSizesChanged : 0) | (children ? kChildrenChanged : 0);
}

bool Object::SizeChangedAt(std::uint64_t stamp) const
{
    // The layout groups asked in one look share most of their ancestors: each object's answer is
    // kept for the look, so a chain is walked only up to the first object already asked.
    if (mSizeLookStamp == stamp)
    {
        return mSizeLookAnswer;
    }
    // An object's size can follow its parent's, so a change at an ancestor counts as one here.
    // Pass the stamp of the latest look, after TakeLayoutChanges has set its marks.
    const bool changed = mSizeChangeStamp == stamp || (mParent != nullptr && mParent->SizeChangedAt(stamp));
    mSizeLookStamp = stamp;
    mSizeLookAnswer = changed;
    return changed;
}

Object::Object(std::string name) : mName(std::move(name)) {}

Object::~Object()
{
    if (mRectLent)
    {
        // Overwritten rather than erased, so nothing has to shift in a list that is emptied at the
        // next look anyway.
        std::replace(sLentRects.begin(), sLentRects.end(), this, static_cast<Object*>(nullptr));
    }
    sChildrenChanged = true;
    if (mParent != nullptr)
    {
        mParent->NoteChildrenChanged(); // the parent is alive while it frees its children
    }
    // Children first, then own components, so that a component never outlives its object.
    mChildren.clear();
    mComponents.clear();
    // Last: freeing the children put this object on the list again.
    if (mChildrenLookAt != 0)
    {
        // The stored place is one-based. Leaving a null keeps the places held by later entries
        // right.
        sChildrenLook[mChildrenLookAt - 1] = nullptr;
    }
}

// The returned pointer is borrowed: the parent or the scene owns the object from here on. It has
// no components yet, so its flags can be copied from the parent without running hooks.
Object* Object::Create(std::string name, Object* parent)
{
    std::unique_ptr<Object> owned(new Object(std::move(name)));
    Object* raw = owned.get();
    if (parent != nullptr)
    {
        raw->mParent = parent;
        raw->mActiveInHierarchy = parent->mActiveInHierarchy;
        if (parent->mPendingDestroy)
        {
            // An object made under a dying parent is dying too. It is not queued by itself, as it
            // is freed with the parent.
            raw->mPendingDestroy = true;
        }
        parent->mChildren.push_back(std::move(owned));
        parent->NoteChildrenChanged();
        sChildrenChanged = true;
    }
    else
    {
        Runtime::Current().Scenes().SceneForNewRoots().AddRoot(std::move(owned));
    }
    return raw;
}

// The order matters. The component knows its object and is in its list before OnCreated runs, so
// the hook can reach both, and OnEnabled can come only after OnCreated.
void Object::Attach(std::unique_ptr<Component> component)
{
    Component* c = component.get();
    DrawChanges::Note();
    c->mObject = this;
    mComponents.push_back(std::move(component));
    Runtime::Current().Register(c);
    c->OnCreated();
    // On a dying object OnCreated still runs, but the component does not become live.
    if (!mPendingDestroy)
    {
        c->SyncEnabledState();
    }
}

void Object::SetActive(bool active)
{
    if (mActiveSelf == active)
    {
        return;
    }
    mActiveSelf = active;
    DrawChanges::Note();
    // A root has no parent to hold it back, so its own switch alone decides.
    RefreshActiveInHierarchy(mParent == nullptr || mParent->mActiveInHierarchy);
}

void Object::RefreshActiveInHierarchy(bool parentActive)
{
    const bool now = parentActive && mActiveSelf;
    // Everything below follows from this flag, so if it stays the same the walk can stop. An
    // object switched off by itself stays inactive when its parent is switched on, and its subtree
    // is not visited.
    if (now == mActiveInHierarchy)
    {
        return;
    }
    mActiveInHierarchy = now;
    // Deactivation stops the tasks of every component below; they never resume, even if the
    // object comes back before their wait is over.
    if (!now && Runtime::Exists())
    {
        for (auto& c : mComponents)
        {
            Runtime::Current().Tasks().StopAll(*c);
        }
    }
    // Walked by index with the size read anew each time, because a hook may add components or
    // children and so invalidate iterators.
    for (std::size_t i = 0; i < mComponents.size(); ++i)
    {
        mComponents[i]->SyncEnabledState();
    }
    for (std::size_t i = 0; i < mChildren.size(); ++i)
    {
        mChildren[i]->RefreshActiveInHierarchy(now);
    }
}

// Marks the whole subtree now and leaves the freeing to the Runtime's queue, so pointers stay
// usable for the moment. Null and repeated requests are ignored; that covers a child of an object
// already destroyed, since it carries the mark too.
void Object::Destroy(Object* object)
{
    if (object == nullptr || object->mPendingDestroy)
    {
        return;
    }
    object->MarkPendingDestroy();
    Runtime::Current().QueueDestroy(object);
}

void Object::Destroy(Component* component)
{
    if (component == nullptr || component->mPendingDestroy)
    {
        return;
    }
    component->mPendingDestroy = true;
    // IsActiveAndEnabled() turns false here without SyncEnabledState having run, so the epoch is
    // moved by hand.
    ++sTreeEpoch;
    Runtime::Current().FrameListsRemove(component);
    DrawChanges::Note();
    Runtime::Current().QueueDestroy(component);
}

void Object::MarkPendingDestroy()
{
    DrawChanges::Note();
    mPendingDestroy = true;
    // The frame's walks pass over its components from now on, so they leave the walks at once
    // (the walks then need not look at the object of every component they visit).
    if (Runtime::Exists())
    {
        for (auto& c : mComponents)
        {
            Runtime::Current().FrameListsRemove(c.get());
        }
    }
    for (auto& child : mChildren)
    {
        child->MarkPendingDestroy();
    }
}

// Only a root holds its scene; SetParent clears mScene on an object that gets a parent. The answer
// must therefore be read at the top of the chain.
Scene* Object::GetScene() const
{
    const Object* o = this;
    while (o->mParent != nullptr)
    {
        o = o->mParent;
    }
    return o->mScene;
}

Object* Object::Root()
{
    Object* o = this;
    while (o->mParent != nullptr)
    {
        o = o->mParent;
    }
    return o;
}

// An object does not count as its own descendant, which is why SetParent tests for itself
// separately.
bool Object::IsDescendantOf(const Object* ancestor) const
{
    for (const Object* o = mParent; o != nullptr; o = o->mParent)
    {
        if (o == ancestor)
        {
            return true;
        }
    }
    return false;
}

void Object::SetParent(Object* parent, bool keepWorldPosition)
{
    DrawChanges::Note();
    // A parent inside this object's own subtree would close a ring that no scene owns, so such
    // requests are refused like those that change nothing.
    if (parent == mParent || parent == this || (parent != nullptr && parent->IsDescendantOf(this)))
    {
        return;
    }
    // Read while the old links still hold; afterwards the same call would answer for the new
    // parent.
    const Vector3 world = Position();
    std::unique_ptr<Object> self;
    if (mParent != nullptr)
    {
        auto& siblings = mParent->mChildren;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
        // Ownership is taken out before the erase, which would otherwise destroy this object in
        // the middle of its own method.
        self = std::move(*it);
        siblings.erase(it);
        mParent->NoteChildrenChanged();
        // Each ancestor's count includes this subtree's share, so the share is taken off the whole
        // old chain here and added to the whole new one below.
        for (Object* o = mParent; o != nullptr && mGroupsBelow != 0; o = o->mParent)
        {
            o->mGroupsBelow -= mGroupsBelow;
        }
    }
    else
    {
        self = mScene->TakeRoot(this);
    }
    if (parent != nullptr)
    {
        mParent = parent;
        mScene = nullptr;
        parent->mChildren.push_back(std::move(self));
        parent->NoteChildrenChanged();
        for (Object* o = parent; o != nullptr && mGroupsBelow != 0; o = o->mParent)
        {
            o->mGroupsBelow += mGroupsBelow;
        }
    }
    else
    {
        mParent = nullptr;
        Runtime::Current().Scenes().SceneForNewRoots().AddRoot(std::move(self));
    }
    sChildrenChanged = true;
    ++sTreeEpoch;
    // The kept place was built on the old parent and must go before SetPosition works with the new
    // one.
    ForgetPlace();
    NoteSizeChange(); // its subtree's rectangles now follow another parent
    if (keepWorldPosition)
    {
        SetPosition(world);
    }
    // Comes last because it can run hooks, which should find parent, place and counts already
    // settled.
    RefreshActiveInHierarchy(mParent == nullptr || mParent->mActiveInHierarchy);
}

// Counts siblings that are pending destruction too, as they stay in the list until freed.
int Object::SiblingIndex() const
{
    const auto& list = mParent != nullptr ? mParent->mChildren : mScene->Roots();
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        if (list[i].get() == this)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Object::SetSiblingIndex(int index)
{
    DrawChanges::Note();
    auto& list = mParent != nullptr ? mParent->mChildren : mScene->mRoots;
    // From the back: the object moved is most often one just added (a new row put first).
    auto found = std::find_if(list.rbegin(), list.rend(), [this](const auto& p) { return p.get() == this; });
    if (found == list.rend())
    {
        return;
    }
    // The distance from the reverse end is a one-based place from the front: the last of four
    // gives 4, so from is 3.
    const auto from = static_cast<int>(list.rend() - found) - 1;
    const int last = static_cast<int>(list.size()) - 1;
    // Out-of-range indexes go to the nearest end: in a list of four, 99 means 3 and -1 means 0.
    const int to = std::clamp(index, 0, last);
    if (to == from)
    {
        return;
    }
    // One move of each object in between, where an erase and an insert would shift them twice
    // and a rotation swaps them.
    const auto at = [&list](int i) { return list.begin() + i; };
    // Leaves an empty slot at from, which the moves below shift to to.
    std::unique_ptr<Object> moving = std::move(list[static_cast<std::size_t>(from)]);
    if (to < from)
    {
        // For A B C D with from 3 and to 1, B and C move up one and D lands at 1: A D B C. It runs
        // from the back so that no pointer is overwritten before it has moved.
        std::move_backward(at(to), at(from), at(from + 1));
    }
    else
    {
        // For A B C D with from 0 and to 2, B and C move down one and A lands at 2: B C A D.
        std::move(at(from + 1), at(to + 1), at(from));
    }
    list[static_cast<std::size_t>(to)] = std::move(moving);
    if (mParent != nullptr)
    {
        mParent->NoteChildrenChanged();
    }
    sChildrenChanged = true;
}

// Each part takes the first child of that name that is not being destroyed, without going back to
// try a namesake. Empty parts are skipped, so "a//b" equals "a/b" and an empty path gives the
// object itself.
Object* Object::FindChild(std::string_view path) const
{
    const Object* current = this;
    while (!path.empty())
    {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty())
        {
            continue;
        }
        const Object* next = nullptr;
        for (const auto& child : current->mChildren)
        {
            if (child->mName == part && !child->mPendingDestroy)
            {
                next = child.get();
                break;
            }
        }
        if (next == nullptr)
        {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Object*>(current);
}

Object* Object::Find(std::string_view path)
{
    while (!path.empty() && path.front() == '/')
    {
        path.remove_prefix(1);
    }
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    SceneManager& scenes = Runtime::Current().Scenes();
    // A copy, so adding the persistent scene at the end does not touch the manager's list. Its
    // roots are thus searched after those of the loaded scenes.
    std::vector<Scene*> order = scenes.LoadedScenes();
    order.push_back(&scenes.Persistent());
    for (Scene* scene : order)
    {
        for (const auto& root : scene->Roots())
        {
            if (root->mName == first && !root->mPendingDestroy)
            {
                // When the rest is not found under this root, the search goes on with other roots
                // of the same name.
                if (Object* found = root->FindChild(rest))
                {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

// The scene is not part of the path, and siblings that share a name share a path.
std::string Object::Path() const
{
    if (mParent == nullptr)
    {
        return mName;
    }
    return mParent->Path() + "/" + mName;
}

// ---- Transform ----

namespace
{
// Positive angles turn counter-clockwise with y upwards: (1, 0) by 90 degrees gives (0, 1).
Vector2 RotateZ(Vector2 v, float degrees)
{
    const float r = degrees * Mathf::Pi / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
} // namespace

// For a rectangle under a rectangle, x and y follow from the anchors and the parent's size, so
// they can change without this object being touched. z comes from mLocalPosition in each case.
Vector3 Object::LocalPosition() const
{
    if (mRect && mParent != nullptr && mParent->mRect)
    {
        const Vector2 p = mRect->PivotPositionIn(mParent->LocalRect());
        return {p.x, p.y, mLocalPosition.z};
    }
    if (mRect)
    {
        return {mRect->anchoredPosition.x, mRect->anchoredPosition.y, mLocalPosition.z};
    }
    return mLocalPosition;
}

void Object::SetLocalPosition(Vector3 p)
{
    DrawChanges::Note();
    if (mRect)
    {
        // anchoredPosition is not the local position but is added to it one to one, so moving it
        // by the difference is enough: from x = 30 to 50 it grows by 20, whatever the anchors.
        const Vector3 current = LocalPosition();
        mRect->anchoredPosition += Vector2{p.x - current.x, p.y - current.y};
        mLocalPosition.z = p.z;
        ForgetPlace();
        return;
    }
    mLocalPosition = p;
    ForgetPlace();
}

// Only the z angles count, and they simply add up; x and y angles are not considered.
float Object::WorldRotationZ() const
{
    float z = mLocalEuler.z;
    for (const Object* o = mParent; o != nullptr; o = o->mParent)
    {
        z += o->mLocalEuler.z;
    }
    return z;
}

// A product per axis up the chain, which ignores rotations between the levels.
Vector3 Object::LossyScale() const
{
    Vector3 s = mLocalScale;
    for (const Object* o = mParent; o != nullptr; o = o->mParent)
    {
        s = Vector3::Scale(s, o->mLocalScale);
    }
    return s;
}

// Scale, then rotate, then move: (1, 0) with scale 2, rotation 90 and position (5, 5) becomes (2,
// 0), (0, 2) and finally (5, 7).
Vector3 Object::TransformPoint(Vector3 local) const
{
    const Vector3 scaled = Vector3::Scale(local, LossyScale());
    const Vector2 rotated = RotateZ(scaled.XY(), WorldRotationZ());
    return Position() + Vector3{rotated.x, rotated.y, scaled.z};
}

// Undoes TransformPoint in reverse order: move, rotate, scale.
Vector3 Object::InverseTransformPoint(Vector3 world) const
{
    const Vector3 d = world - Position();
    const Vector2 unrotated = RotateZ(d.XY(), -WorldRotationZ());
    const Vector3 s = LossyScale();
    // A scale of zero has no inverse, so that axis gives 0 instead of infinity or NaN.
    auto safeDiv = [](float v, float by) { return by == 0.0f ? 0.0f : v / by; };
    return {safeDiv(unrotated.x, s.x), safeDiv(unrotated.y, s.y), safeDiv(d.z, s.z)};
}

Vector3 Object::Position() const
{
    if (mParent == nullptr)
    {
        return LocalPosition();
    }
    Vector3 world{};
    // The kept place serves when no ancestor is scaled or rotated; otherwise the parent carries
    // the point through its full transform.
    if (!PlacePlain(world, nullptr))
    {
        return mParent->TransformPoint(LocalPosition());
    }
    return world;
}

// On false neither output is written, so callers must take the long way. ownRect may be null when
// only the position is wanted.
bool Object::PlacePlain(Vector3& world, engine::Rect* ownRect) const
{
    UpdatePlace();
    if (!mPlacePlain)
    {
        return false;
    }
    world = mPlaceWorld;
    if (ownRect != nullptr)
    {
        *ownRect = mPlaceRect;
    }
    return true;
}

void Object::WorkOutPlace() const
{
    // Through TransformPoint each ancestor walks the chain again for its scale and rotation.
    // Where no ancestor is scaled or rotated (the widget tree), the parent's place does, with the
    // same arithmetic: a unit scale and a rotation by +0 degrees (cos 1, sin +0) at every level.
    if (mParent == nullptr)
    {
        mPlaceWorld = LocalPosition();
        mPlaceRect = mRect ? mRect->RectIn(engine::Rect{}) : engine::Rect{};
        mPlacePlain = true;
        // While the rectangle is lent it can change unnoticed, so the place is worked out afresh
        // on each request.
        mPlaceKept = !mRectLent;
        return;
    }
    const Object* p = mParent;
    p->UpdatePlace();
    const engine::Rect& above = p->mPlaceRect;
    // Under a parent without a rectangle the anchors have nothing to span, so the size is
    // sizeDelta alone.
    mPlaceRect = mRect ? mRect->RectIn(p->mRect ? above : engine::Rect{}) : engine::Rect{};
    // The object's own scale and rotation are not tested, since they act on what lies below it and
    // not on its own position. An angle of -0 is excluded because its sine is -0, which could
    // change the sign of a zero result.
    mPlacePlain = p->mPlacePlain && p->mLocalScale == Vector3{1.0f, 1.0f, 1.0f} && p->mLocalEuler.z == 0.0f &&
                  !std::signbit(p->mLocalEuler.z);
    if (mPlacePlain)
    {
        const Vector3 local = LocalPositionUnder(above);
        // Written out instead of using local directly, so that signed zeros come out as RotateZ
        // would give them.
        const Vector2 rotated{local.x * 1.0f - local.y * 0.0f, local.x * 0.0f + local.y * 1.0f};
        mPlaceWorld = p->mPlaceWorld + Vector3{rotated.x, rotated.y, local.z};
    }
    // A place is built on the parent's, so it can be kept only if that one is.
    mPlaceKept = !mRectLent && p->mPlaceKept;
}

void Object::ForgetPlaceBelow()
{
    mPlaceKept = false;
    for (const auto& child : mChildren)
    {
        child->ForgetPlace();
    }
}

// LocalPosition with the parent's rectangle supplied by the caller; the two must stay in step.
// WorkOutPlace and SetPosition already have that rectangle at hand.
Vector3 Object::LocalPositionUnder(const engine::Rect& parentRect) const
{
    if (mRect && mParent != nullptr && mParent->mRect)
    {
        const Vector2 p = mRect->PivotPositionIn(parentRect);
        return {p.x, p.y, mLocalPosition.z};
    }
    if (mRect)
    {
        return {mRect->anchoredPosition.x, mRect->anchoredPosition.y, mLocalPosition.z};
    }
    return mLocalPosition;
}

void Object::SetPosition(Vector3 worldPosition)
{
    Vector3 parentWorld{};
    engine::Rect parentRect{};
    if (mParent == nullptr || !mParent->PlacePlain(parentWorld, &parentRect))
    {
        SetLocalPosition(mParent == nullptr ? worldPosition : mParent->InverseTransformPoint(worldPosition));
        return;
    }
    // InverseTransformPoint and SetLocalPosition, with the parent's place and rectangle from one
    // walk: a tween step otherwise walks the chain for each.
    const Vector3 d = worldPosition - parentWorld;
    // The plain place speaks for the levels above the parent. The parent's own rotation and scale
    // may still be set and have to be undone here.
    const Vector2 unrotated = RotateZ(d.XY(), -mParent->WorldRotationZ());
    const Vector3 s = mParent->LossyScale();
    auto safeDiv = [](float v, float by) { return by == 0.0f ? 0.0f : v / by; };
    const Vector3 p{safeDiv(unrotated.x, s.x), safeDiv(unrotated.y, s.y), safeDiv(d.z, s.z)};
    DrawChanges::Note();
    if (mRect)
    {
        const Vector3 current = LocalPositionUnder(parentRect);
        mRect->anchoredPosition += Vector2{p.x - current.x, p.y - current.y};
        mLocalPosition.z = p.z;
        ForgetPlace();
        return;
    }
    mLocalPosition = p;
    ForgetPlace();
}

// Returns the existing rectangle if there is one, so repeated calls do not reset it. The reference
// is writable, so each call makes sure the object is listed as lent.
RectTransform& Object::AddRect()
{
    DrawChanges::Note();
    if (!mRect)
    {
        mRect = std::make_unique<RectTransform>();
        mRectSeen = {mRect->anchorMin, mRect->anchorMax, mRect->sizeDelta};
        NoteSizeChange();
    }
    if (!mRectLent)
    {
        LendRect();
    }
    return *mRect;
}

engine::Rect Object::LocalRect() const
{
    if (!mRect)
    {
        return {};
    }
    UpdatePlace();
    // Valid even where the place is not plain, since sizes do not depend on scale or rotation.
    return mPlaceRect;
}

engine::Rect Object::RectInParent() const
{
    const engine::Rect local = LocalRect();
    const Vector3 p = LocalPosition();
    // Moves the pivot-based rectangle to the object's position: (-50, -20, 100, 40) at (200, 100)
    // gives (150, 80, 100, 40). The object's own scale and rotation are not applied.
    return {p.x + local.x, p.y + local.y, local.width, local.height};
}

// ---- Instantiation ----

std::unique_ptr<Object> Object::CloneTree(const Object& templ, CloneMap& map)
{
    // The copy is built apart from the running tree, with no registration and no created or
    // enabled hook until Instantiate has attached it.
    std::unique_ptr<Object> clone(new Object(templ.mName));
    clone->TakeOwnFields({templ.mTag, templ.mLayer, templ.mActiveSelf, templ.mLocalPosition,
                          templ.mLocalEuler, templ.mLocalScale, templ.mRect.get()});
    if (templ.mRect)
    {
        // Starts from the template's values, so a copy that is later lent but not resized is not
        // reported as changed.
        clone->mRectSeen = {templ.mRect->anchorMin, templ.mRect->anchorMax, templ.mRect->sizeDelta};
    }
    // Pairs original and copy for RemapTree, which needs the pairs of the complete tree.
    map.Add(&templ, clone.get());
    clone->mComponents.reserve(templ.mComponents.size());
    for (const auto& c : templ.mComponents)
    {
        if (c->mPendingDestroy)
        {
            continue;
        }
        std::unique_ptr<Component> copy = c->Clone();
        // A component whose Clone gives nothing is left out of the copy.
        if (!copy)
        {
            continue;
        }
        copy->mObject = clone.get();
        copy->mEnabled = c->mEnabled;
        copy->mBoundFrom = c->mBoundFrom;
        const Component& copied = *copy;
        const Component& original = *c;
        if (typeid(copied) == typeid(original))
        {
            // Layout's answers depend on the class alone; a copy made as a base class learns its own.
            copy->mLayoutRoles = c->mLayoutRoles;
            copy->mLayoutSourceOffset = c->mLayoutSourceOffset;
            copy->mLayoutControllerOffset = c->mLayoutControllerOffset;
        }
        map.Add(c.get(), copy.get());
        clone->mComponents.push_back(std::move(copy));
    }
    clone->mChildren.reserve(templ.mChildren.size());
    for (const auto& child : templ.mChildren)
    {
        if (child->mPendingDestroy)
        {
            continue;
        }
        std::unique_ptr<Object> childClone = CloneTree(*child, map);
        childClone->mParent = clone.get();
        clone->mChildren.push_back(std::move(childClone));
    }
    return clone;
}

void Object::TakeOwnFields(const OwnFields& from)
{
    mTag = from.tag;
    mLayer = from.layer;
    mActiveSelf = from.activeSelf;
    mLocalPosition = from.position;
    mLocalEuler = from.euler;
    mLocalScale = from.scale;
    // The rectangle is copied, not shared. Without one in the source, the object's own is left as
    // it is.
    if (from.rect != nullptr)
    {
        mRect = std::make_unique<RectTransform>(*from.rect);
    }
    ForgetPlace();
}

// Runs as a second pass because a component may refer to an object that is copied later than
// itself. Listeners are remapped before OnCloned, so that hook finds them done.
void Object::RemapTree(Object& clone, const CloneMap& map)
{
    for (auto& c : clone.mComponents)
    {
        if (c->mBoundFrom != nullptr)
        {
            c->mBoundFrom->RemapListeners(*c, map);
        }
        c->OnCloned(map);
    }
    for (auto& child : clone.mChildren)
    {
        RemapTree(*child, map);
    }
}

// Top down: an object's components come before its children, and each component is created and
// enabled before the next one is created. Index loops allow for hooks that add to either list.
void Object::RunCreatedHooks()
{
    for (std::size_t i = 0; i < mComponents.size(); ++i)
    {
        Component* c = mComponents[i].get();
        Runtime::Current().Register(c);
        c->OnCreated();
        c->SyncEnabledState();
    }
    for (std::size_t i = 0; i < mChildren.size(); ++i)
    {
        mChildren[i]->RunCreatedHooks();
    }
}

void Object::NoteTreeAttached(Object* parent)
{
    DrawChanges::Note();
    sChildrenChanged = true;
    if (parent != nullptr)
    {
        parent->NoteChildrenChanged();
        // The tree was attached last; a place worked out while it stood apart no longer holds.
        parent->mChildren.back()->ForgetPlace();
    }
}

// The stages depend on each other: copy, point references at the copies, attach, set the active
// flags, then run the hooks. By the time OnCreated runs, the copy has its parent or scene and its
// references are its own.
Object* Object::Instantiate(const Object& templ, Object* parent)
{
    DrawChanges::Note();
    CloneMap map;
    std::unique_ptr<Object> clone = CloneTree(templ, map);
    RemapTree(*clone, map);
    Object* raw = clone.get();
    sChildrenChanged = true;
    // Remapping may have asked for places while the copy stood apart.
    raw->ForgetPlace();
    if (parent != nullptr)
    {
        raw->mParent = parent;
        parent->mChildren.push_back(std::move(clone));
        parent->NoteChildrenChanged();
    }
    else
    {
        Runtime::Current().Scenes().SceneForNewRoots().AddRoot(std::move(clone));
    }
    // Must precede the hooks, because SyncEnabledState reads the active flag to decide whether
    // OnEnabled runs.
    raw->SetActiveFlagQuiet(parent == nullptr || parent->mActiveInHierarchy);
    raw->RunCreatedHooks();
    return raw;
}

// Goes from the top down because each child needs its parent's new flag: below an object that is
// switched off the whole subtree is inactive, whatever its own switches say.
void Object::SetActiveFlagQuiet(bool parentActive)
{
    // Fresh clones have not been announced yet, so their flags are set without hooks.
    mActiveInHierarchy = parentActive && mActiveSelf;
    for (auto& child : mChildren)
    {
        child->SetActiveFlagQuiet(mActiveInHierarchy);
    }
}

} // namespace engine
