/*
 * Puts style entries onto the interface elements that carry these widgets, and runs their press
 * and entrance tweens. An engine hook (creation, enabling, first frame) starts the work: the
 * widget finds its parts with GetComponent, keeps them in Ref fields, asks its StyleRef for the
 * current entry and writes that entry's values to the parts. A missing style, entry or part ends
 * the step quietly, so the element keeps what the scene gave it. Cached Refs point into one object
 * tree, which is why the cloning hooks remap them. Tween callbacks capture the widget itself and
 * write through its fields on later frames.
 */
#include "ui/UIFramework.h"

#include "common/ExtensionUtils.h"
#include "common/GameSkins.h"
#include "common/LandvellConstants.h"
#include "engine/Invoke.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "ui/FrontEndSettings.h"
#include "ui/Game.h"
#include "ui/SoundManager.h"

#include <algorithm>
#include <array>

namespace QbxUiFramework
{

// ---- UIButton ---------------------------------------------------------------------------------

void UIButton::FindParts()
{
    // Each lookup runs only while its Ref is empty, so the call is cheap to repeat. UpdateGraphic
    // calls it too, which lets SwapStyle work on a button whose OnCreated has not run yet.
    if (!buttonSprite)
    {
        buttonSprite = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    }
    if (!myRect)
    {
        myRect = engine::Ref<engine::Object>(&GetObject());
    }
    if (!layoutElement)
    {
        layoutElement = engine::Ref<engine::LayoutElement>(GetComponent<engine::LayoutElement>());
    }
}

void UIButton::OnCreated()
{
    UpdateUI();
    FindParts();
    // Has to be read while the element still has its scene scale. OnEnabled sets the y scale to 0,
    // and a value read after that would make each press spring back to a flat button.
    defaultScale = GetObject().LocalScale();
    UpdateGraphic();
}

// The second pass reads the colours that the first one left on the sprite. In OnCreated,
// tweenColor and defaultColor still receive the scene's colour, because they are read before the
// entry's colour is set.
void UIButton::OnFirstFrame()
{
    UpdateGraphic();
}

void UIButton::OnEnabled()
{
    if (!_hasAnimationOnEnable)
    {
        return;
    }
    // Flattened at once rather than when the tween starts; otherwise the button would show at full
    // height for the 0.1 seconds before AnimateButton runs.
    GetObject().SetLocalScale({1.0f, 0.0f, 1.0f});
    ExtensionUtils::InvokeDelayed(
        this, [this] { AnimateButton(); }, 0.1f);
}

void UIButton::SetScale(engine::Vector2 v)
{
    // The depth stays 1: a zero depth scale would flatten the element for good.
    GetObject().SetLocalScale({v.x, v.y, 1.0f});
}

void UIButton::AnimateButton()
{
    // Only y grows, from 0 to 1, while x stays 1. The random length of 0.2 to 0.4 seconds makes
    // buttons that are enabled together open slightly out of step.
    engine::Tween::Value(&GetObject(), engine::Vector2{1.0f, 0.0f}, engine::Vector2{1.0f, 1.0f},
                         engine::Random::Range(0.2f, 0.4f))
        .SetEase(engine::Ease::OutCirc)
        .OnUpdate([this](engine::Vector2 v) { SetScale(v); });
}

void UIButton::UpdateGraphic()
{
    FindParts();
    if (buttonSprite)
    {
        // Read before the entry is applied, and even when there is no entry. OnPointerDown uses
        // this colour as the start of its colour tween.
        tweenColor = buttonSprite->GetColor();
    }
    const UIButtonStyle* s = style.Get();
    const ButtonStyleEntry* entry = s != nullptr ? s->currentStyle() : nullptr;
    if (entry == nullptr)
    {
        return;
    }
    engine::RectTransform* rect = myRect ? myRect->Rect() : nullptr;
    if (rect != nullptr)
    {
        // The pivot is centred horizontally in each edition; only its vertical part comes from the
        // style.
        rect->pivot = {0.5f, entry->verticalPivot};
    }
    buttonPressedColor = entry->pressedColor;
    if (buttonSprite)
    {
        defaultColor = buttonSprite->GetColor();
    }
    if (rect != nullptr)
    {
        // Only the height is styled. The width stays as the scene set it, and the layout element
        // below takes it over as its minimum width.
        rect->sizeDelta = {rect->sizeDelta.x, static_cast<float>(entry->buttonHeight)};
    }
    if (buttonSprite)
    {
        buttonSprite->SetSprite(entry->sprite);
        buttonSprite->SetColor(entry->normalColor);
    }
    // Must follow the SetColor above, which paints the normal colour whatever the state is. For a
    // disabled button this call replaces it with the disabled colour and dims the label.
    UpdateButtonState();
    if (layoutElement && rect != nullptr)
    {
        // Without these minimums a layout group could squeeze the button below its styled size.
        // The rect is needed here because the entry holds no width.
        layoutElement->SetMinWidth(rect->sizeDelta.x);
        layoutElement->SetMinHeight(static_cast<float>(entry->buttonHeight));
    }
}

void UIButton::UpdateButtonState()
{
    const UIButtonStyle* s = style.Get();
    const ButtonStyleEntry* entry = s != nullptr ? s->currentStyle() : nullptr;
    if (entry == nullptr)
    {
        return;
    }
    const bool enabled = _state == ButtonState::Enabled;
    const float alpha = enabled ? 1.0f : 0.5f;
    if (buttonSprite)
    {
        buttonSprite->SetColor(enabled ? entry->normalColor : entry->disabledColor);
    }
    // Only the alpha changes, so the label keeps the colour its own style gave it: 1 when enabled,
    // 0.5 when disabled. The true argument asks for inactive children too, so a hidden label is
    // already right when it is shown.
    if (auto* label = GetObject().GetComponentInChildren<engine::Label>(true))
    {
        engine::Color c = label->GetColor();
        c.a = alpha;
        label->SetColor(c);
    }
    const std::vector<engine::Image*> images = GetObject().GetComponentsInChildren<engine::Image>(true);
    // The second image found is treated as the button's icon and fades with the label. An icon
    // that should stay opaque on a disabled button needs the NONBUTTONCHILDTAG tag. The size test
    // guards the index when there is no second image.
    if (images.size() >= 2 && images[1]->GetObject().Tag() != Game::NONBUTTONCHILDTAG)
    {
        ExtensionUtils::SetTransparency(images[1], alpha);
    }
}

void UIButton::ChangeButtonState(ButtonState newState)
{
    // The state is stored first because UpdateButtonState reads _state. Pivot, size and sprite do
    // not depend on the state, so the full UpdateGraphic is not needed.
    _state = newState;
    UpdateButtonState();
}

void UIButton::SwapStyle(std::shared_ptr<const UIButtonStyle> newStyle)
{
    // Replaces the whole reference, including any library name the scene gave. With a null style
    // UpdateGraphic finds no entry and the button keeps its present look.
    style = StyleRef<UIButtonStyle>(std::move(newStyle));
    UpdateGraphic();
}

void UIButton::TriggerClick()
{
    // Scene listeners run before handlers added by code. The state is not tested here but in
    // OnPointerUp, so code that calls this directly clicks a disabled button as well.
    onButtonPress.Invoke();
    if (onButtonPressAction.ListenerCount() > 0)
    {
        onButtonPressAction.Invoke();
    }
}

void UIButton::OnPointerDown(engine::PointerEventData&)
{
    if (_state != ButtonState::Enabled)
    {
        return;
    }
    engine::Object* self = &GetObject();
    // A quick second press can arrive while the first is still moving. Cancelling both stored
    // tweens keeps two of them from writing the same scale or colour in one frame.
    engine::Tween::Cancel(mScaleTween);
    engine::Tween::Cancel(mColorTween);
    const engine::Vector2 from{defaultScale.x, defaultScale.y};
    // SCALETO is an absolute scale, not a factor. With a default of 1 the button goes from 1 to
    // 0.9 in 0.2 seconds and back in another 0.2, so a full press takes 0.4.
    const engine::Vector2 to{SCALETO.x, SCALETO.y};
    mScaleTween = engine::Tween::Value(self, from, to, DURATION)
                      .SetEase(engine::Ease::InCirc)
                      .OnUpdate([this](engine::Vector2 v) { SetScale(v); })
                      .OnComplete(
                          [this, from, to]
                          {
                              // The way back is stored in the same id field as the way down, so a
                              // new press can cancel whichever half is running.
                              mScaleTween = engine::Tween::Value(&GetObject(), to, from, DURATION)
                                                .SetEase(engine::Ease::InCirc)
                                                .OnUpdate([this](engine::Vector2 v) { SetScale(v); })
                                                .Id();
                          })
                      .Id();
    if (buttonSprite)
    {
        // Copied into the lambdas because UpdateGraphic overwrites tweenColor, and both halves of
        // this press need the same start colour.
        const engine::Color start = tweenColor;
        mColorTween = engine::Tween::Value(self, start, buttonPressedColor, DURATION)
                          .OnUpdate(
                              [this](engine::Color c)
                              {
                                  if (buttonSprite)
                                  {
                                      buttonSprite->SetColor(c);
                                  }
                              })
                          .OnComplete(
                              [this, start]
                              {
                                  // When this second half ends, UpdateGraphic applies the style
                                  // and state again. If ChangeButtonState disabled the button in
                                  // mid-press, the tweens painted over its disabled colour, and
                                  // that last call brings it back.
                                  mColorTween =
                                      engine::Tween::Value(&GetObject(), start, defaultColor, DURATION)
                                          .OnUpdate(
                                              [this](engine::Color c)
                                              {
                                                  if (buttonSprite)
                                                  {
                                                      buttonSprite->SetColor(c);
                                                  }
                                              })
                                          .OnComplete([this] { UpdateGraphic(); })
                                          .Id();
                              })
                          .Id();
    }
    const UIButtonStyle* s = style.Get();
    const ButtonStyleEntry* entry = s != nullptr ? s->currentStyle() : nullptr;
    if (entry != nullptr)
    {
        if (SoundManager* sound = SoundManager::instance.Get())
        {
            sound->PlayOneShot(entry->buttonTapAudioClip, 1.0f);
        }
    }
}

void UIButton::OnPointerUp(engine::PointerEventData&)
{
    // A press that slides off the button is dropped: OnPointerExit has cleared the flag by the
    // time of the release. A release over a button that was disabled during the press does nothing
    // either.
    if (pointerInsideTheButton && _state == ButtonState::Enabled)
    {
        // Two releases in one frame still give one click.
        engine::CancelInvoke(*this, "TriggerClick");
        // The click is queued with a delay of 0 instead of being called here. The name must match
        // the one given to CancelInvoke, or a second release would add a second click.
        engine::Invoke(*this, "TriggerClick", 0.0f, [this] { TriggerClick(); });
    }
}

void UIButton::OnPointerEnter(engine::PointerEventData&)
{
    pointerInsideTheButton = true;
}

void UIButton::OnPointerExit(engine::PointerEventData&)
{
    pointerInsideTheButton = false;
}

void UIButton::OnCloned(const engine::CloneMap& map)
{
    buttonSprite = map.Remap(buttonSprite);
    myRect = map.Remap(myRect);
    layoutElement = map.Remap(layoutElement);
    // The flag describes the source's pointer contact, not the clone's. A clone made while its
    // source is under the pointer must be entered itself before a release counts.
    pointerInsideTheButton = false;
}

// ---- UIImage and UISpriteRenderer -------------------------------------------------------------

bool UIImage::KeepsColour(int edition, const std::string& spriteName)
{
    static const std::vector<std::vector<std::string>> kKeep = {
        {"pawn_color", "player_card_owned", "player_name_tag", "player_panel"},
        {"pawn_color", "player_card_owned"},
        {"pawn_color", "player_card_owned_icon", "player_name_tag", "white_rect_1", "card_white_rect",
         "Tile_1"},
        {"pawn_color", "player_card_owned", "player_card_owned_icon", "player_name_tag", "card_white_rect 1"},
    };
    // The table has four rows for editions 0 to 5: editions 3, 4 and 5 share the last one, since
    // min(5, 3) gives 3. Widening the range without adding a row gives the new edition that row as
    // well. Names must match exactly, including case.
    if (edition < 0 || edition > 5 || spriteName.empty())
    {
        return false;
    }
    const auto& keep = kKeep[static_cast<std::size_t>(std::min(edition, 3))];
    return std::find(keep.begin(), keep.end(), spriteName) != keep.end();
}

namespace
{
// The image and sprite-renderer styles differ only in whether a sprite may keep its scene colour.
void ApplyImageStyle(engine::Component& owner, engine::Ref<engine::Image>& sprite,
                     const ImageStyleEntry* entry, bool overrideSprite, bool keepSceneColour)
{
    if (!sprite)
    {
        sprite = engine::Ref<engine::Image>(owner.GetComponent<engine::Image>());
    }
    if (entry == nullptr || !sprite)
    {
        return;
    }
    if (!overrideSprite)
    {
        sprite->SetSprite(entry->sprite);
    }
    // Tested after the sprite is set, so the name compared is the one now on the image: the
    // entry's sprite, or the scene's when overrideSprite is true.
    if (!keepSceneColour || !UIImage::KeepsColour(GameSkinData::CurrentSkinIndex(), sprite->Sprite()))
    {
        sprite->SetColor(entry->normalColor);
    }
}
} // namespace

void UIImage::ApplyStyle()
{
    const UIImageStyle* s = style.Get();
    ApplyImageStyle(*this, sprite, s != nullptr ? s->currentStyle() : nullptr, overrideSprite, true);
}

void UISpriteRenderer::ApplyStyle()
{
    const UISpriteRendererStyle* s = style.Get();
    ApplyImageStyle(*this, sprite, s != nullptr ? s->currentStyle() : nullptr, overrideSprite, false);
}

// ---- UIText and UITextData --------------------------------------------------------------------

float UIText::LocalizedFontSize(float styled)
{
    // A styled size of 24 becomes 19 in a reduced language; a size of 5.5 would become 0.5 and is
    // raised to 1.
    const float size = FrontEndSettings::IsFullSizeLanguage() ? styled : styled - LOCALIZATIONSCALEOVERRIDE;
    // A small style in a long language would otherwise reach zero or below and vanish.
    return std::max(1.0f, size);
}

void UIText::OnCreated()
{
    UpdateUI();
    ApplyStyle();
}

// The language may have changed while the element was inactive, so the size is worked out again
// each time it is enabled.
void UIText::OnEnabled()
{
    RefreshFonts();
    ApplyStyle();
}

void UIText::ApplyStyle()
{
    if (!label)
    {
        label = engine::Ref<engine::Label>(GetComponent<engine::Label>());
    }
    const UITextStyle* s = style.Get();
    const TextStyleEntry* entry = s != nullptr ? s->currentStyle() : nullptr;
    if (entry == nullptr || !label)
    {
        return;
    }
    // Auto-sizing is switched off so that it cannot override the size set below. Its limits are
    // passed back unchanged.
    label->SetAutoSize(false, label->AutoSizeMin(), label->AutoSizeMax());
    label->SetColor(entry->normalColor);
    label->SetFontSize(std::max(1.0f, entry->fontSize));
    label->SetBold(entry->fontStyle.bold);
    label->SetItalic(entry->fontStyle.italic);
    // Has to come after the SetFontSize above, which uses the styled size without regard to
    // language. A styled 30 ends as 25 in a reduced language; in the other order it would stay 30.
    RefreshFonts();
}

void UIText::RefreshFonts()
{
    if (!label)
    {
        label = engine::Ref<engine::Label>(GetComponent<engine::Label>());
    }
    const UITextStyle* s = style.Get();
    const TextStyleEntry* entry = s != nullptr ? s->currentStyle() : nullptr;
    if (entry == nullptr || !label)
    {
        return;
    }
    label->SetFontSize(LocalizedFontSize(entry->fontSize));
}

void UITextData::ApplyStyle()
{
    if (!label)
    {
        label = engine::Ref<engine::Label>(GetComponent<engine::Label>());
    }
    if (!uiText)
    {
        uiText = engine::Ref<UIText>(GetComponent<UIText>());
    }
    const UITextDataStyle* s = style.Get();
    const TextDataStyleEntry* entry = s != nullptr ? s->currentStyle() : nullptr;
    if (entry == nullptr || !label)
    {
        return;
    }
    // A UIText on the same element whose overrideLocalization is false means the label's words
    // come from the localisation table, so the style's text must not replace them. With no UIText,
    // or with the override set, the style supplies the text.
    if (!uiText || uiText->overrideLocalization)
    {
        label->SetText(entry->text());
    }
}

// ---- UITransform ------------------------------------------------------------------------------

namespace
{
// ApplyTransformJson walks this list, and its last else branch writes to the pivot. A two-part
// member added here without its own branch would therefore overwrite the pivot.
constexpr std::array<const char*, 7> kTransformMembers = {
    "anchoredPosition", "anchorMax", "anchorMin", "localScale", "sizeDelta", "pivot", "eulerAngles"};
}

std::string UITransform::TransformJsonOf(const engine::Object& element)
{
    engine::JsonValue object = engine::JsonValue::object();
    // An element without a rect is written with default rect values, so the text has the same
    // seven members for any element.
    const engine::RectTransform rect = element.Rect() != nullptr ? *element.Rect() : engine::RectTransform{};
    object["anchoredPosition"] = Vector2ToString(rect.anchoredPosition);
    object["anchorMax"] = Vector2ToString(rect.anchorMax);
    object["anchorMin"] = Vector2ToString(rect.anchorMin);
    object["localScale"] = Vector3ToString(element.LocalScale());
    object["sizeDelta"] = Vector2ToString(rect.sizeDelta);
    object["pivot"] = Vector2ToString(rect.pivot);
    object["eulerAngles"] = Vector3ToString(element.LocalEulerAngles());
    // The object is wrapped in an array of one because ApplyTransformJson expects an array and
    // reads its first item.
    engine::JsonValue array = engine::JsonValue::array();
    array.push_back(std::move(object));
    return engine::Json::Dump(array);
}

bool UITransform::ApplyTransformJson(engine::Object& element, const std::string& text)
{
    const engine::JsonResult parsed = engine::Json::Parse(text);
    if (!parsed || !parsed.Value().is_array() || parsed.Value().empty() || !parsed.Value()[0].is_object())
    {
        return false;
    }
    const engine::JsonValue& object = parsed.Value()[0];
    // Everything is read before anything is applied, so a bad member changes nothing.
    engine::RectTransform rect = element.Rect() != nullptr ? *element.Rect() : engine::RectTransform{};
    engine::Vector3 scale = element.LocalScale();
    engine::Vector3 euler = element.LocalEulerAngles();
    for (const char* member : kTransformMembers)
    {
        auto it = object.find(member);
        if (it == object.end())
        {
            // A missing member is not an error: the element's current value, loaded above, is
            // written back. A text that holds only "pivot" changes only the pivot.
            continue;
        }
        if (!it->is_string())
        {
            return false;
        }
        const std::string value = it->get<std::string>();
        const std::string_view name = member;
        if (name == "localScale" || name == "eulerAngles")
        {
            const auto v = StringToVector3(value);
            if (!v)
            {
                return false;
            }
            (name == "localScale" ? scale : euler) = *v;
            continue;
        }
        const auto v = StringToVector2(value);
        if (!v)
        {
            return false;
        }
        if (name == "anchoredPosition")
            rect.anchoredPosition = *v;
        else if (name == "anchorMax")
            rect.anchorMax = *v;
        else if (name == "anchorMin")
            rect.anchorMin = *v;
        else if (name == "sizeDelta")
            rect.sizeDelta = *v;
        else
            rect.pivot = *v;
    }
    // On an element without a rect the two-part members are still checked, and a bad one still
    // rejects the text, but their values are dropped; scale and rotation apply as usual.
    if (element.Rect() != nullptr)
    {
        *element.Rect() = rect;
    }
    element.SetLocalScale(scale);
    element.SetLocalEulerAngles(euler);
    return true;
}

std::string UITransform::CopyTransform()
{
    if (!myTrans)
    {
        myTrans = engine::Ref<engine::Object>(&GetObject());
    }
    return TransformJsonOf(*myTrans);
}

void UITransform::RestoreTransform()
{
    if (!myTrans)
    {
        myTrans = engine::Ref<engine::Object>(&GetObject());
    }
    const UITransformStyle* s = style.Get();
    const TransformStyleEntry* entry = s != nullptr ? s->currentStyle() : nullptr;
    if (editTransform || entry == nullptr || entry->transformJson.empty())
    {
        return;
    }
    // The result is ignored because a malformed text leaves the element untouched, which is the
    // same outcome as having no entry.
    ApplyTransformJson(*myTrans, entry->transformJson);
}

// ---- UIAnimator -------------------------------------------------------------------------------

engine::Object* UIAnimator::Target()
{
    if (!myTrans)
    {
        myTrans = engine::Ref<engine::Object>(&GetObject());
    }
    return myTrans.Get();
}

void UIAnimator::OnCreated()
{
    engine::Object* target = Target();
    // The sentinel marks a target that has not been set, and only x is compared. The position must
    // be captured before Play first moves the element to translateFrom; read later, it would give
    // the start point as the destination.
    if (translateToCurrentPostion && translateToCurPos.x == kSentinel && target->Rect() != nullptr)
    {
        translateToCurPos = target->Rect()->anchoredPosition;
    }
}

void UIAnimator::SetStartValues()
{
    engine::Object* target = Target();
    if (!graphic)
    {
        engine::Graphic* found = nullptr;
        // Both text kinds, TextMeshUI and Text, use the engine's Label, so only Image needs a case
        // of its own.
        if (componentType == ComponentType::Image)
        {
            found = GetComponent<engine::Image>();
        }
        else
        {
            found = GetComponent<engine::Label>();
        }
        graphic = engine::Ref<engine::Graphic>(found);
    }
    if (translate && target->Rect() != nullptr)
    {
        target->Rect()->anchoredPosition = translateFrom;
    }
    if (rotate)
    {
        const engine::Vector3 e = target->LocalEulerAngles();
        // Only z is animated; x and y are read back so that a tilt set elsewhere survives.
        target->SetLocalEulerAngles({e.x, e.y, rotateZFrom});
    }
    if (scale)
    {
        target->SetLocalScale({scaleFrom.x, scaleFrom.y, 1.0f});
    }
    if (color && graphic)
    {
        graphic->SetColor(colorFrom);
    }
}

void UIAnimator::Play()
{
    // Start values are set at once, before any delay. With a translateDelay of 0.5 and a
    // translateTime of 1, the element waits at translateFrom for half a second and arrives after
    // 1.5 seconds.
    SetStartValues();
    engine::Object* target = Target();
    if (translate && target->Rect() != nullptr)
    {
        const engine::Vector2 to = translateToCurrentPostion ? translateToCurPos : translateTo;
        engine::Tween::MoveAnchored(target, translateFrom, to, translateTime)
            .SetEase(translateTweenType)
            .SetDelay(translateDelay)
            .SetLoop(translateLoopType);
    }
    if (scale)
    {
        engine::Tween::Value(target, scaleFrom, scaleTo, scaleTime)
            .SetEase(scaleTweenType)
            .SetDelay(scaleDelay)
            .SetLoop(scaleLoopType)
            .OnUpdate(
                [this](engine::Vector2 v) {
                    Target()->SetLocalScale({v.x, v.y, 1.0f});
                });
    }
    if (rotate)
    {
        engine::Tween::Value(target, rotateZFrom, rotateZTo, rotateTime)
            .SetEase(rotateTweenType)
            .SetDelay(rotateDelay)
            .SetLoop(rotateLoopType)
            .OnUpdate(
                [this](float z)
                {
                    const engine::Vector3 e = Target()->LocalEulerAngles();
                    Target()->SetLocalEulerAngles({e.x, e.y, z});
                });
    }
    if (color && graphic)
    {
        engine::Tween::Value(target, colorFrom, colorTo, colorTweenTime)
            .SetEase(colorTweenType)
            .SetDelay(colorTweenDelay)
            .SetLoop(colorLoopType)
            .OnUpdate(
                [this](engine::Color c)
                {
                    // The graphic is tested again on each step because the tween belongs to the
                    // object, and the graphic may be gone before the tween ends.
                    if (graphic)
                    {
                        graphic->SetColor(c);
                    }
                });
    }
}

void UIAnimator::OnDisabled()
{
    // Play keeps no tween ids, so the tweens are cancelled through the object. This comes before
    // the reset, so no tween is left to move the element off its start values, and the next enable
    // begins without a jump.
    engine::Tween::CancelAll(Target());
    SetStartValues();
}

void UIAnimator::SelCurPosForFrom()
{
    if (Target()->Rect() != nullptr)
    {
        translateFrom = Target()->Rect()->anchoredPosition;
    }
}

// Play ignores translateTo while translateToCurrentPostion is set and uses the position captured
// in OnCreated instead.
void UIAnimator::SelCurPosForTo()
{
    if (Target()->Rect() != nullptr)
    {
        translateTo = Target()->Rect()->anchoredPosition;
    }
}

void UIAnimator::SelCurScaleForFrom()
{
    scaleFrom = {Target()->LocalScale().x, Target()->LocalScale().y};
}

void UIAnimator::SelCurScaleForTo()
{
    scaleTo = {Target()->LocalScale().x, Target()->LocalScale().y};
}

void UIAnimator::SelCurRotForFrom()
{
    rotateZFrom = Target()->LocalEulerAngles().z;
}

void UIAnimator::SelCurRotForTo()
{
    rotateZTo = Target()->LocalEulerAngles().z;
}

// ---- UILayout and visibility ------------------------------------------------------------------

void UILayout::OnCreated()
{
    if (!myRect)
    {
        myRect = engine::Ref<engine::Object>(&GetObject());
    }
}

engine::Vector2 UILayout::StringToVector2(std::string_view text)
{
    // The namespace must be written out: inside this class the plain name means this very method,
    // and the call would recurse. Text that cannot be read gives a zero vector, so callers cannot
    // tell it from a real zero.
    return QbxUiFramework::StringToVector2(text).value_or(engine::Vector2{});
}

engine::Vector3 UILayout::StringToVector3(std::string_view text)
{
    return QbxUiFramework::StringToVector3(text).value_or(engine::Vector3{});
}

void PlatformSpecificVisibility::Apply()
{
    if (!_go)
    {
        _go = engine::Ref<engine::Object>(&GetObject());
    }
    const int edition = GameSkinData::CurrentSkinIndex();
    if (edition < 0 || static_cast<std::size_t>(edition) >= _skinVisibilityData.size())
    {
        // No entry for this edition: the element stays as the scene made it.
        return;
    }
    const SkinVisibilityData& data = _skinVisibilityData[static_cast<std::size_t>(edition)];
    // The edition's own flag outranks the platform list: when it is false, an entry that shows the
    // element on this platform is not even looked at.
    if (!data._isVisible)
    {
        _go->SetActive(false);
        return;
    }
    // An empty list means no platform restriction, so the element is switched on even if the scene
    // had it off.
    if (data._platformData.empty())
    {
        _go->SetActive(true);
        return;
    }
    // The first entry for the platform decides and later duplicates are ignored. If the list has
    // entries but none for this platform, the active state is left alone.
    for (const PlatformData& platform : data._platformData)
    {
        if (platform._platform == currentPlatform)
        {
            _go->SetActive(platform._isVisible);
            return;
        }
    }
}

} // namespace QbxUiFramework

