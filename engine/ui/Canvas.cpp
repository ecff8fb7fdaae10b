/*
 * Keeps root canvases matched to the screen and refreshes selectables when a group above them
 * changes. SyncAllToScreen compares a shared stamp of screen, tree, list and settings; if it is
 * stale, SyncToScreen makes a narrower check per canvas before writing the transform and marking
 * layout for rebuild. Enabling and disabling a canvas edit the shared list and raise its version,
 * which makes the stamp stale.
 */
#include "engine/ui/Canvas.h"

#include "engine/App.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiContext.h"

#include <cmath>
#include <utility>

namespace engine
{

namespace
{
// Starts at 1, so a created canvas does not keep the field's default serial of 0.
std::uint64_t sNextCanvasSerial = 1;
std::uint64_t sCanvasListVersion = 1; // raised as a canvas joins or leaves the enabled list

// What the enabled canvases were last all brought in line with.
struct SyncedAll
{
    Vector2 screen{-1.0f, -1.0f};
    std::uint64_t tree = 0;
    std::uint64_t list = 0;
    std::uint64_t settings = 0;
};
SyncedAll sSyncedAll;
} // namespace

// A side of zero or less gives 1, which keeps the divisions and logarithms below finite. With
// reference 1080x1920 and match 0.5, a 2160x1920 screen has logs 1 and 0, which blend to 0.5 and
// give a scale of about 1.41.
float CanvasScaler::ScaleFor(Vector2 screen) const
{
    if (mReference.x <= 0.0f || mReference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
    {
        return 1.0f;
    }
    if (screen == mMemo.screen && mReference == mMemo.reference && mMatch == mMemo.match)
    {
        return mMemo.scale;
    }
    // Blending in log space keeps a 2x wider and 2x taller screen symmetric around match 0.5.
    const float logWidth = std::log2(screen.x / mReference.x);
    const float logHeight = std::log2(screen.y / mReference.y);
    const float scale = std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, mMatch));
    mMemo = {screen, mReference, mMatch, scale};
    return scale;
}

