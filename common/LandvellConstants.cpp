/*
 * Keeps the static edition and money sign in step with the skin registry; creation and edition
 * changes both go through Refresh.
 */
#include "common/LandvellConstants.h"

#include "common/GameSkins.h"

void LandvellConstants::Refresh()
{
    const int index = QbxUiFramework::GameSkinData::CurrentSkinIndex();
    // An index such as 6 leaves Skin alone, yet the sign is still derived from it below.
    if (index >= static_cast<int>(Skins::Provix) && index <= static_cast<int>(Skins::Tarskel))
    {
        Skin = static_cast<Skins>(index);
    }
    Currency = Skin == Skins::Provix ? kProvixCurrency : kDollarCurrency;
}

void LandvellConstants::UseEdition(int edition)
{
    QbxUiFramework::GameSkinData::SelectEdition(edition);
    Refresh();
}

void LandvellConstants::ResetDefaults()
{
    QbxUiFramework::GameSkinData::ClearEditionChoice();
    Skin = Skins::Provix;
    Currency = kProvixCurrency;
}

void LandvellConstants::OnCreated()
{
    Refresh();
}
