#pragma once
// A fixed table's rows by name, for tables whose rows are looked up on every action sent and
// replayed: an index made once (the first row of a name holds), and the last answer kept, since
// one action is looked up several times running as it is sent, received, queued and replayed.
#include <string_view>
#include <unordered_map>

namespace QBX::Tessera::Landvell
{

template <class Row> class NameIndex
{
  public:
    template <class Rows> explicit NameIndex(const Rows& rows)
    {
        for (const Row& row : rows)
        {
            mByName.emplace(row.name, &row);
        }
    }

    const Row* Find(std::string_view name) const
    {
        thread_local const Row* last = nullptr;
        if (last != nullptr && last->name == name)
        {
            return last;
        }
        const auto it = mByName.find(name);
        if (it == mByName.end())
        {
            return nullptr;
        }
        last = it->second;
        return last;
    }

  private:
    std::unordered_map<std::string_view, const Row*> mByName;
};

} // namespace QBX::Tessera::Landvell
