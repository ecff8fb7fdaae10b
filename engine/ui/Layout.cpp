/*
 * Sizes and places UI rectangles from their content, one axis at a time. Changes to elements,
 * groups and fitters put a root object on the UiContext's dirty list, and RebuildDirty later runs
 * a pass over each listed root that is still active. A pass first lets layout sources measure from
 * the leaves up, then lets controllers write rectangles from the top down, finishing widths before
 * it starts on heights. Groups keep their child list and totals between those two steps, so
 * SetLayout relies on CalculateLayoutInput having run for the same axis. A snapshot taken after
 * the second axis lets later rounds notice groups whose children or size have changed since.
 */
#include "engine/ui/Layout.h"

#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiContext.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine
{

namespace detail
{
// The layout interfaces of a component's class, found by one dynamic_cast each the first time
// asked: layout asks about every component of an object, and the classes never change. Matches
// clone thousands of components of a few dozen classes, so the answer is also kept per class (by
// its type_info's address) and a new component of a known class costs no cast.
struct LayoutRoles
{
    // Set on every learned answer, so a component with no layout role stores 1 and is not taken
    // for one that was never asked, which has this bit clear.
    static constexpr std::uint8_t kKnown = 1;
    static constexpr std::uint8_t kSource = 2;
    static constexpr std::uint8_t kController = 4;
    static constexpr std::uint8_t kGroup = 8;
    static constexpr std::uint8_t kElement = 16;

    // One learned class. The offsets mean something only when the matching role bit is set;
    // otherwise they are 0 and must not be used.
    struct ClassRoles
    {
        const std::type_info* type;
        std::uint8_t roles;
        std::int16_t sourceOffset;
        std::int16_t controllerOffset;
    };

    // Where an interface sits from the component: fixed for its most-derived class.
    static std::int16_t OffsetOf(const Component& c, const void* part)
    {
        // The distance is kept in 16 bits, so an interface has to sit within 32767 bytes of the
        // component's start.
        return part == nullptr ? std::int16_t{0}
                               : static_cast<std::int16_t>(static_cast<const char*>(part) -
                                                           reinterpret_cast<const char*>(&c));
    }

    // Asked of every component an object has, on every mark and pass: the answer is read inline
    // once known, and only the first question of a component goes out of line.
    static std::uint8_t Of(const Component& c)
    {
        return (c.mLayoutRoles & kKnown) != 0 ? c.mLayoutRoles : Learn(c);
    }
    // Looks the class up in the thread's own list, adds it after the casts if it is new, then
    // copies the answer into the component so that Of can read it inline. The list is searched
    // from the front, which suits a few dozen classes.
    [[gnu::noinline]] static std::uint8_t Learn(const Component& c)
    {
        // One list per thread needs no lock. If a class had two type_info objects it would merely
        // get two entries with the same answer.
        thread_local std::vector<ClassRoles> byClass;
        const std::type_info* type = &typeid(c);
        const ClassRoles* found = nullptr;
        for (const ClassRoles& known : byClass)
        {
            if (known.type == type)
            {
                found = &known;
                break;
            }
        }
        if (found == nullptr)
        {
            const auto* source = dynamic_cast<const LayoutSource*>(&c);
            const auto* controller = dynamic_cast<const LayoutController*>(&c);
            std::uint8_t roles = kKnown;
            roles |= source != nullptr ? kSource : 0;
            roles |= controller != nullptr ? kController : 0;
            roles |= dynamic_cast<const LayoutGroup*>(&c) != nullptr ? kGroup : 0;
            roles |= dynamic_cast<const LayoutElement*>(&c) != nullptr ? kElement : 0;
            // Growing the vector can move its entries, so the pointer is taken from emplace_back
            // itself and read before anything else is added.
            found =
                &byClass.emplace_back(ClassRoles{type, roles, OffsetOf(c, source), OffsetOf(c, controller)});
        }
        c.mLayoutSourceOffset = found->sourceOffset;
        c.mLayoutControllerOffset = found->controllerOffset;
        c.mLayoutRoles = found->roles;
        return c.mLayoutRoles;
    }
    // The component as a layout source or controller, or null: no cast per layout pass.
    static LayoutSource* Source(Component& c)
    {
        // Has must come first: it makes sure the component has been learned, and only then is the
        // stored offset filled in. The offset replaces the pointer adjustment that a cast to a
        // second base class would make.
        return Has(c, kSource)
                   ? reinterpret_cast<LayoutSource*>(reinterpret_cast<char*>(&c) + c.mLayoutSourceOffset)
                   : nullptr;
    }
    static LayoutController* Controller(Component& c)
    {
        return Has(c, kController) ? reinterpret_cast<LayoutController*>(reinterpret_cast<char*>(&c) +
                                                                         c.mLayoutControllerOffset)
                                   : nullptr;
    }
    static bool Has(const Component& c, std::uint8_t role) { return (Of(c) & role) != 0; }
};
} // namespace detail

namespace
{

using detail::LayoutRoles;

// Picks one value from all the enabled layout sources of an object. The highest priority wins, and
// equal priorities give the larger value. With 50 at priority 0 and 30 and 40 at priority 1, the
// result is 40. With no usable source it is the fallback.
template <class Getter> float Property(const Object& object, Getter get, float fallback)
{
    float best = fallback;
    int bestPriority = INT_MIN;
    for (const auto& c : object.Components())
    {
        if (!LayoutRoles::Has(*c, LayoutRoles::kSource) || !c->IsActiveAndEnabled())
        {
            continue;
        }
        const LayoutSource* source = LayoutRoles::Source(*c);
        const float v = get(*source);
        // A negative value means the source has no say on this property. It is dropped before its
        // priority is compared, so -1 at priority 5 does not hide 30 at priority 1.
        if (v < 0.0f)
        {
            continue;
        }
        const int p = source->LayoutPriority();
        if (p > bestPriority)
        {
            best = v;
            bestPriority = p;
        }
        else if (p == bestPriority && v > best)
        {
            best = v;
        }
    }
    return best;
}

// One enabled element that asks to be ignored is enough, whatever the object's other elements say.
// Disabled elements have no effect.
bool IgnoresLayout(const Object& o)
{
    for (const auto& c : o.Components())
    {
        if (!LayoutRoles::Has(*c, LayoutRoles::kElement))
        {
            continue;
        }
        // The role bit has already sorted out the other components, so this cast runs only on real
        // elements.
        if (const auto* e = dynamic_cast<const LayoutElement*>(c.get());
            e != nullptr && c->IsActiveAndEnabled())
        {
            if (e->IgnoreLayout())
            {
                return true;
            }
        }
    }
    return false;
}

bool HasEnabledGroup(const Object& o)
{
    for (const auto& c : o.Components())
    {
        if (LayoutRoles::Has(*c, LayoutRoles::kGroup) && c->IsActiveAndEnabled())
        {
            return true;
        }
    }
    return false;
}

bool HasController(const Object& o)
{
    for (const auto& c : o.Components())
    {
        if (LayoutRoles::Has(*c, LayoutRoles::kController) && c->IsActiveAndEnabled())
        {
            return true;
        }
    }
    return false;
}

// Lists the object and its active descendants, each parent ahead of its children. RunPass depends
// on this order: read forwards it is top-down, read backwards it is bottom-up. An inactive or
// dying object takes its whole subtree out of the pass.
void Collect(Object& o, std::vector<Object*>& out)
{
    if (!o.ActiveInHierarchy() || o.IsPendingDestroy())
    {
        return;
    }
    out.push_back(&o);
    for (const auto& child : o.Children())
    {
        Collect(*child, out);
    }
}

// Zero when there is no parent rectangle, so in SetSizeWithCurrentAnchors the anchors then add
// nothing and sizeDelta becomes the full size.
Vector2 ParentSize(const Object& o)
{
    const Object* p = o.Parent();
    return (p != nullptr && p->Rect() != nullptr) ? p->LocalRect().Size() : Vector2{};
}

float Axis(Vector2 v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

void SetAxis(Vector2& v, int axis, float value)
{
    (axis == 0 ? v.x : v.y) = value;
}

// Lays out a whole subtree. Both steps for the horizontal axis end before the vertical one starts,
// because heights can depend on final widths: wrapped text needs its width to know its line count,
// and a grid needs its width to know its rows.
void RunPass(Object& root)
{
    std::vector<Object*> nodes;
    Collect(root, nodes);
    for (int axis = 0; axis < 2; ++axis)
    {
        // Sizes bottom-up: every object's descendants come after it in the list.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        {
            // Indexed, with the size read again each time, so the loop holds no iterator across
            // the call into the component.
            for (std::size_t i = 0; i < (*it)->Components().size(); ++i)
            {
                Component* c = (*it)->Components()[i].get();
                if (!LayoutRoles::Has(*c, LayoutRoles::kSource))
                {
                    continue;
                }
                if (auto* s = LayoutRoles::Source(*c); s != nullptr && c->IsActiveAndEnabled())
                {
                    s->CalculateLayoutInput(axis);
                }
            }
        }
        // Rectangles top-down; an object sizes itself before it places its children.
        for (Object* o : nodes)
        {
            if (std::as_const(*o).Rect() == nullptr)
            {
                continue;
            }
            // Pass 0 runs the controllers that size their own object, pass 1 those that place
            // children. A group beside a fitter therefore shares out the size the fitter has just
            // set, whichever component comes first on the object.
            for (int pass = 0; pass < 2; ++pass)
            {
                for (std::size_t i = 0; i < o->Components().size(); ++i)
                {
                    Component* c = o->Components()[i].get();
                    if (!LayoutRoles::Has(*c, LayoutRoles::kController))
                    {
                        continue;
                    }
                    auto* ctrl = LayoutRoles::Controller(*c);
                    if (ctrl != nullptr && c->IsActiveAndEnabled() && ctrl->ControlsSelf() == (pass == 0))
                    {
                        ctrl->SetLayout(axis);
                    }
                }
            }
        }
    }
}

} // namespace

// ---- LayoutUtility ----

namespace LayoutUtility
{

float MinSize(const Object& object, int axis)
{
    return Property(
        object, [axis](const LayoutSource& s) { return s.MinSize(axis); }, 0.0f);
}

float PreferredSize(const Object& object, int axis)
{
    const float pref = Property(
        object, [axis](const LayoutSource& s) { return s.PreferredSize(axis); }, 0.0f);
    // Minimum and preferred size may come from different sources, so they can disagree. A minimum
    // of 80 with a preferred size of 50 gives 80, and callers can count on preferred never being
    // below minimum.
    return std::max(MinSize(object, axis), pref);
}

float FlexibleSize(const Object& object, int axis)
{
    return Property(
        object, [axis](const LayoutSource& s) { return s.FlexibleSize(axis); }, 0.0f);
}

// Gives the object a size on one axis without moving its anchors. A rectangle's size is the anchor
// span times the parent's size, plus sizeDelta, so the span's part is subtracted. Anchors at 0 and
// 1 in a parent 200 wide, with a wanted size of 150, give a sizeDelta of -50.
void SetSizeWithCurrentAnchors(Object& object, int axis, float size)
{
    RectTransform* rt = object.Rect();
    if (rt == nullptr)
    {
        return;
    }
    const float span = Axis(rt->anchorMax, axis) - Axis(rt->anchorMin, axis);
    SetAxis(rt->sizeDelta, axis, size - span * Axis(ParentSize(object), axis));
}

} // namespace LayoutUtility

// ---- LayoutRebuilder ----

void LayoutRebuilder::MarkLayoutForRebuild(Object& object)
{
    // Widgets built before their canvas still get laid out: the context is made on first need.
    detail::UiContext* ctx = detail::UiContext::Find();
    if (ctx == nullptr)
    {
        // With no runtime there is nothing to hold the mark, so the call does nothing instead of
        // creating a context.
        if (!Runtime::Exists())
        {
            return;
        }
        ctx = &detail::UiContext::Get();
    }
    // A change inside a group's child re-lays the outermost group of the chain.
    Object* root = &object;
    // The climb stops at the first parent without an enabled group. For a label in a row in a
    // list, where row and list both have groups, the list is marked, since a new label width can
    // change the row's size and then the list's.
    while (root->Parent() != nullptr && HasEnabledGroup(*root->Parent()))
    {
        root = root->Parent();
    }
    if (root == &object && !HasController(object))
    {
        return; // nothing positions or sizes this object from its content
    }
    // The set keeps an object from being listed twice, while the vector keeps the order in which
    // roots were marked. The two must always be changed together.
    if (ctx->dirtySet.insert(root).second)
    {
        ctx->dirtyRoots.emplace_back(root);
    }
}

// Marks exactly the object given. Unlike MarkLayoutForRebuild it neither climbs to an outer group
// nor asks for a controller on the root, so it also serves a root that only has groups somewhere
// below it.
void LayoutRebuilder::MarkSubtreeForRebuild(Object& root)
{
    if (!Runtime::Exists())
    {
        return;
    }
    detail::UiContext& ctx = detail::UiContext::Get();
    if (ctx.dirtySet.insert(&root).second)
    {
        ctx.dirtyRoots.emplace_back(&root);
    }
}

// Sets mFlagged on the groups that differ from their snapshots and tells whether there are any;
// RebuildDirty then marks them. The first part asks only about children lists. The second, run
// when sizes is true, also compares sizes in the subtrees of objects whose size may have changed.
bool LayoutRebuilder::FlagChangedGroups(std::uint64_t stamp, bool sizes)
{
    bool any = false;
    // An object stays on the list while one of its groups still differs from what it laid out
    // (one that is never laid out is asked again at every look); the others leave it.
    std::vector<Object*>& look = Object::ChildrenLookList();
    std::size_t kept = 0;
    for (Object* o : look)
    {
        if (o == nullptr)
        {
            continue;
        }
        bool differs = false;
        for (const auto& c : o->mComponents)
        {
            if (!LayoutRoles::Has(*c, LayoutRoles::kGroup))
            {
                continue;
            }
            // A static_cast is enough, as the role bit is set only where a dynamic_cast to
            // LayoutGroup has succeeded.
            auto* group = static_cast<LayoutGroup*>(c.get());
            if (group->mListed.value && group->ChildrenChangedSinceLayout())
            {
                group->mFlagged.value = true;
                differs = true;
            }
        }
        if (differs)
        {
            // Kept entries slide to the front of the same list. The object stores its place plus
            // one, so the first kept entry stores 1 and 0 means it is not on the list.
            look[kept++] = o;
            o->mChildrenLookAt = static_cast<std::uint32_t>(kept);
        }
        else
        {
            o->mChildrenLookAt = 0;
        }
        any = any || differs;
    }
    // Cuts off the tail left by the compaction, including entries that were null.
    look.resize(kept);
    if (sizes)
    {
        for (Object* o : Object::SizeChangesTaken())
        {
            any = FlagResizedGroups(*o, stamp) || any;
        }
    }
    return any;
}

// Walks down from an object whose size may have changed, because a child whose anchors stretch
// with its parent changes size too without being written to itself.
bool LayoutRebuilder::FlagResizedGroups(Object& o, std::uint64_t stamp)
{
    // Only subtrees holding a group are walked, and each object once a look; what is walked is
    // at or below a changed object, as SizeChangedAt answers for it.
    if (o.mGroupsBelow == 0 || o.mSizeLookStamp == stamp)
    {
        return false;
    }
    // The stamp makes a second visit in the same look return at once. False is right there, since
    // the first visit has already set the flags and reported them to the caller.
    o.mSizeLookStamp = stamp;
    o.mSizeLookAnswer = true;
    bool any = false;
    for (const auto& c : o.mComponents)
    {
        if (!LayoutRoles::Has(*c, LayoutRoles::kGroup))
        {
            continue;
        }
        auto* group = static_cast<LayoutGroup*>(c.get());
        if (group->mListed.value && group->ChangedSinceLayout())
        {
            group->mFlagged.value = true;
            any = true;
        }
    }
    for (const auto& child : o.mChildren)
    {
        // The recursive call stands first. Written the other way round, the short-circuit would
        // skip the remaining children after the first changed group and leave their groups
        // unflagged.
        any = FlagResizedGroups(*child, stamp) || any;
    }
    return any;
}

// Tells only of roots already marked. A group whose children list has changed is not counted until
// RebuildDirty has looked at it.
bool LayoutRebuilder::HasDirty()
{
    detail::UiContext* ctx = detail::UiContext::Find();
    return ctx != nullptr && !ctx->dirtyRoots.empty();
}

std::size_t LayoutRebuilder::RebuildCount()
{
    detail::UiContext* ctx = detail::UiContext::Find();
    return ctx != nullptr ? ctx->rebuildCount : 0;
}

// Runs a pass at once on the given object, whether it is marked or not. It does not climb to outer
// groups and leaves the dirty list alone, so a root that was marked is laid out again by
// RebuildDirty.
void LayoutRebuilder::ForceRebuildLayoutImmediate(Object& root)
{
    detail::UiContext* ctx = detail::UiContext::Find();
    if (ctx != nullptr)
    {
        ++ctx->rebuildCount;
    }
    RunPass(root);
}

void LayoutRebuilder::RebuildDirty()
{
    detail::UiContext* ctx = detail::UiContext::Find();
    // The rebuilding flag turns a call made from inside a pass into a no-op, so passes started
    // here do not nest.
    if (ctx == nullptr || ctx->rebuilding)
    {
        return;
    }
    ctx->rebuilding = true;
    // A pass can reveal more work (a child's fitter changed a size its group had used), so a few
    // rounds are allowed; each is cheap when nothing changed.
    for (int round = 0; round < 4; ++round)
    {
        // Comes before the changes are taken, so that a canvas rectangle altered here counts in
        // this same round.
        Canvas::SyncAllToScreen(ctx->canvases);
        // A group's children and size can only have changed when some children list, parent or
        // rectangle did; most frames none did, and no group is looked at.
        static std::uint64_t sLookStamp = 0;
        // Each look has its own number, starting at 1, which is how FlagResizedGroups knows the
        // objects it has already visited.
        const std::uint64_t stamp = ++sLookStamp;
        // When every size may have changed, asking each group directly replaces the narrower
        // search through the changed objects.
        if (const int changes = Object::TakeLayoutChanges(stamp); (changes & Object::kAllSizesChanged) != 0)
        {
            for (LayoutGroup* group : ctx->groups)
            {
                if (group->ChangedSinceLayout())
                {
                    MarkLayoutForRebuild(group->GetObject());
                }
            }
        }
        else if (changes != 0)
        {
            // Most changes are a log row made or moved to the top, or one pawn or panel moved or
            // resized: only groups on an object whose children list changed, and groups at or
            // below an object whose size may have changed, are looked at; they are marked in the
            // list's order.
            if (FlagChangedGroups(stamp, (changes & Object::kSizesChanged) != 0))
            {
                for (LayoutGroup* group : ctx->groups)
                {
                    if (group->mFlagged.value)
                    {
                        // Cleared as it is used, so the group is not marked again by a later look
                        // that finds no change.
                        group->mFlagged.value = false;
                        MarkLayoutForRebuild(group->GetObject());
                    }
                }
            }
        }
        if (ctx->dirtyRoots.empty())
        {
            break;
        }
        std::vector<Ref<Object>> roots;
        // List and set are emptied before any pass runs. Marks made during a pass land in the
        // fresh pair and are handled in the next round; after the fourth round they stay listed
        // for the next call.
        roots.swap(ctx->dirtyRoots);
        std::unordered_set<const Object*> batch;
        batch.swap(ctx->dirtySet);
        for (const Ref<Object>& ref : roots)
        {
            Object* o = ref.Get();
            if (o == nullptr || o->IsPendingDestroy() || !o->ActiveInHierarchy())
            {
                continue; // coming back to life marks it again
            }
            // A root alone in its batch has no ancestor in it: most frames mark one.
            bool covered = false;
            // A root below another root of the batch is skipped, because the ancestor's pass
            // collects it as well. With a panel and a row inside it both marked, only the panel is
            // run. The set's pointers are compared here and never followed, so a destroyed root in
            // it does no harm.
            for (const Object* p = o->Parent(); p != nullptr && !covered && batch.size() > 1; p = p->Parent())
            {
                covered = batch.count(p) != 0;
            }
            if (!covered)
            {
                ++ctx->rebuildCount;
                RunPass(*o);
            }
        }
    }
    ctx->rebuilding = false;
}

// ---- LayoutElement ----

void LayoutElement::Set(float& field, float v)
{
    if (field != v)
    {
        field = v;
        LayoutRebuilder::MarkLayoutForRebuild(GetObject());
    }
}

void LayoutElement::SetIgnoreLayout(bool on)
{
    if (on != mIgnoreLayout)
    {
        mIgnoreLayout = on;
        LayoutRebuilder::MarkLayoutForRebuild(GetObject());
    }
}

void LayoutElement::SetLayoutPriority(int priority)
{
    if (priority != mPriority)
    {
        mPriority = priority;
        LayoutRebuilder::MarkLayoutForRebuild(GetObject());
    }
}

void LayoutElement::OnEnabled()
{
    LayoutRebuilder::MarkLayoutForRebuild(GetObject());
}

void LayoutElement::OnDisabled()
{
    LayoutRebuilder::MarkLayoutForRebuild(GetObject());
}

// ---- LayoutGroup ----

void LayoutGroup::SetDirty()
{
    LayoutRebuilder::MarkLayoutForRebuild(GetObject());
}

void LayoutGroup::SetPadding(engine::Padding padding)
{
    if (!(padding == mPadding))
    {
        mPadding = padding;
        SetDirty();
    }
}

void LayoutGroup::SetChildAlignment(engine::Alignment alignment)
{
    if (alignment != mChildAlignment)
    {
        mChildAlignment = alignment;
        SetDirty();
    }
}

// Adds to the count on the group's own object and on every ancestor, so zero means there is no
// listed group at or below an object and FlagResizedGroups can skip it. For -1 the unsigned
// addition wraps round to a subtraction: 3 becomes 2.
void LayoutGroup::CountBelow(int by)
{
    for (Object* o = &GetObject(); o != nullptr; o = o->mParent)
    {
        o->mGroupsBelow += static_cast<std::uint32_t>(by);
    }
}

void LayoutGroup::OnEnabled()
{
    if (detail::UiContext* ctx = &detail::UiContext::Get())
    {
        ctx->groups.push_back(this);
        // mListed pairs each count added with one taken off, so the ancestors' counts stay right
        // even if a hook runs twice.
        if (!mListed.value)
        {
            mListed.value = true;
            CountBelow(1);
        }
    }
    // An invalid snapshot counts as changed in both comparisons, so the group is due for layout
    // even if its children and size are what they were before.
    mSnapshot.value.valid = false;
    // Never laid out: the next look finds it through its object.
    GetObject().NoteForChildrenLook();
    SetDirty();
}

void LayoutGroup::OnDisabled()
{
    if (detail::UiContext* ctx = detail::UiContext::Find())
    {
        detail::EraseValue(ctx->groups, static_cast<LayoutGroup*>(this));
    }
    if (mListed.value)
    {
        mListed.value = false;
        CountBelow(-1);
    }
    // The parent's group, if any, sees this one's sizes go.
    LayoutRebuilder::MarkLayoutForRebuild(GetObject());
}

void LayoutGroup::OnDestroyed()
{
    if (detail::UiContext* ctx = detail::UiContext::Find())
    {
        detail::EraseValue(ctx->groups, static_cast<LayoutGroup*>(this));
    }
    // If OnDisabled has already run, mListed is false and the count is not taken off a second
    // time.
    if (mListed.value)
    {
        mListed.value = false;
        CountBelow(-1);
    }
}

// The children this group places, in list order: those active themselves, not being destroyed,
// with a rectangle and not opted out by a LayoutElement. Hidden children therefore leave no gap.
std::vector<Object*> LayoutGroup::LayoutChildren() const
{
    std::vector<Object*> out;
    for (const auto& child : GetObject().Children())
    {
        if (child->ActiveSelf() && !child->IsPendingDestroy() && std::as_const(*child).Rect() != nullptr &&
            !IgnoresLayout(*child))
        {
            out.push_back(child.get());
        }
    }
    return out;
}

// Catches children added, removed, reordered or moved elsewhere (by the object's count of changes
// to its children list, so a group of hundreds of rows is as cheap to look at as any), and the
// group's own size. Children shown, hidden or resized arrive through their components' hooks.
void LayoutGroup::TakeSnapshot(Snapshot& out) const
{
    const Object& o = GetObject();
    out.childrenVersion = o.mChildrenVersion;
    // A negative size stands for having no rectangle. ChangedSinceLayout compares against the same
    // value, so losing or gaining the rectangle counts as a change.
    out.size = o.Rect() != nullptr ? o.LocalRect().Size() : Vector2{-1.0f, -1.0f};
    out.valid = true;
}

bool LayoutGroup::ChildrenChangedSinceLayout() const
{
    const Snapshot& last = mSnapshot.value;
    return !last.valid || GetObject().mChildrenVersion != last.childrenVersion;
}

bool LayoutGroup::ChangedSinceLayout() const
{
    const Snapshot& last = mSnapshot.value;
    if (!last.valid)
    {
        return true;
    }
    const Object& o = GetObject();
    if (o.mChildrenVersion != last.childrenVersion)
    {
        return true;
    }
    if (o.Rect() == nullptr)
    {
        return !(last.size == Vector2{-1.0f, -1.0f});
    }
    const Vector2 size = o.LocalRect().Size();
    return !(size == last.size);
}

void LayoutGroup::Remember()
{
    TakeSnapshot(mSnapshot.value);
}

// Gathers the children once, on the horizontal axis, and keeps that list through the vertical one.
// Both axes then work on the same children, and calling axis 1 without axis 0 before it would use
// the list of an earlier pass.
void LayoutGroup::CalculateLayoutInput(int axis)
{
    if (axis == 0)
    {
        mChildren.value = LayoutChildren();
    }
}

// Preferred is raised to at least the minimum, so the difference that SetLayout divides by is
// never negative.
void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible)
{
    mTotalMin[axis] = min;
    mTotalPreferred[axis] = std::max(min, preferred);
    mTotalFlexible[axis] = flexible;
}