// ---- UIFlashAnimation -------------------------------------------------------------------------

void UIFlashAnimation::ApplyStyle()
{
    if (!clip)
    {
        clip = engine::Ref<engine::ClipPlayer>(GetComponent<engine::ClipPlayer>());
    }
    const QbxUiFramework::UIFlashStyle* s = style.Get();
    const QbxUiFramework::FlashStyleEntry* entry = s != nullptr ? s->currentStyle() : nullptr;
    if (entry == nullptr || !clip)
    {
        return;
    }
    // The name test keeps a repeated ApplyStyle from building a new clip each time. A new Clip is
    // made rather than renaming the present one, which other players may share.
    if (!entry->clip.empty() && (clip->GetClip() == nullptr || clip->GetClip()->name != entry->clip))
    {
        // The edition's clip: its name with the sequences the player's clip already has.
        auto swapped = std::make_shared<engine::Clip>();
        swapped->name = entry->clip;
        if (clip->GetClip() != nullptr)
        {
            swapped->sequences = clip->GetClip()->sequences;
        }
        clip->SetClip(std::move(swapped));
    }
    // Set after any swap so that the sequence is chosen on the clip that will play, and also when
    // the clip stayed the same.
    clip->SetSequence(animationKey);
}

void UIFlashAnimation::OnEnabled()
{
    // Finds the player ahead of ApplyStyle, which waits for the first frame, so OnDisabled can
    // jump to the end even if the element is switched off before then.
    if (!clip)
    {
        clip = engine::Ref<engine::ClipPlayer>(GetComponent<engine::ClipPlayer>());
    }
}

