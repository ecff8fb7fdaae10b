#pragma once

// The backend coin balance of this run: made from a login payload, changed here at once, every
// change pushed to the backend (fire and forget) and mirrored into the local coins.

#include "engine/ui/Event.h"

#include <string>

class Currency
{
  public:
    static constexpr const char* kCode = "CN";

    // Raises OnPlayerCoinsUpdatedEvent (0, balance); a balance of 0 or less starts at 0.
    explicit Currency(int initial);

    int totalCoins() const { return _totalCoins; }
    // Clamps at 0; no event, no push.
    void totalCoins(int value) { _totalCoins = value > 0 ? value : 0; }

    void AddCoins(int amount);
    void SubtractCoins(int amount);

    // (old balance, new balance)
    static inline engine::Event<int, int> OnPlayerCoinsUpdatedEvent;

  private:
    // One request per direction, refilled for every change; the client copies it when called.
    struct CoinRequest
    {
        std::string code = kCode;
        int amount = 0;
    };

    int _totalCoins = 0;
    CoinRequest mAddRequest;
    CoinRequest mSubtractRequest;
};