float LayoutGroup::OwnSize(int axis) const
{
    const Object& o = GetObject();
    return o.Rect() != nullptr ? Axis(o.LocalRect().Size(), axis) : 0.0f;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const
{
    const float required = requiredWithoutPadding + mPadding.Along(axis);
    const float surplus = OwnSize(axis) - required;
    return (axis == 0 ? mPadding.left : mPadding.top) + surplus * AlignmentShare(mChildAlignment, axis);
}

// Writes one axis of the child's rectangle from a position that grows right or down. Anchors on
// that axis are overwritten, so a child placed by a group does not keep its own.
void LayoutGroup::SetChildAlongAxis(Object& child, int axis, float pos, float size)
{
    RectTransform* rt = child.Rect();
    if (rt == nullptr)
    {
        return;
    }
    // Anchored to the parent's top-left corner, as x grows right and rows go down.
    const float anchor = axis == 0 ? 0.0f : 1.0f;
    SetAxis(rt->anchorMin, axis, anchor);
    SetAxis(rt->anchorMax, axis, anchor);
    SetAxis(rt->sizeDelta, axis, size);
    const float pivot = Axis(rt->pivot, axis);
    // anchoredPosition locates the pivot, not the edge. For pos 30, size 20 and pivot 0.5 the
    // horizontal value is 30 + 10 = 40 and the vertical one -30 - 10 = -40. Vertically the pivot
    // is measured from the bottom, hence 1 - pivot from the top.
    SetAxis(rt->anchoredPosition, axis, axis == 0 ? pos + size * pivot : -pos - size * (1.0f - pivot));
}

// Moves the child and keeps the size it has now. The size is read before the anchors change, as
// moving them would alter the size of a stretched child.
void LayoutGroup::SetChildAlongAxis(Object& child, int axis, float pos)
{
    if (std::as_const(child).Rect() == nullptr)
    {
        return;
    }
    SetChildAlongAxis(child, axis, pos, Axis(child.LocalRect().Size(), axis));
}

// ---- HorizontalOrVerticalLayoutGroup ----

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing)
{
    if (spacing != mSpacing)
    {
        mSpacing = spacing;
        SetDirty();
    }
}

