// The call-line codec: a line it reads says the same thing again as text, matches its call's
// field list, and builds back to the same line when its card lists are well formed; a refused
// line says why.
#include "FuzzSupport.h"
#include "match/Player.h"
#include "online/CallLine.h"

using QBX::Tessera::Landvell::CallField;
using QBX::Tessera::Landvell::CallFieldKind;
using QBX::Tessera::Landvell::CallLine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Quiet();
    const std::string_view text = fuzz::Text(data, size);
    (void)CallLine::ParseInt(text);
    (void)CallLine::IsCardListText(text);
    const auto line = CallLine::Parse(text);
    fuzz::Check(static_cast<bool>(line) != !line.error.empty(), "line and error together, or neither");
    if (!line)
    {
        return 0;
    }
    const auto* spec = CallLine::FindSpec(line->Name());
    fuzz::Check(spec != nullptr, "a read line of an unknown call");
    fuzz::Check(spec->fields.size() == line->FieldCount(), "field count of the call");
    bool wellFormed = true;
    for (std::size_t i = 0; i < line->FieldCount(); ++i)
    {
        const CallField& field = line->Fields()[i];
        switch (spec->fields[i])
        {
        case CallFieldKind::Int:
            fuzz::Check(std::holds_alternative<int>(field), "an integer field");
            break;
        case CallFieldKind::Money:
            fuzz::Check(std::holds_alternative<int>(field) &&
                            std::get<int>(field) >= -QBX::Tessera::Landvell::Player::kMaxMoney &&
                            std::get<int>(field) <= QBX::Tessera::Landvell::Player::kMaxMoney,
                        "an amount of money in range");
            break;
        case CallFieldKind::Bool:
            fuzz::Check(std::holds_alternative<bool>(field), "a flag field");
            break;
        case CallFieldKind::CardList:
            // Read as written: pieces that are not card ids are skipped when the list is resolved.
            fuzz::Check(std::holds_alternative<std::string>(field), "a card-list field");
            wellFormed = wellFormed && CallLine::IsCardListText(std::get<std::string>(field));
            break;
        }
    }
    const std::string again = line->Text();
    const auto reread = CallLine::Parse(again);
    fuzz::Check(reread && reread->Text() == again && reread->Fields() == line->Fields(),
                "line text round trip");
    // Lines are only built from well-formed card lists.
    const auto built = CallLine::Build(line->Name(), line->Fields());
    fuzz::Check(static_cast<bool>(built) == wellFormed, "a line built exactly from well-formed fields");
    if (!built)
    {
        return 0;
    }
    fuzz::Check(*built == again, "the line built from its own fields");
    platform::RpcCall call;
    call.name = line->Name();
    for (const CallField& field : line->Fields())
    {
        std::visit([&call](const auto& value) { call.args.emplace_back(value); }, field);
    }
    const auto fromCall = CallLine::FromCall(call);
    fuzz::Check(fromCall && *fromCall == again, "the line of the call the line stands for");
    const auto read = CallLine::ReadCall(call);
    fuzz::Check(read && read->Text() == again && read->Fields() == line->Fields(),
                "the call read as the line it stands for");
    return 0;
}