Vector2 Canvas::ScreenSize()
{
    const ScreenInfo& s = App::Screen();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

bool Canvas::IsRootCanvas() const
{
    for (const Object* o = GetObject().Parent(); o != nullptr; o = o->Parent())
    {
        if (const Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->Enabled())
        {
            return false;
        }
    }
    return true;
}

Canvas* Canvas::RootCanvas() const
{
    Canvas* root = const_cast<Canvas*>(this);
    // Climbs to the top instead of stopping at the first hit, so the last enabled canvas found is
    // the outermost.
    for (const Object* o = GetObject().Parent(); o != nullptr; o = o->Parent())
    {
        if (Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->Enabled())
        {
            root = c;
        }
    }
    return root;
}

float Canvas::ScaleFactor() const
{
    const Canvas* root = RootCanvas();
    // Recurses at most once, because the outermost canvas finds itself as root.
    return root == this ? mScale : root->ScaleFactor();
}

void Canvas::SyncAllToScreen(const std::vector<Canvas*>& canvases)
{
    // Each canvas's answer depends only on these; a canvas coming up is synced as it does.
    const SyncedAll now{ScreenSize(), Object::TreeEpoch(), sCanvasListVersion, CanvasScaler::SettingsVersion()};
    if (now.screen == sSyncedAll.screen && now.tree == sSyncedAll.tree && now.list == sSyncedAll.list &&
        now.settings == sSyncedAll.settings)
    {
        return;
    }
    for (Canvas* canvas : canvases)
    {
        canvas->SyncToScreen();
    }
    // Syncing changes none of them (its rectangle and scale are no part of the tree's epoch).
    sSyncedAll = now;
}

void Canvas::SyncToScreen()
{
    bool backAtRoot = false;
    if (mTreeSeen != Object::TreeEpoch())
    {
        mTreeSeen = Object::TreeEpoch();
        const bool wasRoot = mIsRoot;
        mIsRoot = IsRootCanvas();
        // Inside another canvas its rectangle and scale were anyone's to change.
        backAtRoot = mIsRoot && !wasRoot;
        CanvasScaler* found = GetComponent<CanvasScaler>();
        mScaler = found != nullptr && found->Enabled() ? found : nullptr;
    }
    if (!mIsRoot)
    {
        return;
    }
    const Vector2 screen = ScreenSize();
    const CanvasScaler* scaler = mScaler.Get();
    float scale = scaler != nullptr ? scaler->ScaleFor(screen) : 1.0f;
    // Written as a negation so that NaN is caught as well as zero and negatives.
    if (!(scale > 0.0f))
    {
        scale = 1.0f;
    }
    Object& o = GetObject();
    // The rectangle must be known to exist before StillApplied runs, since that dereferences it
    // unchecked.
    if (screen == mAppliedScreen && scale == mAppliedScale && std::as_const(o).Rect() != nullptr &&
        (!backAtRoot || StillApplied(screen, scale)))
    {
        return;
    }
    RectTransform& rt = o.AddRect();
    rt.anchorMin = {0.5f, 0.5f};
    rt.anchorMax = {0.5f, 0.5f};
    // With both anchors at one point the size delta is the whole size: a 540x960 screen at scale
    // 0.5 gives 1080x1920 units. A centred pivot then goes to pixel (270, 480), so the scaled
    // rectangle starts at the screen's bottom-left corner.
    rt.sizeDelta = screen / scale;
    rt.anchoredPosition = Vector2::Scale(screen, rt.pivot);
    o.SetLocalEulerAngles({});
    o.SetLocalScale({scale, scale, 1.0f});
    mScale = scale;
    mAppliedScreen = screen;
    mAppliedScale = scale;
    // Every stretched rectangle follows by itself; groups notice their new size.
    LayoutRebuilder::MarkSubtreeForRebuild(o);
}

// The exact comparisons must mirror the values SyncToScreen assigns, so change both together.
bool Canvas::StillApplied(Vector2 screen, float scale) const
{
    const Object& o = GetObject();
    const RectTransform& rt = *o.Rect();
    return rt.anchorMin == Vector2{0.5f, 0.5f} && rt.anchorMax == Vector2{0.5f, 0.5f} &&
           rt.sizeDelta == screen / scale && rt.anchoredPosition == Vector2::Scale(screen, rt.pivot) &&
           o.LocalEulerAngles() == Vector3{} && o.LocalScale() == Vector3{scale, scale, 1.0f};
}

void Canvas::OnCreated()
{
    mSerial = sNextCanvasSerial++;
    mAppliedScreen = {-1.0f, -1.0f};
    // SyncToScreen compares only positive scales with this, so -1 rules out its early return and
    // forces the first write.
    mAppliedScale = -1.0f;
}

void Canvas::OnEnabled()
{
    detail::UiContext::Get().canvases.push_back(this);
    ++sCanvasListVersion;
    SyncToScreen();
    LayoutRebuilder::MarkSubtreeForRebuild(GetObject());
}

void Canvas::OnDisabled()
{
    if (detail::UiContext* ctx = detail::UiContext::Find())
    {
        detail::EraseValue(ctx->canvases, static_cast<Canvas*>(this));
    }
    ++sCanvasListVersion;
}

void Canvas::OnDestroyed()
{
    OnDisabled();
}

void CanvasGroup::SetInteractable(bool on)
{
    DrawChanges::Note();
    // Refreshing walks the subtree, so setting the same value again skips it.
    if (on != mInteractable)
    {
        mInteractable = on;
        RefreshSelectables();
    }
}

void CanvasGroup::SetIgnoreParentGroups(bool on)
{
    DrawChanges::Note();
    if (on != mIgnoreParentGroups)
    {
        mIgnoreParentGroups = on;
        RefreshSelectables();
    }
}

void CanvasGroup::OnEnabled()
{
    RefreshSelectables();
}

void CanvasGroup::OnDisabled()
{
    RefreshSelectables();
}

// Runs when the group is enabled or disabled and from two setters; alpha and raycast changes do
// not come here.
void CanvasGroup::RefreshSelectables()
{
    for (Selectable* s : GetObject().GetComponentsInChildren<Selectable>(false))
    {
        s->RefreshState();
    }
}

} // namespace engine