void HorizontalOrVerticalLayoutGroup::SetControlChildSize(bool width, bool height)
{
    mControl[0] = width;
    mControl[1] = height;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height)
{
    mForceExpand[0] = width;
    mForceExpand[1] = height;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool on)
{
    if (on != mReverse)
    {
        mReverse = on;
        SetDirty();
    }
}

// What a child asks for on one axis. A child whose size the group does not control counts with its
// current size as both minimum and preferred, so it cannot be squeezed. Forced expansion gives
// each child a flexible share of at least 1 and leaves larger shares as they are.
HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(const Object& child,
                                                                                     int axis) const
{
    ChildSizes s{};
    if (mControl[axis])
    {
        s.min = LayoutUtility::MinSize(child, axis);
        s.preferred = LayoutUtility::PreferredSize(child, axis);
        s.flexible = LayoutUtility::FlexibleSize(child, axis);
    }
    else
    {
        s.min = s.preferred = Axis(child.LocalRect().Size(), axis);
        s.flexible = 0.0f;
    }
    if (mForceExpand[axis])
    {
        s.flexible = std::max(s.flexible, 1.0f);
    }
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis)
{
    LayoutGroup::CalculateLayoutInput(axis);
    const bool across = mVertical != (axis == 1); // the axis the children are not lined up on
    const float padding = mPadding.Along(axis);
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    for (Object* child : mChildren.value)
    {
        const ChildSizes s = SizesOf(*child, axis);
        if (across)
        {
            // Across the line the largest child decides. Padding is added to each child's size
            // before comparing, because the running total already contains it.
            totalMin = std::max(totalMin, s.min + padding);
            totalPreferred = std::max(totalPreferred, s.preferred + padding);
            totalFlexible = std::max(totalFlexible, s.flexible);
        }
        else
        {
            totalMin += s.min + mSpacing;
            totalPreferred += s.preferred + mSpacing;
            totalFlexible += s.flexible;
        }
    }
    if (!across && !mChildren.value.empty())
    {
        // The loop added a gap after every child, one too many. Three children of 50 with a
        // spacing of 10 and a total padding of 20 give 20 + 180 - 10 = 190.
        totalMin -= mSpacing;
        totalPreferred -= mSpacing;
    }
    SetTotals(axis, totalMin, totalPreferred, totalFlexible);
}

