#pragma once
// One number for a set of seeded matches: a hash of their final states and logs. It stays the
// same on every run and machine and moves only when play changes.
#include "devtools/MatchDriver.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace matchtest
{

// 64-bit FNV-1a, folded over as many texts as given.
class Fnv1a
{
  public:
    void Add(std::string_view text)
    {
        for (const char c : text)
        {
            mHash ^= static_cast<unsigned char>(c);
            mHash *= 1099511628211ull;
        }
    }
    std::uint64_t Value() const { return mHash; }

  private:
    std::uint64_t mHash = 14695981039346656037ull;
};

// The match's end as text: result, seats, tiles and log, one item a line.
std::string FinalState(MatchDriver& driver, const MatchSetup& setup, const MatchResult& result);

// The fixed set behind the signature: every edition, two to six seats, each with its own seed.
std::vector<MatchSetup> SignatureSet();

// Plays the set (each match on its own runtime) and hashes the final states in order. Broken
// invariants are added to violations, prefixed with the match.
std::uint64_t PlaySignature(std::vector<std::string>* violations = nullptr);

// Seat places from the knock-out order, the winner first; seats still in an unfinished match
// come first, richest first.
std::vector<int> Placings(const GameManager& game, const std::vector<int>& koOrder);

} // namespace matchtest
