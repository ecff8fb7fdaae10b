/*
 * Changes the coin balance locally first and reports it afterwards: listeners get the old and new
 * balance, the account manager, if there is one, gets the requested amount, and the local coins
 * are overwritten with the result. Nothing here waits for the backend's answer.
 */
#include "services/Currency.h"

#include "services/PlayFabManager.h"
#include "services/PlayerPreference.h"
#include "services/PlayerProfile.h"

#include <cstdint>

namespace
{

int ClampedSum(int balance, std::int64_t delta)
{
    // The sum is taken in 64 bits so that it cannot wrap: 2147483647 + 10 gives 2147483647, and 5
    // - 8 gives 0.
    const std::int64_t sum = std::int64_t{balance} + delta;
    if (sum <= 0)
    {
        return 0;
    }
    return sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum);
}

} // namespace

Currency::Currency(int initial) : _totalCoins(initial > 0 ? initial : 0)
{
    OnPlayerCoinsUpdatedEvent.Invoke(0, _totalCoins);
}

void Currency::AddCoins(int amount)
{
    const int old = _totalCoins;
    _totalCoins = ClampedSum(old, amount);
    OnPlayerCoinsUpdatedEvent.Invoke(old, _totalCoins);
    PlayerProfile::PlayCoinJingle();
    mAddRequest.amount = amount;
    if (PlayFabManager* account = PlayFabManager::instance.Get())
    {
        account->SendVirtualCurrencyChange(mAddRequest.code, mAddRequest.amount, true);
    }
    PlayerPreference::coins(_totalCoins);
}

void Currency::SubtractCoins(int amount)
{
    const int old = _totalCoins;
    // Widening before the minus keeps the negation defined even for the smallest int.
    _totalCoins = ClampedSum(old, -std::int64_t{amount});
    PlayerProfile::PlayCoinJingle();
    OnPlayerCoinsUpdatedEvent.Invoke(old, _totalCoins);
    mSubtractRequest.amount = amount;
    if (PlayFabManager* account = PlayFabManager::instance.Get())
    {
        account->SendVirtualCurrencyChange(mSubtractRequest.code, mSubtractRequest.amount, false);
    }
    PlayerPreference::coins(_totalCoins);
}