// Across the line each child is fitted to the group by itself. Along it, a running position hands
// out slots, using the totals from CalculateLayoutInput.
void HorizontalOrVerticalLayoutGroup::SetLayout(int axis)
{
    const std::vector<Object*>& children = mChildren.value;
    const float size = OwnSize(axis);
    const bool across = mVertical != (axis == 1);
    const float share = AlignmentShare(mChildAlignment, axis);
    const std::size_t n = children.size();
    // Reversal only changes the order in which children take their slots; the child list itself
    // stays as it is.
    auto at = [&](std::size_t i) { return children[mReverse ? n - 1 - i : i]; };
    if (across)
    {
        const float inner = size - mPadding.Along(axis);
        for (std::size_t i = 0; i < n; ++i)
        {
            Object& child = *at(i);
            const ChildSizes s = SizesOf(child, axis);
            // A child takes the inner space but stays between its minimum and its preferred size,
            // unless it is flexible. In a group of 200 with 180 inside, a child preferring 100
            // gets 100, or 180 if it has a flexible share.
            const float room = std::clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
            const float start = StartOffset(axis, room);
            if (mControl[axis])
            {
                SetChildAlongAxis(child, axis, start, room);
            }
            else
            {
                const float own = Axis(child.LocalRect().Size(), axis);
                // The child keeps its own size and is aligned inside the room computed for it.
                SetChildAlongAxis(child, axis, start + (room - own) * share);
            }
        }
    }
    else
    {
        float pos = axis == 0 ? mPadding.left : mPadding.top;
        float flexMultiplier = 0.0f;
        const float surplus = size - mTotalPreferred[axis];
        if (surplus > 0.0f)
        {
            // With no flexible child the spare space moves the whole row according to the
            // alignment. Otherwise the children absorb it: 100 spare over a flexible total of 2 is
            // 50 for each unit.
            if (mTotalFlexible[axis] == 0.0f)
            {
                pos = StartOffset(axis, mTotalPreferred[axis] - mPadding.Along(axis));
            }
            else
            {
                flexMultiplier = surplus / mTotalFlexible[axis];
            }
        }
        float minToPreferred = 0.0f;
        // Between the two totals every child shrinks by the same fraction. With totals of 100 and
        // 200 and a size of 150 the fraction is 0.5, so a child of 20 to 40 gets 30. Below the
        // minimum it stops at 0 and the children run past the edge. Equal totals are left out
        // because they would divide by zero.
        if (mTotalMin[axis] != mTotalPreferred[axis])
        {
            minToPreferred =
                Mathf::Clamp01((size - mTotalMin[axis]) / (mTotalPreferred[axis] - mTotalMin[axis]));
        }
        for (std::size_t i = 0; i < n; ++i)
        {
            Object& child = *at(i);
            const ChildSizes s = SizesOf(child, axis);
            const float slot =
                Mathf::LerpUnclamped(s.min, s.preferred, minToPreferred) + s.flexible * flexMultiplier;
            if (mControl[axis])
            {
                SetChildAlongAxis(child, axis, pos, slot);
            }
            else
            {
                const float own = Axis(child.LocalRect().Size(), axis);
                // The position advances by the slot, not by the child's own size, so an
                // uncontrolled child that is smaller than its slot is aligned within it.
                SetChildAlongAxis(child, axis, pos + (slot - own) * share);
            }
            pos += slot + mSpacing;
        }
    }
    if (axis == 1)
    {
        // Taken after the vertical axis, when both of the group's sizes for this pass are set. A
        // snapshot after the first axis could hold an old height and make the group look changed
        // again.
        Remember();
    }
}

