#include "scene/SceneStyle.h"

#include <array>

namespace QBX::Tessera::Landvell::SceneStyle
{
namespace
{
using engine::Object;

Palette Make(unsigned screen, unsigned boardInner, unsigned tile, unsigned tileBorder, unsigned ink,
             unsigned panel, unsigned panelInk, unsigned header, unsigned button, unsigned buttonInk,
             unsigned optionInk, unsigned good, unsigned bad, unsigned neutral, const char* prefix)
{
    Palette p;
    p.screen = Hex(screen);
    p.boardInner = Hex(boardInner);
    p.tile = Hex(tile);
    p.tileBorder = Hex(tileBorder);
    p.ink = Hex(ink);
    p.panel = Hex(panel);
    p.panelInk = Hex(panelInk);
    p.header = Hex(header);
    p.headerInk = engine::Color::White();
    p.button = Hex(button);
    p.buttonInk = Hex(buttonInk);
    p.option = engine::Color::White();
    p.optionInk = Hex(optionInk);
    p.good = Hex(good);
    p.bad = Hex(bad);
    p.neutral = Hex(neutral);
    p.prefix = prefix;
    return p;
}

const std::array<Palette, 6>& Palettes()
{
    static const std::array<Palette, 6> palettes = {
        Make(0x0f3d2e, 0xdcefe0, 0xfbf8ef, 0x2b3a33, 0x1d2420, 0xffffff, 0x1f2a26, 0x1f6f50, 0xf2b632,
             0x2b1d00, 0x1f6f50, 0x2e9e5b, 0xd9453b, 0x8a949c, "Provix"),
        Make(0x101a33, 0xe6edf9, 0xffffff, 0x1d2b4f, 0x15203d, 0xf5f8ff, 0x15203d, 0x2f56c8, 0xff8a3d,
             0xffffff, 0x2f56c8, 0x2bb673, 0xe5484d, 0x7d8aa6, "Halvane"),
        Make(0x2a1330, 0xf7eef7, 0xfffaf8, 0x3a1f40, 0x2a1330, 0xfff7fb, 0x2a1330, 0x8e2a6b, 0xe3b341,
             0x2a1330, 0x8e2a6b, 0x2f9e6e, 0xc73a3a, 0x8f7f92, "Ravenor"),
        Make(0x0b3238, 0xe7f6f2, 0xfffdf6, 0x113e45, 0x0f2e33, 0xfbfffe, 0x0f2e33, 0x12808a, 0xf0c419,
             0x0f2e33, 0x12808a, 0x27a35a, 0xd94a3d, 0x7f999c, "Quarnet"),
        Make(0x3b2c5e, 0xfbf2fc, 0xffffff, 0x5a4487, 0x3b2c5e, 0xffffff, 0x3b2c5e, 0x9b6bd6, 0xff7aa8,
             0xffffff, 0x9b6bd6, 0x3bb58a, 0xe0557a, 0xa397b8, "Velmora"),
        Make(0x3d2312, 0xf9edd9, 0xfffaf0, 0x5b3a1f, 0x3d2312, 0xfff9ef, 0x3d2312, 0xc0602a, 0x2f8f83,
             0xffffff, 0xc0602a, 0x4a9a3c, 0xc43d2f, 0xa08b75, "Tarskel"),
    };
    return palettes;
}

Object* Child(const std::string& name, Object* parent, engine::Vector2 size, engine::Vector2 position)
{
    Object* o = Object::Create(name, parent);
    auto& rect = o->AddRect();
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    return o;
}
} // namespace

const Palette& ForEdition(int edition)
{
    const auto& all = Palettes();
    return all[edition >= 0 && edition < static_cast<int>(all.size()) ? static_cast<std::size_t>(edition)
                                                                      : 0];
}

engine::Color Hex(unsigned rgb, float alpha)
{
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

engine::Label* Text(engine::Label* label, float size, engine::Color color, engine::Alignment alignment,
                    bool bold)
{
    if (label == nullptr)
    {
        return nullptr;
    }
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetBold(bold);
    // Captions never take taps: the button or tile under them does.
    label->SetRaycastTarget(false);
    return label;
}

engine::Image* Sprite(engine::Image* image, const std::string& sprite, engine::Color color, bool sliced)
{
    if (image == nullptr)
    {
        return nullptr;
    }
    image->SetSprite(sprite);
    image->SetColor(color);
    if (sliced)
    {
        image->SetType(engine::ImageType::Sliced);
    }
    return image;
}

void Button(engine::Button* button, const std::string& caption, engine::Color face, engine::Color ink,
            float fontSize)
{
    if (button == nullptr)
    {
        return;
    }
    Object& o = button->GetObject();
    if (auto* image = o.GetComponent<engine::Image>())
    {
        Sprite(image, "UI_Button", face, true);
    }
    for (const auto& owned : o.Children())
    {
        Object* child = owned.get();
        if (auto* label = child->GetComponent<engine::Label>(); label != nullptr && child->Name() == "Text")
        {
            if (const engine::RectTransform* own = o.Rect())
            {
                child->Rect()->sizeDelta = own->sizeDelta - engine::Vector2{16, 8};
            }
            label->SetText(caption);
            label->SetAutoSize(true, 14.0f, fontSize);
            label->SetWordWrap(false);
            Text(label, fontSize, ink, engine::Alignment::MiddleCenter, true);
            break;
        }
    }
}

engine::Image* Icon(engine::Button* button, const std::string& sprite, engine::Color color,
                    engine::Vector2 size, engine::Vector2 position)
{
    if (button == nullptr)
    {
        return nullptr;
    }
    auto* image = Child("Icon", &button->GetObject(), size, position)->AddComponent<engine::Image>();
    Sprite(image, sprite, color);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

engine::Image* Backdrop(Object* window, engine::Vector2 size, const Palette& palette,
                        engine::Vector2 position)
{
    // Over a window's screen blocker, if it has one, and under everything else.
    const int first = window->FindChild("Blocker") != nullptr ? 1 : 0;
    auto* panel = Child("Backdrop", window, size, position)->AddComponent<engine::Image>();
    Sprite(panel, "UI_Panel", palette.panel, true);
    panel->GetObject().SetSiblingIndex(first);
    auto* shadow = Child("Shadow", window, size + engine::Vector2{40, 40}, position + engine::Vector2{0, -10})
                       ->AddComponent<engine::Image>();
    // Stretched whole: a soft edge needs no corners kept, and slices would leave seams.
    Sprite(shadow, "UI_Shadow", engine::Color::White());
    shadow->SetRaycastTarget(false);
    shadow->GetObject().SetSiblingIndex(first);
    return panel;
}

engine::Label* Header(Object* window, const std::string& title, engine::Vector2 size, const Palette& palette,
                      engine::Vector2 position)
{
    const float band = 110.0f;
    const engine::Vector2 at = position + engine::Vector2{0, size.y / 2 - band / 2};
    auto* image = Child("Header", window, {size.x, band}, at)->AddComponent<engine::Image>();
    Sprite(image, "UI_Panel", palette.header, true);
    image->SetRaycastTarget(false);
    // Just above the backdrop and its shadow, below everything the window shows.
    const Object* backdrop = window->FindChild("Backdrop");
    image->GetObject().SetSiblingIndex(backdrop != nullptr ? backdrop->SiblingIndex() + 1 : 0);
    auto* label = Child("HeaderText", window, {size.x - 40, band}, at)->AddComponent<engine::Label>();
    label->SetText(title);
    label->SetAutoSize(true, 20.0f, 52.0f);
    label->SetWordWrap(false);
    Text(label, 52.0f, palette.headerInk, engine::Alignment::MiddleCenter, true);
    return label;
}

void Blocker(Object* window, float alpha)
{
    auto* image = Child("Blocker", window, {4000, 4000}, {})->AddComponent<engine::Image>();
    image->SetColor({0.0f, 0.0f, 0.0f, alpha});
    image->GetObject().SetAsFirstSibling();
}

engine::Label* Caption(Object* parent, const std::string& name, const std::string& text, engine::Vector2 size,
                       engine::Vector2 position, float fontSize, engine::Color color, bool bold)
{
    auto* label = Child(name, parent, size, position)->AddComponent<engine::Label>();
    label->SetText(text);
    return Text(label, fontSize, color, engine::Alignment::MiddleCenter, bold);
}

} // namespace QBX::Tessera::Landvell::SceneStyle
