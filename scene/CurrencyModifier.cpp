#include "scene/CurrencyModifier.h"

#include "common/LandvellConstants.h"
#include "engine/ui/Label.h"

namespace QBX::Tessera::Landvell
{
void CurrencyModifier::OnFirstFrame()
{
    if (auto* label = GetComponent<engine::Label>())
    {
        label->SetText(LandvellConstants::Currency);
    }
    // That edition's sign sits centred on its own anchor.
    if (LandvellConstants::Skin == LandvellConstants::Skins::Halvane)
    {
        GetObject().SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
}
} // namespace QBX::Tessera::Landvell