// ---- GridLayoutGroup ----

void GridLayoutGroup::SetCellSize(Vector2 size)
{
    if (!(size == mCellSize))
    {
        mCellSize = size;
        SetDirty();
    }
}

void GridLayoutGroup::SetSpacing(Vector2 spacing)
{
    if (!(spacing == mSpacing))
    {
        mSpacing = spacing;
        SetDirty();
    }
}

void GridLayoutGroup::SetStartCorner(GridCorner corner)
{
    if (corner != mStartCorner)
    {
        mStartCorner = corner;
        SetDirty();
    }
}

void GridLayoutGroup::SetStartAxis(GridAxis axis)
{
    if (axis != mStartAxis)
    {
        mStartAxis = axis;
        SetDirty();
    }
}

void GridLayoutGroup::SetConstraint(GridConstraint constraint, int count)
{
    mConstraint = constraint;
    // At least 1, since CellCounts divides by it.
    mConstraintCount = std::max(1, count);
    SetDirty();
}

// Works out the grid's columns and rows for a number of cells. One count comes from the constraint
// or from the space available, the other by division rounded up: 7 cells in 3 columns need (7 + 2)
// / 3 = 3 rows. Both are at least 1, even for no cells, so callers can divide by them.
void GridLayoutGroup::CellCounts(int count, int& columns, int& rows) const
{
    columns = 1;
    rows = 1;
    if (count <= 0)
    {
        return;
    }
    // How many cells fit. The last cell needs no gap after it, so one spacing is added to the
    // room: 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small addition keeps
    // rounding from losing a cell that fits exactly. A step of zero or less sets no limit, and the
    // cell count then caps the result.
    auto fit = [](float room, float cell, float spacing)
    {
        const float step = cell + spacing;
        return step <= 0.0f ? INT_MAX
                            : std::max(1, static_cast<int>(std::floor((room + spacing + 0.001f) / step)));
    };
    if (mConstraint == GridConstraint::FixedColumnCount)
    {
        columns = mConstraintCount;
        rows = (count + columns - 1) / columns;
    }
    else if (mConstraint == GridConstraint::FixedRowCount)
    {
        rows = mConstraintCount;
        columns = (count + rows - 1) / rows;
    }
    else if (mStartAxis == GridAxis::Horizontal)
    {
        columns = std::min(count, fit(OwnSize(0) - mPadding.Horizontal(), mCellSize.x, mSpacing.x));
        rows = (count + columns - 1) / columns;
    }
    else
    {
        rows = std::min(count, fit(OwnSize(1) - mPadding.Vertical(), mCellSize.y, mSpacing.y));
        columns = (count + rows - 1) / rows;
    }
}

