// The game log: one line per event, newest on top, built from a fixed template per kind.

#include "common/LandvellConstants.h"
#include "match/GameManager.h"
#include "scene/EventLog.h"

#include <string>

namespace QBX::Tessera::Landvell
{

namespace
{

using GameProvix::LogType;

// Place names of the five moving cards whose lines differ by edition: edition 0, edition 5, others.
struct EditionWords
{
    // The three texts are filled by position at each call in BuildLogText, so this order decides
    // which edition gets which wording.
    const char* provix;
    const char* tarskel;
    const char* others;
};

// Picks one of three wordings by edition: 0 takes the first, 5 the second, and any other value,
// negative ones included, falls through to the third. The returned pointer stays good after the
// temporary struct is gone, because callers fill it with string literals.
const char* ByEdition(const EditionWords& words, int skin)
{
    if (skin == 0)
    {
        return words.provix;
    }
    if (skin == 5)
    {
        return words.tarskel;
    }
    return words.others;
}

} // namespace

// Copies the text one character at a time and replaces each opening bracket with a bracket wrapped
// in its own no-parse pair. The name "A<b>" becomes "A<noparse><</noparse>b>", so it shows as
// typed. Applying it twice would wrap the brackets of the wrappers too, so a name goes through it
// once, in LogEvent.
std::string GameManager::EscapeRichText(const std::string& text)
{
    // Only an opening bracket can start a tag; showing it through a no-parse run keeps the rest
    // of the line's markup (the card lines' bold tag) working.
    std::string out;
    // The input length is only a lower bound; each escaped bracket makes the result longer and may
    // cause the string to grow.
    out.reserve(text.size());
    for (char c : text)
    {
        if (c == '<')
        {
            out += "<noparse><</noparse>";
        }
        else
        {
            out += c;
        }
    }
    return out;
}

// Maps one event to its finished sentence without touching the match state: what varies comes in
// through the arguments. Each template uses only the arguments it needs, so a roll ignores the
// text and the sign. The name is expected to be escaped already, since it is joined in unchanged.
std::string GameManager::BuildLogText(GameProvix::LogType logType, const std::string& name,
                                      const std::string& text, int cost, int skin, const std::string& sign)
{
    const std::string c = std::to_string(cost);
    // Opens the bold run of the drawn-card lines. No template closes it, so the name and the rest
    // of the sentence share it.
    const std::string b = "<b>";
    switch (logType)
    {
    case LogType::Roll:
        return name + " rolled a " + c + ".";
    case LogType::RolledDouble:
        return name + " rolled a " + c + "(DOUBLE).";
    case LogType::BoughtCity:
    case LogType::BoughtUtility:
    case LogType::BoughtStation:
        return name + " bought " + text + " for " + sign + c + ".";
    case LogType::BuiltHouse:
        return name + " has built a house on " + text + ".";
    case LogType::BuiltHotel:
        return name + " has built a hotel on " + text + ".";
    case LogType::SoldHouse:
        // Here the text follows the name directly, so the caller's text has to bring its own
        // leading space and verb. The hotel line below supplies both itself and needs only the
        // place.
        return name + text + " for " + sign + c + ".";
    case LogType::SoldHotel:
        return name + " sold a Hotel at " + text + " for " + sign + c + ".";
    case LogType::SoldUtility:
        return "";
    case LogType::Chance:
        return name + " drew a CHANCE card.";
    case LogType::CommunityChest:
        return name + " drew a COMMUNITY CHEST card.";
    case LogType::Jail:
        return name + " got put into jail.";
    case LogType::GoToJail:
        return name + " got sent to the JAIL.";
    case LogType::Salary:
        return name + " was paid SALARY of " + sign + c + ".";
    case LogType::Restroom:
        return name + " landed on FREE PARKING.";
    case LogType::PayRent:
        return name + " paid " + text + " " + sign + c + " in rent.";
    case LogType::IncomeTax:
        return name + " paid " + sign + c + " in INCOME TAX.";
    case LogType::SuperTax:
        return name + " paid " + sign + c + " in SUPER TAX.";
    case LogType::Overspeeding:
        return name + " got sent to JAIL for OVERSPEEDING.";
    // Cards of the two decks with the same effect share a case, so a change of wording here shows
    // for both.
    case LogType::Chance0:
    case LogType::CommunityChest4:
        return b + name + " had to advance to GO.";
    case LogType::Chance1:
        return b + name +
               ByEdition({" took a trip to HOWRAH STATION.", " took a trip to TERMINAL BIS SEMARANG.",
                          " took a trip to MARYLEBONE STATION."},
                         skin);
    // The amount is part of the wording here, and the cost passed in is not used. If the card's
    // value changes, this text has to change with it.
    case LogType::Chance2:
        return b + name + " got paid " + sign + "50 by the bank.";
    case LogType::Chance3:
        return b + name + " got assessed for STREET REPAIRS for a total of " + sign + c + ".";
    case LogType::Chance4:
        return b + name + " had to make GENERAL REPAIRS for " + sign + c + ".";
    case LogType::Chance5:
        return b + name +
               ByEdition({" had to advance to JAIPUR.", " had to advance to BENGAWAN SOLO.",
                          " had to advance to TRAFALGAR SQUARE."},
                         skin);
    case LogType::Chance6:
        return b + name + " won a crossword competition with a prize of " + sign + c + ".";
    case LogType::Chance7:
        return b + name + " had to go back three places.";
    case LogType::Chance8:
    case LogType::CommunityChest13:
        return b + name + " got sent to JAIL.";
    case LogType::Chance9:
        return b + name + " got fined " + sign + c + " for SPEEDING.";
    case LogType::Chance10:
    case LogType::CommunityChest11:
        return b + name + " got a GET OUT OF JAIL FREE card.";
    case LogType::Chance11:
        return b + name + " had to pay school fees of " + sign + c + ".";
    case LogType::Chance12:
        return b + name +
               ByEdition({" had advance to MUMBAI.", " had advance to BRASTAGI.", " had advance to MAYFAIR."},
                         skin);
    case LogType::Chance13:
        return b + name + " received " + sign + c + " on a building loan maturity.";
    case LogType::Chance14:
        return b + name + " fined for " + sign + c + " for drunk in charge.";
    case LogType::Chance15:
        if (skin == 5)
        {
            return "<b> " + name + " had to advance to KEBUN RAYA BOGOR.";
        }
        // The parentheses are needed: + binds tighter than ?:, so without them the joined string
        // would become part of the condition.
        return b + name + (skin == 0 ? " had to advance to LUDHIANA." : " had to advance to PALL MALL.");
    case LogType::CommunityChest0:
        return b + name + " received " + sign + c + " because of a Bank error.";
    case LogType::CommunityChest1:
        return b + name + " received " + sign + c + " for Birthday celebrations from each player.";
    case LogType::CommunityChest2:
        return b + name + " has to pay a " + sign + c + " FINE or TAKE A CHANCE.";
    case LogType::CommunityChest3:
        return b + name + " won " + sign + c + " by finishing second in a Beauty Contest.";
    case LogType::CommunityChest5:
        return b + name + " had to pay insurance premium of " + sign + c + ".";
    case LogType::CommunityChest6:
        return b + name + " had to pay the hospital " + sign + c + ".";
    case LogType::CommunityChest7:
        return b + name + " had to pay the doctor " + sign + c + ".";
    case LogType::CommunityChest8:
        return b + name + " inherited " + sign + c + ".";
    case LogType::CommunityChest9:
        return b + name + " received " + sign + c + " from sale of Stock.";
    case LogType::CommunityChest10:
        return b + name + " received interest of " + sign + c + ".";
    case LogType::CommunityChest12:
        return b + name + " received an Income Tax refund of " + sign + c + ".";
    case LogType::CommunityChest14:
        return b + name +
               ByEdition({" had to go back to GUWAHATI.", " had to go back to MONAS.",
                          " had to go back to OLD KENT ROAD."},
                         skin);
    case LogType::CommunityChest15:
        return b + name + " received " + sign + c + " on Annuity Maturity.";
    case LogType::Mortgage:
        return name + " mortgaged " + text + " for " + sign + c + ".";
    case LogType::Redeem:
        return name + " redeemed " + text + " for " + sign + c + ".";
    // The 10 is fixed text, as are the 100 and the 50 in the two jail fine lines below; the cost
    // argument has no influence on them.
    case LogType::Pay10:
        return name + " choose to pay the " + sign + "10 FINE.";
    case LogType::TookAChance:
        return name + " took a CHANCE card.";
    case LogType::AuctionWon:
        return name + " won the auction on " + text + " for " + sign + c + ".";
    case LogType::JailFine100:
        return name + " paid a fine of " + sign + "100 to get out of JAIL.";
    case LogType::JailCardUse:
        return name + " used a GET OUT OF JAIL FREE card " + text + ".";
    case LogType::JailFine50:
        return name + " had to pay " + sign + "50 for leaving JAIL.";
    case LogType::RedeemAll:
        return name + " redeemed all Sites they received from the previous trade for " + sign + c + ".";
    case LogType::KeepMortgaged:
        return name + " decided to keep the Sites mortgaged and paid " + sign + c + " to the Bank.";
    case LogType::TradedCard:
        return name + " is the new owner of " + text + ".";
    case LogType::Kicked:
        return name + " was removed from the game.";
    case LogType::Disconnected:
        return name + " disconnected.";
    case LogType::JustVisitingJail:
        return name + " is visiting JAIL";
    case LogType::DeclaredBankruptcy:
        return name + " declared BANKRUPTCY";
    case LogType::TimedOut:
        return name + " TIMED OUT";
    }
    // Reached only by a value that matches no case. The switch has no default, which lets a
    // compiler warn when a new kind is added without a template.
    return "";
}

// Adds one line to the log and brings the rows up to date. The sentence is built now, with the
// edition and currency of this moment, so a later change of either leaves older lines as they
// were. The line is stored even when no panel exists to show it.
void GameManager::LogEvent(GameProvix::LogType logType, GameProvix::Owner player, const std::string& text,
                           int cost)
{
    const int seat = static_cast<int>(player);
    // The owner value may stand for something other than a seat. Such a value must not index the
    // player table, so the line then gets an empty name.
    const bool isSeat = seat >= 0 && seat < kMaxSeats;
    const std::string name = isSeat ? EscapeRichText(mPlayers[static_cast<std::size_t>(seat)].mName) : "";
    // Adding at the front makes index 0 the newest line, which BuildLogRows counts on when it
    // matches lines to rows.
    mLogLines.push_front(BuildLogText(logType, name, text, cost, static_cast<int>(LandvellConstants::Skin),
                                      LandvellConstants::Currency));
    BuildLogRows();
}

// Brings the rows level with the stored lines, creating only those that are missing. It can be
// called at any time: with nothing new, or with the panel closed, it leaves the rows alone.
// LogEvent calls it for each line, and the hook calls it when the panel is shown.
void GameManager::BuildLogRows()
{
    if (!mLogTemplate || !mLogParent)
    {
        return;
    }
    // The hook is added once, on the first call that finds both the template and the parent. It
    // has to be in place before the check for a closed panel below, or lines logged while closed
    // would have nothing to bring them up later.
    if (!mLogShownHook)
    {
        auto* hook = mLogParent->AddComponent<EventLogShown>();
        // The callback holds a reference and tests it before use, since the panel's hook may still
        // fire when the game controller is gone.
        hook->onShown = [game = engine::Ref<GameManager>(this)]
        {
            if (game)
            {
                game->BuildLogRows();
            }
        };
        mLogShownHook = hook;
    }
    // A closed panel costs a line its text only; most lines of a match are never looked at.
    if (!mLogParent->ActiveInHierarchy() || mLogLines.size() <= mLogRowsBuilt)
    {
        return;
    }
    // The missing rows are the newest lines'. With no rows yet they go in order at the end; else
    // each goes in its place ahead of the rows built before.
    const std::size_t missing = mLogLines.size() - mLogRowsBuilt;
    const bool inFront = mLogRowsBuilt > 0;
    for (std::size_t i = 0; i < missing; ++i)
    {
        engine::Object* row = engine::Object::Instantiate(*mLogTemplate, mLogParent.Get());
        row->SetActive(true);
        if (inFront)
        {
            // Line index and place are the same number, because both count from the newest.
            row->SetSiblingIndex(static_cast<int>(i));
        }
        if (auto* view = row->GetComponent<EventLog>())
        {
            // The row's look stays the template's whoever the line is about.
            view->SetLogProperties(mLogLines[i], "", engine::Color::White());
        }
    }
    mLogRowsBuilt = mLogLines.size();
}

// Empties the lines and removes every child of the log's parent, so nothing that must outlast a
// match may be placed under it.
void GameManager::ClearLog()
{
    mLogLines.clear();
    // The count has to return to zero together with the lines. Left at 40, for instance, it would
    // keep the first 40 lines of the next log from getting rows.
    mLogRowsBuilt = 0;
    if (mLogParent)
    {
        for (const auto& child : mLogParent->Children())
        {
            engine::Object::Destroy(child.get());
        }
    }
}

} // namespace QBX::Tessera::Landvell
