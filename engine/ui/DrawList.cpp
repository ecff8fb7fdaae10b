/*
 * Turns the live canvases into one flat list of draw items, ordered back to front, which hit
 * testing reads in reverse. Build lays out dirty widgets, picks and sorts the canvases that start
 * a walk, and hands each to a Walker. The walk goes down the object tree and passes placement,
 * group fade and clip rectangle from parent to child by value or as fresh objects, so siblings
 * can't disturb each other. Parts sorts an object's components for both the walk and
 * AncestorState, which collects what a nested canvas inherits from above.
 */
#include "engine/ui/DrawList.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiContext.h"

#include <algorithm>
#include <cstddef>
#include <typeinfo>
#include <unordered_map>

namespace engine
{

// Doesn't look at visible: the graphic of a mask that is not shown still takes taps. The clip test
// matters because a widget scrolled out of its mask keeps its full placement and would otherwise
// catch taps outside the mask.
bool DrawItem::Hit(Vector2 p) const
{
    return raycastTarget && placement.Contains(p) && (!clipped || clipRect.Contains(p));
}

namespace
{

// What canvas groups pass down to their descendants. The defaults are the neutral state, which a
// walk without ancestors begins with and IgnoreParentGroups returns to.
struct GroupState
{
    float alpha = 1.0f;
    bool blocks = true;
};

// The walk meets the same few dozen component classes on every object of every frame, and a
// cross-cast that fails walks the whole class tree: each class's answer, and where its part
// sits in it, is learnt once.
const detail::UiPart* AsPart(const Component& comp)
{
    // A class that is no part is remembered too, with part left false, so its failing cast also
    // runs only once.
    struct Known
    {
        bool part = false;
        std::ptrdiff_t offset = 0; // from the component to its part, fixed for its class
    };
    static std::unordered_map<const std::type_info*, Known> known;
    auto found = known.find(&typeid(comp));
    if (found == known.end())
    {
        Known k;
        if (const auto* part = dynamic_cast<const detail::UiPart*>(&comp))
        {
            k.part = true;
            // The part is a separate base of the component, so its address can differ from the
            // component's. If it sits 48 bytes in for one instance, it does so for each instance
            // of that exact class, which is why typeid of the dynamic type is the key.
            k.offset = reinterpret_cast<const char*>(part) - reinterpret_cast<const char*>(&comp);
        }
        found = known.emplace(&typeid(comp), k).first;
    }
    if (!found->second.part)
    {
        return nullptr;
    }
    return reinterpret_cast<const detail::UiPart*>(reinterpret_cast<const char*>(&comp) + found->second.offset);
}

// The draw-relevant components of one object, sorted out in one pass.
struct Parts
{
    // If an object has several active masks or canvases, the last one in component order is kept.
    const Canvas* canvas = nullptr;
    const Mask* mask = nullptr;
    // Fixed arrays spare the walk an allocation per object. Graphics after the fourth and groups
    // after the second are left out.
    const Graphic* graphics[4] = {};
    detail::PartRole graphicRoles[4] = {};
    int graphicCount = 0;
    const CanvasGroup* groups[2] = {};
    int groupCount = 0;

    explicit Parts(const Object& o)
    {
        for (const auto& comp : o.Components())
        {
            const detail::UiPart* part = AsPart(*comp);
            // Disabled components drop out here, so a disabled mask doesn't clip, a disabled group
            // doesn't fade and a disabled canvas doesn't split the walk.
            if (part == nullptr || !comp->IsActiveAndEnabled())
            {
                continue;
            }
            switch (part->Role())
            {
            case detail::PartRole::Image:
            case detail::PartRole::Label:
                if (graphicCount < 4)
                {
                    graphicRoles[graphicCount] = part->Role();
                    // The static_cast relies on Role matching the real class; a part that reported
                    // the wrong role would be read as another type.
                    graphics[graphicCount++] = static_cast<const Graphic*>(part);
                }
                break;
            case detail::PartRole::CanvasGroup:
                if (groupCount < 2)
                {
                    groups[groupCount++] = static_cast<const CanvasGroup*>(part);
                }
                break;
            case detail::PartRole::Mask:
                mask = static_cast<const Mask*>(part);
                break;
            case detail::PartRole::Canvas:
                canvas = static_cast<const Canvas*>(part);
                break;
            }
        }
    }

    // Folds this object's groups into the inherited state. An inherited alpha of 0.5 and a group
    // of 0.8 give 0.4; if that group ignores its parents, the state is reset first and the result
    // is 0.8. Once blocks is false it stays false further down, until a group that ignores its
    // parents resets it.
    GroupState Apply(GroupState g) const
    {
        for (int i = 0; i < groupCount; ++i)
        {
            if (groups[i]->IgnoreParentGroups())
            {
                g = {};
            }
            g.alpha *= groups[i]->GetAlpha();
            g.blocks = g.blocks && groups[i]->BlocksRaycasts();
        }
        return g;
    }
};

struct Walker
{
    std::vector<DrawItem>& out;
    // The canvas that began the walk. Items below a nested canvas that doesn't sort apart still
    // get this one and its sort order.
    const Canvas* canvas;

