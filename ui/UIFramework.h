#pragma once

// The styled widgets: each points to a style and copies the current edition's entry onto its
// element when the element comes up. Besides them: the styled button with its press animation
// and state, a generic tween animator, an invisible tap area, visibility by edition, platform
// and service, and the per-edition layout of the menu's button bar.

#include "engine/ClipPlayer.h"
#include "engine/Ease.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "ui/UIStyles.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace QbxUiFramework
{

// A widget's style: the asset itself, or its name in the build's style library (as scene data
// gives it), looked up on first use.
template <class S> struct StyleRef
{
    mutable std::shared_ptr<const S> asset;
    std::string name;

    StyleRef() = default;
    StyleRef(std::shared_ptr<const S> a) : asset(std::move(a)) {}
    StyleRef(std::string n) : name(std::move(n)) {}

    const S* Get() const
    {
        if (!asset && !name.empty())
        {
            asset = UIStyleLibrary::Current().Find<S>(name);
        }
        return asset.get();
    }
    explicit operator bool() const { return Get() != nullptr; }
};

// Base of the styled widgets.
class UIFramework : public engine::Component
{
  public:
    // Applies nothing at run time; the hooks below apply the styles.
    virtual void UpdateUI() {}

  protected:
    void OnCreated() override { UpdateUI(); }
    void OnFirstFrame() override {}
};

class UIButton : public engine::Cloneable<UIButton, UIFramework>,
                 public engine::PointerUpHandler,
                 public engine::PointerEnterHandler,
                 public engine::PointerExitHandler,
                 public engine::PointerDownHandler
{
  public:
    enum class ButtonState
    {
        Enabled = 0,
        Disabled = 1,
    };

    static constexpr float DURATION = 0.2f;

    StyleRef<UIButtonStyle> style;
    ButtonState _state = ButtonState::Enabled;
    // Listeners set up in the scene.
    engine::Event<> onButtonPress;
    bool _hasAnimationOnEnable = true;
    // Handlers that code adds and removes.
    engine::Event<> onButtonPressAction;
    engine::Vector3 SCALETO{0.9f, 0.9f, 1.0f};
    engine::Vector3 defaultScale{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Image> buttonSprite;
    engine::Color defaultColor = engine::Color::White();
    engine::Color buttonPressedColor = engine::Color::White();
    engine::Ref<engine::Object> myRect;
    engine::Color tweenColor = engine::Color::White();
    bool pointerInsideTheButton = false;
    engine::Ref<engine::LayoutElement> layoutElement;

    ButtonState state() const { return _state; }
    void ChangeButtonState(ButtonState newState);
    void SwapStyle(std::shared_ptr<const UIButtonStyle> newStyle);
    void TriggerClick();
    // Applies the style (pivot, height, sprite, colours) and the state's colours.
    void UpdateGraphic();
    void UpdateButtonState();

    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnEnabled() override;

  private:
    void FindParts();
    void AnimateButton();
    void SetScale(engine::Vector2 v);
    engine::TweenId mScaleTween = 0;
    engine::TweenId mColorTween = 0;
};

class UIImage : public engine::Cloneable<UIImage, UIFramework>
{
  public:
    StyleRef<UIImageStyle> style;
    bool overrideSprite = false;
    engine::Ref<engine::Image> sprite;

    void ApplyStyle();
    // Sprites of the current edition that keep the colour the scene gave them.
    static bool KeepsColour(int edition, const std::string& spriteName);
    void OnCloned(const engine::CloneMap& map) override { sprite = map.Remap(sprite); }

  protected:
    void OnFirstFrame() override { ApplyStyle(); }
};

// The engine draws world sprites as images too, so the sprite renderer is an image widget.
class UISpriteRenderer : public engine::Cloneable<UISpriteRenderer, UIFramework>
{
  public:
    StyleRef<UISpriteRendererStyle> style;
    bool overrideSprite = false;
    engine::Ref<engine::Image> sprite;

    void ApplyStyle();
    void OnCloned(const engine::CloneMap& map) override { sprite = map.Remap(sprite); }

  protected:
    void OnFirstFrame() override { ApplyStyle(); }
};

class UIText : public engine::Cloneable<UIText, UIFramework>
{
  public:
    static constexpr float LOCALIZATIONSCALEOVERRIDE = 5.0f;

    StyleRef<UITextStyle> style;
    engine::Ref<engine::Label> label;
    // True: the label's text does not come from the localisation table.
    bool overrideLocalization = false;

    bool hasInspectorLocalization() const { return overrideLocalization; }
    void ApplyStyle();
    void RefreshFonts();
    // The styled size for the current language: 5 less than English, never below 1.
    static float LocalizedFontSize(float styled);
    void OnCloned(const engine::CloneMap& map) override { label = map.Remap(label); }

  protected:
    void OnCreated() override;
    void OnEnabled() override;
};

class UITextData : public engine::Cloneable<UITextData>
{
  public:
    StyleRef<UITextDataStyle> style;
    engine::Ref<engine::Label> label;
    engine::Ref<UIText> uiText;

    void ApplyStyle();
    void OnCloned(const engine::CloneMap& map) override
    {
        label = map.Remap(label);
        uiText = map.Remap(uiText);
    }

  protected:
    void OnCreated() override { ApplyStyle(); }
    void OnEnabled() override { ApplyStyle(); }
};

class UITransform : public engine::Cloneable<UITransform, UIFramework>
{
  public:
    StyleRef<UITransformStyle> style;
    engine::Ref<engine::Object> myTrans;
    // Set while authoring: the element keeps its layout.
    bool editTransform = false;

    // The element's layout as transform text (what CopyTransform stores in the entry).
    std::string CopyTransform();
    void RestoreTransform();
    void UpdateTransform() { RestoreTransform(); }
    // Applies a transform text to an element; false (nothing changed) when it is malformed.
    static bool ApplyTransformJson(engine::Object& element, const std::string& text);
    static std::string TransformJsonOf(const engine::Object& element);
    void OnCloned(const engine::CloneMap& map) override { myTrans = map.Remap(myTrans); }

  protected:
    void OnFirstFrame() override { RestoreTransform(); }
};

} // namespace QbxUiFramework

class UIFlashAnimation : public engine::Cloneable<UIFlashAnimation, QbxUiFramework::UIFramework>
{
  public:
    QbxUiFramework::StyleRef<QbxUiFramework::UIFlashStyle> style;
    engine::Ref<engine::ClipPlayer> clip;
    std::string animationKey;
    bool jumpToEndFrameOnDisable = false;

    void ApplyStyle();
    void OnCloned(const engine::CloneMap& map) override { clip = map.Remap(clip); }

  protected:
    void OnFirstFrame() override { ApplyStyle(); }
    void OnEnabled() override;
    void OnDisabled() override;
};

namespace QbxUiFramework
{

class UIAnimator : public engine::Cloneable<UIAnimator>
{
  public:
    enum class ComponentType
    {
        Image = 0,
        TextMeshUI = 1,
        Text = 2,
    };
    static constexpr float kSentinel = std::numeric_limits<float>::denorm_min();

    bool translate = false;
    engine::Vector2 translateFrom{};
    engine::Vector2 translateTo{};
    engine::Vector2 translateToCurPos{kSentinel, kSentinel};
    bool translateToCurrentPostion = false;
    engine::Ease translateTweenType = engine::Ease::Linear;
    engine::LoopMode translateLoopType = engine::LoopMode::Once;
    float translateTime = 1.0f;
    float translateDelay = 0.0f;

    bool scale = false;
    engine::Vector2 scaleFrom{};
    engine::Vector2 scaleTo{};
    engine::Ease scaleTweenType = engine::Ease::Linear;
    engine::LoopMode scaleLoopType = engine::LoopMode::Once;
    float scaleTime = 1.0f;
    float scaleDelay = 0.0f;

    bool rotate = false;
    float rotateZFrom = 0.0f;
    float rotateZTo = 0.0f;
    engine::Ease rotateTweenType = engine::Ease::Linear;
    engine::LoopMode rotateLoopType = engine::LoopMode::Once;
    float rotateTime = 1.0f;
    float rotateDelay = 0.0f;

    bool color = false;
    ComponentType componentType = ComponentType::Image;
    engine::Color colorFrom = engine::Color::White();
    engine::Color colorTo = engine::Color::White();
    engine::Ease colorTweenType = engine::Ease::Linear;
    engine::LoopMode colorLoopType = engine::LoopMode::Once;
    float colorTweenTime = 1.0f;
    float colorTweenDelay = 0.0f;

    engine::Ref<engine::Object> myTrans;
    engine::Ref<engine::Graphic> graphic;

    void Play();
    // Authoring aids: copy the element's current values into the fields.
    void SelCurPosForFrom();
    void SelCurPosForTo();
    void SelCurScaleForFrom();
    void SelCurScaleForTo();
    void SelCurRotForFrom();
    void SelCurRotForTo();
    void OnCloned(const engine::CloneMap& map) override
    {
        myTrans = map.Remap(myTrans);
        graphic = map.Remap(graphic);
    }

  protected:
    void OnCreated() override;
    void OnEnabled() override { Play(); }
    void OnDisabled() override;

  private:
    void SetStartValues();
    engine::Object* Target();
};

class UILayoutSnapShot
{
  public:
    std::string verticalLayout;
    std::string HorizontalLayout;
};

// Kept as data only: the snapshots change nothing at run time.
class UILayout : public engine::Cloneable<UILayout>
{
  public:
    std::shared_ptr<UILayoutSnapShot> uiLayoutSnapShot;
    engine::Ref<engine::Object> myRect;

    void RecordSnapShot() {}
    void RestoreSnapShot() { UdpateUI(); }
    void UdpateUI() {}
    static engine::Vector2 StringToVector2(std::string_view text);
    static engine::Vector3 StringToVector3(std::string_view text);
    int GetLocalIdentifier() const { return 0; }

  protected:
    void OnCreated() override;
};

class PlatformSpecificVisibility : public engine::Cloneable<PlatformSpecificVisibility>
{
  public:
    enum class Platform
    {
        UNKOWN = 0,
        IOS = 1,
        ANDROID = 2,
        MAC = 3,
        UWP = 4,
        WEBGL = 5,
    };
    struct PlatformData
    {
        Platform _platform = Platform::UNKOWN;
        bool _isVisible = true;
    };
    struct SkinVisibilityData
    {
        std::vector<PlatformData> _platformData;
        bool _isVisible = true;
    };

    std::vector<SkinVisibilityData> _skinVisibilityData;
    engine::Ref<engine::Object> _go;

    static constexpr Platform currentPlatform = Platform::ANDROID;
    void Apply();
    void OnCloned(const engine::CloneMap& map) override { _go = map.Remap(_go); }

  protected:
    void OnCreated() override { Apply(); }
};

// An invisible tap area: draws nothing and takes every tap inside its rectangle.
class UITransparentButton : public engine::Cloneable<UITransparentButton, engine::Image>
{
  public:
    UITransparentButton() { SetColor(engine::Color::Clear()); }
};

} // namespace QbxUiFramework

class ServiceSpecificVisibility : public engine::Cloneable<ServiceSpecificVisibility>
{
  public:
    enum class Service
    {
        FACEBOOK = 0,
        PLAYFAB = 1,
        PHOTON = 2,
    };
    struct ServiceData
    {
        Service service = Service::FACEBOOK;
        bool visible = true;
    };

    ServiceData service;

    static bool IsServiceEnabled(Service which);
    void Apply();

  protected:
    void OnCreated() override { Apply(); }
};

// The menu's button bar laid out per edition; edition 0 keeps the scene's layout.
class MenuButtonHelper : public engine::Cloneable<MenuButtonHelper>
{
  public:
    engine::Ref<engine::HorizontalLayoutGroup> group;
    std::vector<engine::Ref<engine::Object>> mButtons;

    void Apply();
    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void OnFirstFrame() override { Apply(); }
};
