/*
 * Plays a fixed list of seeded matches one after another, writes each end state as plain text and
 * folds the texts into one hash. PlaySignature drives this: it takes the setups from SignatureSet,
 * plays each with its own runtime and driver, and turns the outcome into text through FinalState.
 * Both the order of the setups and the exact wording of the text enter the hash, so changing
 * either moves the signature. Placings stands apart and ranks seats from a knock-out list.
 */
#include "devtools/MatchSignature.h"

#include "engine/Runtime.h"
#include "match/CardManager.h"
#include "scene/Board.h"

#include <algorithm>

namespace matchtest
{

// Seats and tiles are read from the live driver, not from the result, so call this after Play and
// before the driver goes away.
std::string FinalState(MatchDriver& driver, const MatchSetup& setup, const MatchResult& result)
{
    GameManager& game = driver.Game();
    std::string out = Describe(setup) + "\n";
    out += (result.finished ? "finished " : "unfinished ") + std::to_string(result.turns) + " turns\nko";
    for (const int seat : result.koOrder)
    {
        out += " " + std::to_string(seat);
    }
    out += "\n";
    for (int s = 0; s < game.mPlayerCount; ++s)
    {
        const Player& p = game.mPlayers[static_cast<std::size_t>(s)];
        out += "seat " + std::to_string(s) + " money " + std::to_string(p.mMoney) +
               (p.mIsBankrupt ? " bankrupt" : "") + (p.mIsInJail ? " jail" : "") +
               (p.mHasGetOutOfJailChanceCard ? " chancecard" : "") +
               (p.mHasGetOutOfJailCommunityChestCard ? " chestcard" : "") + "\n";
    }
    if (const QBX::Tessera::Landvell::Board* board = driver.Scene().board)
    {
        for (const auto& ref : board->mTiles)
        {
            const Tile* t = ref.Get();
            // Empty references and tiles without a card have no owner or mortgage to print, so
            // they leave no line.
            if (t == nullptr || !t->mCard)
            {
                continue;
            }
            out += "tile " + std::to_string(t->mTileID) + " owner " +
                   std::to_string(static_cast<int>(t->mCard->GetOwner())) + " houses " +
                   std::to_string(t->mHouses) + (t->mHasHotel ? " hotel" : "") +
                   (t->mCard->IsCardInMortgage() ? " mortgaged" : "") + "\n";
        }
    }
    for (const auto& line : result.log)
    {
        out += line + "\n";
    }
    return out;
}

std::vector<MatchSetup> SignatureSet()
{
    std::vector<MatchSetup> set;
    for (int edition = 0; edition < 6; ++edition)
    {
        for (int seats = 2; seats <= 6; ++seats)
        {
            MatchSetup s;
            s.edition = edition;
            s.seats = seats;
            // Seats stay below 10, so no two setups share a seed: edition 2 with 4 seats gets
            // 1024.
            s.seed = static_cast<std::uint64_t>(1000 + edition * 10 + seats);
            // Only an odd edition with an odd seat count gets 8: edition 1 with 3 seats does,
            // edition 1 with 4 seats gets 9.
            s.tilesPerSide = edition % 2 == 1 && seats % 2 == 1 ? 8 : 9;
            // The opening of a match between computer seats: enough turns for buying, auctions,
            // rent, cards and jail, few enough for a test under the sanitizers.
            s.maxTurns = 30;
            s.seating = Seating::Computers;
            s.idleSkipping = true;
            set.push_back(s);
        }
    }
    return set;
}

std::uint64_t PlaySignature(std::vector<std::string>* violations)
{
    Fnv1a hash;
    for (const MatchSetup& setup : SignatureSet())
    {
        // Declared before the driver so that it is destroyed after it; both are gone before the
        // next match starts.
        engine::Runtime runtime;
        MatchDriver driver(setup);
        const MatchResult result = driver.Play();
        hash.Add(FinalState(driver, setup, result));
        if (violations != nullptr)
        {
            for (const auto& v : result.violations)
            {
                violations->push_back(Describe(setup) + ": " + v);
            }
        }
    }
    return hash.Value();
}

std::vector<int> Placings(const GameManager& game, const std::vector<int>& koOrder)
{
    std::vector<int> still;
    for (int s = 0; s < game.mPlayerCount; ++s)
    {
        if (std::find(koOrder.begin(), koOrder.end(), s) == koOrder.end())
        {
            still.push_back(s);
        }
    }
    // Stable, so seats with equal money keep their seat order.
    std::stable_sort(still.begin(), still.end(),
                     [&](int a, int b)
                     {
                         return game.mPlayers[static_cast<std::size_t>(a)].mMoney >
                                game.mPlayers[static_cast<std::size_t>(b)].mMoney;
                     });
    // The last seat knocked out ranks best among the losers, hence the reverse walk. With
    // knock-outs 2 then 0, seat 1 holding 500 and seat 3 holding 900, the result is 3, 1, 0, 2.
    std::vector<int> out = still;
    out.insert(out.end(), koOrder.rbegin(), koOrder.rend());
    return out;
}

} // namespace matchtest
