/*
 * Shows one seat's holdings in a panel that six seats share. A tab press goes through
 * OpenPlayerCardList, which turns away an invalid seat, an open panel or a bankrupt player, then
 * fills the name and money, empties the seat's strip into the pool and attaches the cards the
 * player holds now. Opening the panel moves card views and creates none: GenerateCard makes them
 * beforehand, under the pool when there is one. The seat of the last valid tab press stays in
 * mCurrentViewID, which the add-friend request reads.
 */
#include "scene/PlayerCardsController.h"

#include "common/LandvellConstants.h"
#include "engine/Tween.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "match/Player.h"
#include "scene/Board.h"
#include "ui/AudioManager.h"

#include <cstdlib>

namespace
{
using QBX::Tessera::Landvell::Player;
using Skins = LandvellConstants::Skins;

// Lets a part of the panel be left unwired: an unset reference is passed over, so callers need no
// test of their own.
void Shown(const engine::Ref<engine::Object>& object, bool shown)
{
    if (object)
    {
        object->SetActive(shown);
    }
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text)
{
    if (label)
    {
        label->SetText(text);
    }
}
} // namespace

void PlayerCardsController::OnFirstFrame()
{
    // Seven lists, six seats and the pool, give 6; an empty vector gives -1.
    playerCardCount = static_cast<int>(playerCardContent.size()) - 1;
}

engine::Object* PlayerCardsController::Pool() const
{
    // Read from the vector and not from playerCardCount, so it also works before OnFirstFrame has
    // run.
    return playerCardContent.empty() ? nullptr : playerCardContent.back().Get();
}

bool PlayerCardsController::IsSeat(int seat) const
{
    // A true result lets callers dereference mGame and index with seats 0 to 5. It does not vouch
    // for the length of playerCardContent, which LoadPlayerCardList tests separately.
    return mGame != nullptr && seat >= 0 && seat < kSeats;
}

engine::Object* PlayerCardsController::GenerateCard(const engine::Object* templ)
{
    if (templ == nullptr)
    {
        return nullptr;
    }
    engine::Object* pool = Pool();
    // Without a pool the new view goes under the panel's own object, so it has a parent either
    // way.
    return engine::Object::Instantiate(*templ, pool != nullptr ? pool : &GetObject());
}

void PlayerCardsController::OnPlayerCardList(int seat)
{
    if (AudioManager* audio = AudioManager::instance.Get())
    {
        audio->PlayButtonTap();
    }
    OpenPlayerCardList(seat);
    if (!IsSeat(seat))
    {
        return;
    }
    mCurrentViewID = seat;
    const Player& player = mGame->mPlayers[static_cast<std::size_t>(seat)];
    // Without a friend system to take the request the button would do nothing: it stays hidden.
    const bool canAdd = static_cast<bool>(mFriendHooks.OnAddFriend);
    // Calling an empty std::function throws, so the hook is tested before it is asked.
    const bool isFriend = mFriendHooks.IsAFriend && mFriendHooks.IsAFriend(player.deviceID);
    Shown(mAddFriendOption, canAdd && !isFriend && seat != mGame->mLocalID);
}

void PlayerCardsController::OpenPlayerCardList(int seat)
{
    // An open view blocks a second opening: it must be hidden before another seat can be loaded.
    if (!IsSeat(seat) || (view && view->ActiveSelf()))
    {
        return;
    }
    const Player& player = mGame->mPlayers[static_cast<std::size_t>(seat)];
    if (player.mIsBankrupt)
    {
        return;
    }
    Shown(view, true);
    if (mGame->mCardManager)
    {
        mGame->mCardManager->ClosePreview();
    }
    if (mGame->mBoard && view)
    {
        mGame->mBoard->AddOpenWindows(view.Get());
    }
    mGame->ResetMode();

    // The reset comes before the load, so cards the seat has since given up leave its strip before
    // the current ones are attached.
    LoadProfile(seat);
    ResetPlayerCardList(seat);
    LoadPlayerCardList(seat);

    // Jail cards are flags outside mOwnedCards, so a player with no property but one such card
    // still gets a strip and not the empty notice.
    const bool nothingHeld = player.mOwnedCards.empty() && !player.mHasGetOutOfJailChanceCard &&
                             !player.mHasGetOutOfJailCommunityChestCard;
    Shown(noTilesOwnedInformation, nothingHeld);
    // Walks all six seats so that a strip left over from an earlier opening is hidden. For seat 2
    // with cards just index 2 is shown; with nothing held, none is.
    for (int i = 0; i < kSeats; ++i)
    {
        Shown(playerCardsObject[static_cast<std::size_t>(i)], !nothingHeld && i == seat);
    }
    if (!nothingHeld)
    {
        for (const auto& scroll : playerCardScrollRect)
        {
            if (scroll)
            {
                scroll->SetHorizontalNormalizedPosition(0.0f);
            }
        }
    }
}