    void Emit(Object& o, const Parts& parts, const ScreenPlacement& place, const GroupState& g, bool clipped,
              const engine::Rect& clip)
    {
        // Hides all graphics on the mask's object, but they stay in the list because Hit can still
        // stop taps on them.
        const bool hideOwn = parts.mask != nullptr && !parts.mask->ShowMaskGraphic();
        for (int i = 0; i < parts.graphicCount; ++i)
        {
            const Graphic* graphic = parts.graphics[i];
            DrawItem& item = out.emplace_back();
            item.object = &o;
            item.graphic = graphic;
            if (parts.graphicRoles[i] == detail::PartRole::Label)
            {
                item.kind = DrawKind::Label;
                item.label = static_cast<const Label*>(graphic);
            }
            else
            {
                item.kind = DrawKind::Image;
                item.image = static_cast<const Image*>(graphic);
            }
            item.canvas = canvas;
            item.sortOrder = canvas->SortOrder();
            item.placement = place;
            item.screenRect = place.ScreenRect();
            item.color = graphic->DrawColor();
            item.color.a *= g.alpha;
            item.visible = !hideOwn;
            item.clipped = clipped;
            item.clipRect = clip;
            item.raycastTarget = graphic->RaycastTarget() && g.blocks;
        }
    }

    // Emits the object before its children, so children land later in the list and on top. An
    // inactive object ends its whole branch. start is true only for the canvas the walk begins at;
    // without it an overriding canvas would meet its own test below and return with nothing drawn.
    void Walk(Object& o, const ScreenPlacement& place, GroupState g, bool clipped, engine::Rect clip,
              bool start)
    {
        if (!o.ActiveInHierarchy() || o.IsPendingDestroy())
        {
            return;
        }
        const Parts parts(o);
        if (!start && parts.canvas != nullptr && parts.canvas->OverrideSorting())
        {
            return; // drawn in its own place in the canvas order
        }
        g = parts.Apply(g);
        // Must come before the mask narrows the clip: a mask cuts its children, while its own
        // graphic is cut only by masks further up.
        Emit(o, parts, place, g, clipped, clip);
        if (parts.mask != nullptr)
        {
            const engine::Rect own = place.ScreenRect();
            // Nested masks only shrink the area: a clip spanning x 0 to 100 and a mask spanning 50
            // to 150 leave 50 to 100. The mask's area is its bounding box, so a rotated mask clips
            // to an upright rectangle.
            clip = clipped ? engine::Rect::Intersect(clip, own) : own;
            clipped = true;
        }
        for (std::size_t i = 0; i < o.ChildCount(); ++i)
        {
            Object& child = *o.Child(i);
            Walk(child, place.Child(o, child), g, clipped, clip, false);
        }
    }
};

// Groups and masks above a canvas that starts a walk of its own (a nested canvas that sorts
// apart still fades and clips with its ancestors).
void AncestorState(const Object& o, GroupState& g, bool& clipped, engine::Rect& clip)
{
    std::vector<const Object*> chain;
    // Starts at the parent because Walk applies the object's own groups and mask itself; including
    // it here would fade it twice.
    for (const Object* p = o.Parent(); p != nullptr; p = p->Parent())
    {
        chain.push_back(p);
    }
    // Runs from the root down because a group that ignores its parents must wipe what came before
    // it. With 0.5 at the root and an ignoring 0.8 below, this order gives 0.8; the reverse would
    // give 0.4.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        const Parts parts(**it);
        g = parts.Apply(g);
        if (parts.mask != nullptr)
        {
            const engine::Rect own = WidgetSpace::ScreenRect(**it);
            clip = clipped ? engine::Rect::Intersect(clip, own) : own;
            clipped = true;
        }
    }
}

} // namespace

std::vector<DrawItem> DrawList::Build()
{
    // Has to run first, since placements are computed from the rectangles that layout sets.
    LayoutRebuilder::RebuildDirty();
    std::vector<DrawItem> out;
    out.reserve(256);
    detail::UiContext* ctx = detail::UiContext::Find();
    if (ctx == nullptr)
    {
        return out;
    }
    std::vector<Canvas*> order;
    for (Canvas* c : ctx->canvases)
    {
        // A nested canvas without its own sorting is left out here because the walk of the canvas
        // around it already covers it. Adding it would draw its graphics twice.
        if (c->IsActiveAndEnabled() && !c->IsPendingDestroy() && (c->OverrideSorting() || c->IsRootCanvas()))
        {
            order.push_back(c);
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Canvas* a, const Canvas* b)
                     {
                         if (a->SortOrder() != b->SortOrder())
                         {
                             return a->SortOrder() < b->SortOrder();
                         }
                         // Equal sort orders fall back to age. Canvases with order 0 serial 7,
                         // order 0 serial 3 and order 5 serial 1 are drawn as serial 3, 7, 1.
                         return a->CreationSerial() < b->CreationSerial();
                     });
    for (Canvas* c : order)
    {
        Object& o = c->GetObject();
        GroupState g;
        bool clipped = false;
        engine::Rect clip{};
        // A root canvas starts from the neutral state; only a nested one picks up fades and clips
        // from its ancestors.
        if (!c->IsRootCanvas())
        {
            AncestorState(o, g, clipped, clip);
        }
        Walker walker{out, c};
        walker.Walk(o, WidgetSpace::PlacementOf(o), g, clipped, clip, true);
    }
    return out;
}

} // namespace engine
