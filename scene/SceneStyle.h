#pragma once

// The game scene's look per edition: the named colours of resources/scenes/styles/GameStyle.json,
// which the scene files use as {"style": name}, read here for code that needs them too.

#include "engine/Math.h"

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
    engine::Color headerInk = engine::Color::White();
    engine::Color button; // main actions
    engine::Color buttonInk;
    engine::Color option = engine::Color::White(); // the five option buttons and the small round buttons
    engine::Color optionInk;
    engine::Color good;    // buy, accept, bid
    engine::Color bad;     // decline, fold, bankruptcy
    engine::Color neutral; // cancel, close
    std::string prefix;    // edition's sprite prefix ("Provix", ...), from its logo sprite
};

// Editions 0-5; anything else gets edition 0's colours. A style file that cannot be read is
// reported once and leaves the colours white.
const Palette& ForEdition(int edition);

engine::Color Hex(unsigned rgb, float alpha = 1.0f);

} // namespace QBX::Tessera::Landvell::SceneStyle
