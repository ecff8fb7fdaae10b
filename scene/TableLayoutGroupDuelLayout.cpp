/*
 * Applies the portrait or landscape set of sizes to a table layout whenever the component is
 * enabled. The orientation is read at that moment, so OnEnabled must run again to pick up a
 * change.
 */
#include "scene/TableLayoutGroupDuelLayout.h"

#include "ui/Game.h"

namespace QBX::Tessera::Landvell
{
void TableLayoutGroupDuelLayout::OnEnabled()
{
    // A table assigned beforehand wins; otherwise the one on this object is looked up and kept.
    if (!mTable)
    {
        mTable = engine::Ref<engine::TableLayoutGroup>(GetComponent<engine::TableLayoutGroup>());
    }
    engine::TableLayoutGroup* table = mTable.Get();
    if (table == nullptr)
    {
        return;
    }
    const TableValues& setting = Game::isPortrait() ? portraitSetting : landscapeSetting;
    std::vector<float> widths;
    widths.reserve(setting.columnSizes.size());
    for (int size : setting.columnSizes)
    {
        widths.push_back(static_cast<float>(size));
    }
    table->SetColumnWidths(std::move(widths));
    table->SetColumnSpacing(static_cast<float>(setting.columnSpace));
    table->SetRowSpacing(static_cast<float>(setting.rowSpace));
    table->SetMinimumRowHeight(static_cast<float>(setting.rowHeight));
    table->SetDirty();
}
} // namespace QBX::Tessera::Landvell