// With a currency sign of $, -250 reads "- $250" for Provix, "$-250" for Halvane and Ravenor and
// "-$250" for the other skins.
std::string PlayerCardsController::MoneyText(int money)
{
    const std::string& sign = LandvellConstants::Currency;
    // Widened before the absolute value is taken, because the lowest int has no positive
    // counterpart in int.
    const std::string magnitude = std::to_string(std::llabs(static_cast<long long>(money)));
    switch (LandvellConstants::Skin)
    {
    case Skins::Provix:
        return money < 0 ? "- " + sign + magnitude : sign + magnitude;
    case Skins::Halvane:
    case Skins::Ravenor:
        // These editions write the minus after the sign.
        return sign + std::to_string(money);
    default:
        return money < 0 ? "-" + sign + magnitude : sign + magnitude;
    }
}

void PlayerCardsController::LoadProfile(int seat)
{
    if (!IsSeat(seat))
    {
        return;
    }
    const Player& player = mGame->mPlayers[static_cast<std::size_t>(seat)];
    SetText(mNameLabel, player.mName);
    SetText(mMoneyLabel, MoneyText(player.mMoney));
    if (mMoneyLabel)
    {
        const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
        // Red marks a debt, so a balance of exactly 0 keeps the normal colour. Halvane and Ravenor
        // leave the label's colour as it is.
        switch (LandvellConstants::Skin)
        {
        case Skins::Provix:
            mMoneyLabel->SetColor(player.mMoney < 0 ? red : mProvixMoneyColor);
            break;
        case Skins::Halvane:
        case Skins::Ravenor:
            break;
        default:
            mMoneyLabel->SetColor(player.mMoney < 0 ? red : engine::Color::White());
            break;
        }
    }
    if (mNameTab)
    {
        const engine::Color color = player.mColor;
        mNameTab->SetColor(color);
        // The tween runs from the colour to itself, which holds the tab at that colour for 0.1 s
        // instead of fading it. Its callback asks the reference for the image at each update and
        // skips the update if there is none.
        engine::Ref<engine::Image> tab = mNameTab;
        engine::Object* owner = view ? view.Get() : &GetObject();
        engine::Tween::Value(owner, color, color, 0.1f)
            .OnUpdate(
                [tab](engine::Color c)
                {
                    if (engine::Image* image = tab.Get())
                    {
                        image->SetColor(c);
                    }
                });
    }
}

void PlayerCardsController::ResetPlayerCardList(int seat)
{
    // The bound leaves out the last list, so the pool is not emptied into itself. Seven lists let
    // seats 0 to 5 through.
    if (seat < 0 || seat >= static_cast<int>(playerCardContent.size()) - 1)
    {
        return;
    }
    engine::Object* content = playerCardContent[static_cast<std::size_t>(seat)].Get();
    engine::Object* pool = Pool();
    if (content == nullptr || pool == nullptr)
    {
        return;
    }
    // The children are gathered first, because SetParent takes entries out of the very list the
    // loop would be walking.
    std::vector<engine::Object*> children;
    for (const auto& child : content->Children())
    {
        children.push_back(child.get());
    }
    for (engine::Object* child : children)
    {
        child->SetParent(pool, false);
    }
}

void PlayerCardsController::LoadPlayerCardList(int seat)
{
    if (!IsSeat(seat) || seat >= static_cast<int>(playerCardContent.size()) - 1)
    {
        return;
    }
    const Player& player = mGame->mPlayers[static_cast<std::size_t>(seat)];
    engine::Object* content = playerCardContent[static_cast<std::size_t>(seat)].Get();
    const bool provix = LandvellConstants::Skin == Skins::Provix;
    // A missing strip skips just the cards; the building counts and the picture below are still
    // written.
    if (content != nullptr)
    {
        for (Card* card : player.mOwnedCards)
        {
            if (card == nullptr)
            {
                continue;
            }
            Shown(card->inComingTrade, false);
            Shown(card->outGoingTrade, false);
            card->SetParent(content, provix ? mVectPropertyCard : mVectPropertyCard_Skin2);
            card->HideBuyLabel();
        }
        const QBX::Tessera::Landvell::CardManager* cards = mGame->mCardManager.Get();
        const engine::Vector3 jailScale = provix ? mVectJailCard : mVectJailCard_Skin2;
        // The jail cards are held by CardManager, so the player's flag decides whether this strip
        // gets one.
        if (player.mHasGetOutOfJailChanceCard && cards != nullptr &&
            cards->mGetOutOfJailChanceCard != nullptr)
        {
            cards->mGetOutOfJailChanceCard->SetParent(content, jailScale);
        }
        if (player.mHasGetOutOfJailCommunityChestCard && cards != nullptr &&
            cards->mGetOutOfJailCommunityChestCard != nullptr)
        {
            cards->mGetOutOfJailCommunityChestCard->SetParent(content, jailScale);
        }
    }
    // A hotel tile still counts its four houses; the panel shows them apart.
    SetText(mHouseCountLabel, std::to_string(player.GetHouseCount() - 4 * player.GetHotelCount()));
    SetText(mHotelCountLabel, std::to_string(player.GetHotelCount()));
    if (mProfilePictureImage)
    {
        mProfilePictureImage->SetSprite(player.mPicture);
    }
}

void PlayerCardsController::OnAddFriend()
{
    // Hidden before the hook runs, so the request cannot be repeated until a tab press shows the
    // button again.
    Shown(mAddFriendOption, false);
    if (mFriendHooks.OnAddFriend)
    {
        mFriendHooks.OnAddFriend(mCurrentViewID);
    }
}