void GridLayoutGroup::CalculateLayoutInput(int axis)
{
    LayoutGroup::CalculateLayoutInput(axis);
    const int n = static_cast<int>(mChildren.value.size());
    const float cell = axis == 0 ? mCellSize.x : mCellSize.y;
    const float spacing = axis == 0 ? mSpacing.x : mSpacing.y;
    auto span = [&](int cells) { return cells <= 0 ? 0.0f : cells * (cell + spacing) - spacing; };
    const float padding = mPadding.Along(axis);
    int columns = 1;
    int rows = 1;
    if (axis == 0)
    {
        if (mConstraint == GridConstraint::FixedColumnCount)
        {
            SetTotals(0, padding + span(mConstraintCount), padding + span(mConstraintCount), 0.0f);
        }
        else if (mConstraint == GridConstraint::FixedRowCount)
        {
            const int c = n <= 0 ? 0 : (n + mConstraintCount - 1) / mConstraintCount;
            SetTotals(0, padding + span(c), padding + span(c), 0.0f);
        }
        else
        {
            // The final width is not known yet, so the grid prefers a roughly square shape: 7
            // cells ask for 3 columns. The minimum is a single column.
            const int c = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
            SetTotals(0, padding + span(std::min(n, 1)), padding + span(c), 0.0f);
        }
        return;
    }
    // By now the width has been set by the horizontal half of the pass, so a flexible grid that
    // fills rows first counts its rows from the real width.
    CellCounts(n, columns, rows);
    const int r = n <= 0 ? 0 : rows;
    SetTotals(1, padding + span(r), padding + span(r), 0.0f);
}