void UIFlashAnimation::OnDisabled()
{
    if (jumpToEndFrameOnDisable && clip)
    {
        clip->JumpToEnd();
    }
}

// ---- ServiceSpecificVisibility and MenuButtonHelper -------------------------------------------

bool ServiceSpecificVisibility::IsServiceEnabled(Service which)
{
    // The three listed services all count as enabled, so for them service.visible alone decides in
    // Apply. Any other number hides the element.
    return which == Service::FACEBOOK || which == Service::PLAYFAB || which == Service::PHOTON;
}

void ServiceSpecificVisibility::Apply()
{
    GetObject().SetActive(IsServiceEnabled(service.service) && service.visible);
}

void MenuButtonHelper::Apply()
{
    const int skin = static_cast<int>(LandvellConstants::Skin);
    if (skin == 0)
    {
        return;
    }
    static constexpr engine::Vector2 kSizes[] = {{170, 120}, {170, 120}, {170, 120},
                                                 {230, 120}, {205, 120}, {190, 120}};
    // Sizes go by position in mButtons, so the order of that list matters: the fourth button
    // becomes 230 wide. The loop stops at the shorter of the two lists, and an empty slot is
    // skipped without shifting the sizes after it.
    for (std::size_t i = 0; i < std::size(kSizes) && i < mButtons.size(); ++i)
    {
        if (mButtons[i] && mButtons[i]->Rect() != nullptr)
        {
            mButtons[i]->Rect()->sizeDelta = kSizes[i];
        }
    }
    if (group)
    {
        // Negative spacing makes neighbouring buttons overlap by 41 units.
        group->SetSpacing(-41.0f);
    }
    // The bar's height depends on the edition: edition 2 gives 8, edition 3 gives 6, and edition 5
    // falls to the default of 4. Only y varies; x is -65 for each edition handled here.
    float y = 4.0f;
    switch (skin)
    {
    case 1:
    case 4:
        y = 5.0f;
        break;
    case 2:
        y = 8.0f;
        break;
    case 3:
        y = 6.0f;
        break;
    default:
        y = 4.0f;
        break;
    }
    GetObject().SetLocalPosition({-65.0f, y, 0.0f});
}

void MenuButtonHelper::OnCloned(const engine::CloneMap& map)
{
    group = map.Remap(group);
    // Each slot is remapped in place, so the order that Apply relies on is kept. Without this, a
    // reference copied from the source would make the clone's Apply resize the source's buttons.
    for (auto& button : mButtons)
    {
        button = map.Remap(button);
    }
}
