#pragma once

// The game scene's look: each edition's colours and the small helpers that dress a widget the
// same way everywhere (panels, buttons, captions). The scene builder calls them while it builds;
// nothing here holds state.

#include "engine/ui/Widgets.h"

#include <string>

namespace QBX::Tessera::Landvell::SceneStyle
{

struct Palette
{
    engine::Color screen;     // behind everything
    engine::Color boardInner; // the area inside the ring
    engine::Color tile;       // a tile's face
    engine::Color tileBorder; // lines between tiles
    engine::Color ink;        // text on tiles and cards
    engine::Color panel;      // windows and pop-ups
    engine::Color panelInk;   // text on panels
    engine::Color header;     // title bands
    engine::Color headerInk;  // text on title bands
    engine::Color button;     // main actions
    engine::Color buttonInk;
    engine::Color option; // the five option buttons and the small round buttons
    engine::Color optionInk;
    engine::Color good;    // buy, accept, bid
    engine::Color bad;     // decline, fold, bankruptcy
    engine::Color neutral; // cancel, close
    std::string prefix;    // edition's sprite prefix ("Provix", ...)
};

// Editions 0-5; anything else gets edition 0's colours.
const Palette& ForEdition(int edition);

engine::Color Hex(unsigned rgb, float alpha = 1.0f);

// Text styling in one call; returns the label for chaining.
engine::Label* Text(engine::Label* label, float size, engine::Color color,
                    engine::Alignment alignment = engine::Alignment::MiddleCenter, bool bold = false);

// A sprite on an image, nine-sliced when asked, tinted.
engine::Image* Sprite(engine::Image* image, const std::string& sprite, engine::Color color,
                      bool sliced = false);

// A filled, rounded button face with its caption.
void Button(engine::Button* button, const std::string& caption, engine::Color face, engine::Color ink,
            float fontSize = 34.0f);

// A glyph on a button, above (or instead of) its caption.
engine::Image* Icon(engine::Button* button, const std::string& sprite, engine::Color color,
                    engine::Vector2 size, engine::Vector2 position);

// A window's card: a soft shadow and a rounded panel behind its content, put first so that
// everything else draws on top. Returns the panel.
engine::Image* Backdrop(engine::Object* window, engine::Vector2 size, const Palette& palette,
                        engine::Vector2 position = {});

// A title band across the top of a backdrop of the given size, with its text.
engine::Label* Header(engine::Object* window, const std::string& title, engine::Vector2 size,
                      const Palette& palette, engine::Vector2 position = {});

// A dim layer over the whole screen that also takes the taps meant for what is under it.
void Blocker(engine::Object* window, float alpha = 0.45f);

// A fixed caption placed in a parent.
engine::Label* Caption(engine::Object* parent, const std::string& name, const std::string& text,
                       engine::Vector2 size, engine::Vector2 position, float fontSize, engine::Color color,
                       bool bold = false);

} // namespace QBX::Tessera::Landvell::SceneStyle
