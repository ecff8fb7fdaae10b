/*
 * Applies mButtonColor on every enable and skips an unset image.
 */
#include "scene/LogButtonColor.h"

namespace QBX::Tessera::Landvell
{
void LogButtonColor::OnEnabled()
{
    if (mButtonImage)
    {
        mButtonImage->SetColor(mButtonColor);
    }
}
} // namespace QBX::Tessera::Landvell