// Places each cell by its index and gives it the fixed cell size, whatever the child itself would
// prefer.
void GridLayoutGroup::SetLayout(int axis)
{
    const std::vector<Object*>& children = mChildren.value;
    const int n = static_cast<int>(children.size());
    int columns = 1;
    int rows = 1;
    CellCounts(n, columns, rows);
    const bool right = mStartCorner == GridCorner::UpperRight || mStartCorner == GridCorner::LowerRight;
    const bool bottom = mStartCorner == GridCorner::LowerLeft || mStartCorner == GridCorner::LowerRight;
    // Alignment and mirroring use the columns and rows actually occupied. Three cells in a grid
    // fixed at 5 columns occupy 3, so the block is centred as 3 columns wide and a right-hand
    // start puts the first cell in column 2, counted from 0.
    const int usedColumns = mStartAxis == GridAxis::Horizontal ? std::min(columns, std::max(n, 1))
                                                               : (n + rows - 1) / std::max(rows, 1);
    const int usedRows = mStartAxis == GridAxis::Horizontal ? (n + columns - 1) / std::max(columns, 1)
                                                            : std::min(rows, std::max(n, 1));
    const float cell = axis == 0 ? mCellSize.x : mCellSize.y;
    const float spacing = axis == 0 ? mSpacing.x : mSpacing.y;
    const int used = axis == 0 ? usedColumns : usedRows;
    const float start = StartOffset(axis, used * (cell + spacing) - spacing);
    for (int i = 0; i < n; ++i)
    {
        int col = 0;
        int row = 0;
        if (mStartAxis == GridAxis::Horizontal)
        {
            col = i % columns;
            row = i / columns;
        }
        else
        {
            // Filling downwards, the row runs fastest: with 2 rows, cell 3 goes to column 1, row
            // 1.
            col = i / rows;
            row = i % rows;
        }
        if (right)
        {
            col = usedColumns - 1 - col;
        }
        if (bottom)
        {
            row = usedRows - 1 - row;
        }
        const int index = axis == 0 ? col : row;
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], axis, start + index * (cell + spacing),
                          cell);
    }
    if (axis == 1)
    {
        Remember();
    }
}

