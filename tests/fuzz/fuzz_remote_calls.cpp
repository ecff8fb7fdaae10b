// A peer's remote calls into a running online match. One input is lines of
// "Name,arg,arg,...": each argument goes as the kind it reads as ("True"/"False" a flag, a
// decimal an integer, "[1 2 3]" an integer list, "1.5f" a float, anything else a text), from
// another member of the room. The room layer checks each call on receipt and the match must
// take or refuse every one; the clock runs between calls as it would between messages.
#include "SceneStage.h"
#include "online/CallLine.h"
#include "online/PhotonManager.h"
#include "platform/RoomClient.h"

#include <charconv>

using fuzz::GameManager;

namespace
{

// The room as the other members reach this device: calls they send arrive here.
class PeerRoom : public platform::OfflineRoomClient
{
  public:
    void FromPeer(const platform::RpcCall& call, int actor) { Deliver(call, actor); }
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
    const auto lines = fuzz::Split(fuzz::Text(data, size), '\n');
    if (lines.size() > 64)
    {
        return -1; // a longer exchange only repeats what shorter ones reach, more slowly
    }
    fuzz::SceneSetup setup;
    setup.mode = GameProvix::GameMode::OnlineMultiplayer;
    GameManager& game = stage.Fresh(setup);
    stage.MarkChanged();
    auto room = std::make_shared<PeerRoom>();
    stage.Scene().photon->SetRoomClient(room);
    game.OnCurrentTurn();
    for (std::string_view line : lines)
    {
        room->FromPeer(CallOf(line), 2);
        stage.Runtime().StepSeconds(0.5);
    }
    stage.Runtime().StepSeconds(3.0);
    stage.Draw();
    return 0;
}
