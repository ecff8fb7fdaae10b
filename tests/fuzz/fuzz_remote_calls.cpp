// A peer's remote calls into a running online match. One input is lines of
// "Name,arg,arg,...": each argument goes as the kind it reads as ("True"/"False" a flag, a
// decimal an integer, "[1 2 3]" an integer list, "1.5f" a float, anything else a text), from
// another member of the room. The room layer checks each call on receipt and the match must
// take or refuse every one; a frame runs between calls, as between messages, and two seconds
// after the last so that its animations end.
#include "SceneStage.h"
#include "online/CallLine.h"
#include "online/CallTable.h"
#include "online/PhotonManager.h"
#include "platform/RoomClient.h"

#include <charconv>

using fuzz::GameManager;

namespace
{

// The room as the other members reach this device: calls they send arrive here. The sender,
// actor 2, is the master and plays every seat, as no member holds one; this device only watches,
// so every call passes the room layer's sender checks and the checks themselves run.
class PeerRoom : public platform::OfflineRoomClient
{
  public:
    PeerRoom()
    {
        mMembers.resize(2);
        mMembers[0] = LocalPlayer();
        mMembers[0].isMaster = false;
        mMembers[1].actorNumber = 2;
        mMembers[1].isMaster = true;
    }
    void FromPeer(const platform::RpcCall& call, int actor) { Deliver(call, actor); }
    bool OfflineMode() const override { return false; }
    bool IsMasterClient() const override { return false; }
    std::vector<platform::RoomPlayer> PlayerList() const override { return mMembers; }

  private:
    std::vector<platform::RoomPlayer> mMembers;
};

platform::RpcArg ArgOf(std::string_view text)
{
    if (text == "True" || text == "False")
    {
        return text == "True";
    }
    if (const auto value = QBX::Tessera::Landvell::CallLine::ParseInt(text))
    {
        return *value;
    }
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']')
    {
        std::vector<int> list;
        for (std::string_view item : fuzz::Split(text.substr(1, text.size() - 2), ' '))
        {
            if (const auto value = QBX::Tessera::Landvell::CallLine::ParseInt(item))
            {
                list.push_back(*value);
            }
        }
        return list;
    }
    if (text.size() >= 2 && text.back() == 'f')
    {
        float value = 0.0f;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size() - 1, value);
        if (ec == std::errc() && end == text.data() + text.size() - 1)
        {
            return value;
        }
    }
    return std::string(text);
}

// The calls that act at once instead of through the queue.
bool IsDirectCall(std::string_view name)
{
    const QBX::Tessera::Landvell::CallSpec* spec = QBX::Tessera::Landvell::CallTable::Find(name);
    return spec != nullptr && !spec->queued;
}

// What a call taken into the match changes at once: its line in the queue, or what its apply
// step did when it completed there and then.
struct Standing
{
    std::size_t queued = 0;
    std::size_t logLines = 0;
    int active = 0;
    int state = 0;
    std::vector<int> money;
    bool operator==(const Standing&) const = default;
};

Standing Take(const GameManager& game, const QBX::Tessera::Landvell::PhotonManager& photon)
{
    Standing s{photon.mPhotonQueue.size(),
               game.mLogLines.size(),
               game.mActiveID,
               static_cast<int>(game.mCurrentState),
               {}};
    for (int i = 0; i < game.mPlayerCount; ++i)
    {
        s.money.push_back(game.mPlayers[static_cast<std::size_t>(i)].mMoney);
    }
    return s;
}

platform::RpcCall CallOf(std::string_view line)
{
    const auto fields = fuzz::Split(line, ',');
    platform::RpcCall call;
    call.name = std::string(fields[0]);
    for (std::size_t i = 1; i < fields.size(); ++i)
    {
        call.args.push_back(ArgOf(fields[i]));
    }
    return call;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Quiet();
    static fuzz::SceneStage stage;
    static std::shared_ptr<PeerRoom> room;
    static int roomBuild = -1;
    const auto lines = fuzz::Split(fuzz::Text(data, size), '\n');
    if (lines.size() > 16)
    {
        return -1; // a longer exchange only repeats what shorter ones reach, more slowly
    }
    fuzz::SceneSetup setup;
    setup.mode = GameProvix::GameMode::OnlineMultiplayer;
    setup.firstTurn = true;
    GameManager& game = stage.Fresh(setup);
    if (roomBuild != stage.Builds())
    {
        room = std::make_shared<PeerRoom>();
        stage.Scene().photon->SetRoomClient(room);
        // Both members came after the match began, so neither holds a seat.
        stage.Scene().photon->mSeats.Freeze({});
        roomBuild = stage.Builds();
    }
    // Calls refused on receipt leave the match as it was, and the scene serves the next input;
    // from the first one taken on, a frame runs between calls and the scene is built anew.
    bool taken = false;
    for (std::string_view line : lines)
    {
        const platform::RpcCall call = CallOf(line);
        const Standing before = Take(game, *stage.Scene().photon);
        room->FromPeer(call, 2);
        taken = taken || IsDirectCall(call.name) || !(Take(game, *stage.Scene().photon) == before);
        if (taken)
        {
            stage.Runtime().Step();
        }
    }
    if (!taken)
    {
        return 0;
    }
    stage.MarkChanged();
    stage.Runtime().StepSeconds(2.0);
    stage.Draw();
    return 0;
}
