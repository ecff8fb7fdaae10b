#pragma once
// A table layout with one setting for portrait screens and one for landscape, applied on show.
#include "engine/Object.h"
#include "engine/ui/Layout.h"

#include <vector>

namespace QBX::Tessera::Landvell
{
class TableLayoutGroupDuelLayout : public engine::Component
{
  public:
    struct TableValues
    {
        std::vector<int> columnSizes;
        int columnSpace = 0;
        int rowSpace = 0;
        int rowHeight = 0;
    };

    // The table control; when unset, the one on the same object.
    engine::Ref<engine::TableLayoutGroup> mTable;
    TableValues portraitSetting;
    TableValues landscapeSetting;

  protected:
    void OnEnabled() override;
};
} // namespace QBX::Tessera::Landvell