// ---- TableLayoutGroup ----

void TableLayoutGroup::SetColumnWidths(std::vector<float> widths)
{
    mColumnWidths = std::move(widths);
    SetDirty();
}

void TableLayoutGroup::SetColumnCount(int count)
{
    mColumnCount = std::max(1, count);
    SetDirty();
}

void TableLayoutGroup::SetColumnSpacing(float spacing)
{
    mColumnSpacing = spacing;
    SetDirty();
}

void TableLayoutGroup::SetRowSpacing(float spacing)
{
    mRowSpacing = spacing;
    SetDirty();
}

void TableLayoutGroup::SetMinimumRowHeight(float height)
{
    mMinimumRowHeight = height;
    SetDirty();
}

// The larger of the set count and the number of given widths, and at least 1, so a list of four
// widths makes four columns even if the count says two.
int TableLayoutGroup::Columns() const
{
    return std::max({1, mColumnCount, static_cast<int>(mColumnWidths.size())});
}

// Measures columns on the first axis and rows on the second, and leaves the sizes for SetLayout.
// Cells fill the table row by row, and the last row may be short: 5 cells in 2 columns make 3
// rows.
void TableLayoutGroup::CalculateLayoutInput(int axis)
{
    LayoutGroup::CalculateLayoutInput(axis);
    const std::vector<Object*>& cells = mChildren.value;
    const std::size_t columns = static_cast<std::size_t>(Columns());
    const std::size_t rows = (cells.size() + columns - 1) / columns;
    float total = mPadding.Along(axis);
    if (axis == 0)
    {
        std::vector<float>& widths = mComputedWidths.value;
        widths.assign(columns, 0.0f);
        for (std::size_t c = 0; c < columns; ++c)
        {
            // Only a positive width is taken as fixed. A column with zero, a negative width or no
            // entry is as wide as its widest cell prefers, which the loop below finds by stepping
            // one full row at a time.
            if (c < mColumnWidths.size() && mColumnWidths[c] > 0.0f)
            {
                widths[c] = mColumnWidths[c];
                continue;
            }
            for (std::size_t i = c; i < cells.size(); i += columns)
            {
                widths[c] = std::max(widths[c], LayoutUtility::PreferredSize(*cells[i], 0));
            }
        }
        for (float w : widths)
        {
            total += w;
        }
        total += mColumnSpacing * static_cast<float>(columns - 1);
    }
    else
    {
        // Heights are asked after the cells have their widths, so wrapped text measures right.
        std::vector<float>& heights = mComputedHeights.value;
        heights.assign(rows, mMinimumRowHeight);
        for (std::size_t i = 0; i < cells.size(); ++i)
        {
            float& h = heights[i / columns];
            h = std::max(h, LayoutUtility::PreferredSize(*cells[i], 1));
        }
        for (float h : heights)
        {
            total += h;
        }
        // The row count is unsigned, so without this test an empty table would wrap 0 - 1 round to
        // a huge number of gaps.
        if (rows > 0)
        {
            total += mRowSpacing * static_cast<float>(rows - 1);
        }
    }
    // Minimum and preferred are the same, so a table asks its parent for its full size. SetLayout
    // does not shrink columns or rows either; in a tighter rectangle they run over.
    SetTotals(axis, total, total, 0.0f);
}

void TableLayoutGroup::SetLayout(int axis)
{
    const std::vector<Object*>& cells = mChildren.value;
    const std::size_t columns = static_cast<std::size_t>(Columns());
    const std::vector<float>& sizes = axis == 0 ? mComputedWidths.value : mComputedHeights.value;
    const float spacing = axis == 0 ? mColumnSpacing : mRowSpacing;
    // The total includes the padding, and StartOffset adds it again, so it is taken off here.
    float pos = StartOffset(axis, mTotalPreferred[axis] - mPadding.Along(axis));
    std::vector<float> starts(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i)
    {
        starts[i] = pos;
        pos += sizes[i] + spacing;
    }
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        const std::size_t slot = axis == 0 ? i % columns : i / columns;
        // The sizes date from the last measuring. If the column count has grown since then, a cell
        // without a measured column is left where it is instead of reading past the end.
        if (slot < sizes.size())
        {
            SetChildAlongAxis(*cells[i], axis, starts[slot], sizes[slot]);
        }
    }
    if (axis == 1)
    {
        Remember();
    }
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::SetHorizontalFit(FitMode mode)
{
    if (mode != mFit[0])
    {
        mFit[0] = mode;
        LayoutRebuilder::MarkLayoutForRebuild(GetObject());
    }
}

void ContentSizeFitter::SetVerticalFit(FitMode mode)
{
    if (mode != mFit[1])
    {
        mFit[1] = mode;
        LayoutRebuilder::MarkLayoutForRebuild(GetObject());
    }
}

void ContentSizeFitter::OnEnabled()
{
    LayoutRebuilder::MarkLayoutForRebuild(GetObject());
}

void ContentSizeFitter::OnDisabled()
{
    LayoutRebuilder::MarkLayoutForRebuild(GetObject());
}

// Sizes the fitter's own object from what its layout sources have just measured, such as a label's
// text or a group's totals. An unconstrained axis is left untouched, so it can still be sized by
// anchors or by a parent group.
void ContentSizeFitter::SetLayout(int axis)
{
    Object& o = GetObject();
    if (mFit[axis] == FitMode::Unconstrained || std::as_const(o).Rect() == nullptr)
    {
        return;
    }
    const float size = mFit[axis] == FitMode::MinSize ? LayoutUtility::MinSize(o, axis)
                                                      : LayoutUtility::PreferredSize(o, axis);
    LayoutUtility::SetSizeWithCurrentAnchors(o, axis, size);
}

} // namespace engine
