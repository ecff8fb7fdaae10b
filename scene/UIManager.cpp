/*
 * Runs the match HUD from the board intro to the result screens and the rematch, working on the
 * game, board and tabs it points to and passing over those that are unset. InitAnimate shrinks the
 * board to nothing and starts its spawn animation, whose callback ends the preparation and hands
 * the first turn to the game. During play ReflectTurnIndicatorChanges marks the active tab and
 * refreshes the balances through SetMoneyStats. OnGameEnded puts the controls away and builds the
 * standings from the game's knock-out order. OnRematch and then OnPlayersWantRematch lead back to
 * the game screen.
 */
#include "scene/UIManager.h"

#include "common/LandvellConstants.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/ui/Layout.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "match/Player.h"
#include "match/Tile.h"
#include "scene/Board.h"
#include "scene/BoardNotifications.h"
#include "scene/Dice.h"
#include "scene/LostGameController.h"
#include "scene/Options.h"
#include "scene/PlayerProfileHandler.h"
#include "scene/WonGameController.h"
#include "ui/AudioManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace QBX::Tessera::Landvell
{
namespace
{
using Skins = LandvellConstants::Skins;
using NotificationType = BoardNotifications::NotificationType;

// Null for an id outside 0 to 5 as well as for an unset tab, so callers need a single test.
PlayerProfileHandler* Tab(const std::array<engine::Ref<PlayerProfileHandler>, 6>& tabs, int id)
{
    if (id < 0 || id >= static_cast<int>(tabs.size()))
    {
        return nullptr;
    }
    return tabs[static_cast<std::size_t>(id)].Get();
}
} // namespace

void UIManager::OnBackFromGame()
{
    if (mBoard == nullptr || mGame == nullptr)
    {
        return;
    }
    std::vector<engine::Ref<engine::Object>>& open = mBoard->mOpenWindows;
    if (!open.empty())
    {
        // Set before the debt check, so the current screen is Game even when the key closes
        // nothing.
        mCurrentScreen = UI::ScreenID::Game;
        const engine::Object* debt = mBoard->mBoardUI.mBankruptcyOrRepayWindow.Get();
        // The whole list is searched, not just its top: with three windows open and the debt
        // window lowest, the key still closes nothing.
        for (const auto& window : open)
        {
            if (debt != nullptr && window.Get() == debt)
            {
                return;
            }
        }
        mBoard->OnCloseBoardWindow(static_cast<int>(open.size()));
        return;
    }
    // A mode whose window is already shut (after the insufficient-money window) is left as its
    // close control leaves it.
    mGame->ResetMode();
}

std::string UIManager::FetchGuestPicture(int i) const
{
    return i >= 0 && static_cast<std::size_t>(i) < mPictures.size() ? mPictures[static_cast<std::size_t>(i)]
                                                                    : mDefaultAvatar;
}

namespace
{
// Empty text is no number, and the plain range test accepts neither a sign nor a space.
bool AllDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
} // namespace

std::string UIManager::GuestPictureFor(std::string_view id) const
{
    std::size_t index = 0;
    if (AllDigits(id))
    {
        // from_chars reports a number too large for the index as an error instead of wrapping it,
        // so such an id ends at the default avatar. With four pictures, "2" gives the third entry,
        // while "007" reads as 7 and gives the default.
        const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), index);
        if (error == std::errc() && end == id.data() + id.size() && index < mGuestPictures.size())
        {
            return mGuestPictures[index];
        }
    }
    return mDefaultAvatar;
}

std::string UIManager::SocialPicturePath(std::string_view id, int size)
{
    // User ids of the social network are decimal numbers; anything else could steer the link.
    constexpr std::size_t kLongestId = 32;
    if (!AllDigits(id) || id.size() > kLongestId || size <= 0)
    {
        return {};
    }
    const std::string side = std::to_string(size);
    // Id "123" at size 64 gives "/123/picture?width=64&height=64".
    return "/" + std::string(id) + "/picture?width=" + side + "&height=" + side;
}

void UIManager::SetPlayerName(int id, const std::string& name, const std::string& picture)
{
    PlayerProfileHandler* tab = Tab(mPlayerObject, id);
    if (tab == nullptr)
    {
        return;
    }
    if (tab->mNameLabel)
    {
        tab->mNameLabel->SetText(name.empty() ? "Guest" : name);
    }
    Shown(tab->mProfileObject, true);
    if (mGame != nullptr)
    {
        // The id can serve as an index here because Tab has already turned away negative and too
        // large values. Without a game the tab keeps its colours, but name and picture are still
        // set.
        const engine::Color color = mGame->mPlayers[static_cast<std::size_t>(id)].mColor;
        if (tab->mNameTab)
        {
            tab->mNameTab->SetColor(color);
        }
        if (tab->mPawnPart1)
        {
            tab->mPawnPart1->SetColor(color);
        }
    }
    // Unlike the name, the picture gets no fallback here: the text goes to the sprite as the
    // caller gave it.
    if (tab->mProfilePicture)
    {
        tab->mProfilePicture->SetSprite(picture);
    }
}

// 1500.9 becomes the currency sign and 1500; -20.7 becomes a minus, the currency sign and 20. The
// fractions come from the running count, which passes through values between whole amounts.
std::string UIManager::MoneyText(float value)
{
    // Digits from the value truncated toward zero, the sign from the value itself.
    const long long digits = std::llabs(static_cast<long long>(std::trunc(value)));
    return std::string(value < 0.0f ? "-" : "") + LandvellConstants::Currency + std::to_string(digits);
}

// Works in two independent steps: first the label's colour and material, from the sign of newmoney
// and whose turn it is, then its text. overrideFlag skips the first step; overrideAnimateFlag
// writes the figure at once instead of counting up or down from oldmoney.
void UIManager::SetMoneyStats(int id, int oldmoney, int newmoney, bool overrideFlag, bool overrideAnimateFlag)
{
    PlayerProfileHandler* tab = Tab(mPlayerObject, id);
    if (tab == nullptr || !tab->mMoneyLabel)
    {
        return;
    }
    engine::Label* label = tab->mMoneyLabel.Get();
    const auto skin = LandvellConstants::Skin;
    // With the Velmora skin both the label colour and the remembered material stay as they are.
    if (!overrideFlag && skin != Skins::Velmora)
    {
        const bool active = mGame != nullptr && mGame->mActiveID == id;
        const bool white = skin == Skins::Halvane || skin == Skins::Ravenor;
        std::string& material = mMoneyMaterial[static_cast<std::size_t>(id)];
        // In debt the colour is the same for active and waiting seats, and only the material tells
        // them apart. A balance of exactly zero is not debt.
        if (newmoney < 0)
        {
            material = active ? mActiveMaterial : mInactiveMaterial;
            label->SetColor(mActiveDebtColorText);
        }
        else
        {
            // From zero up it is the other way round: the material is the active one for all seats
            // and the turn shows in the colour, except in the two white skins, where it does not
            // show on this label.
            material = mActiveMaterial;
            label->SetColor(white ? engine::Color::White()
                                  : (active ? mActiveColorText : mInactiveColorText));
        }
    }
    // One count per tab: an older one left running could finish after this update and leave its
    // stale balance on the label.
    engine::TweenId& count = mMoneyCount[static_cast<std::size_t>(id)];
    // Zero means no count was started since the last cancel. The cancel comes before the immediate
    // path below as well, or a running count would overwrite the figure written there. The id is
    // not cleared when a count ends by itself, so Cancel may receive that of a finished tween.
    if (count != 0)
    {
        engine::Tween::Cancel(count);
        count = 0;
    }
    if (overrideAnimateFlag)
    {
        label->SetText(MoneyText(static_cast<float>(newmoney)));
        return;
    }
    // The lambda outlives this call, so it holds a reference and resolves it at each update, in
    // case the label has gone by then.
    engine::Ref<engine::Label> target(label);
    count =
        engine::Tween::Value(&GetObject(), static_cast<float>(oldmoney), static_cast<float>(newmoney), 0.5f)
            .OnUpdate(
                [target](float v)
                {
                    if (engine::Label* l = target.Get())
                    {
                        l->SetText(MoneyText(v));
                    }
                })
            .Id();
}

// The tab highlight follows index, but SetMoneyStats colours the labels by the game's mActiveID,
// so that must already name the same seat when this is called. A count above six is cut to the
// number of tabs.
void UIManager::ReflectTurnIndicatorChanges(int index, int count)
{
    for (int id = 0; id < count && id < static_cast<int>(mPlayerObject.size()); ++id)
    {
        if (PlayerProfileHandler* tab = Tab(mPlayerObject, id))
        {
            if (id == index)
            {
                tab->OnActivePlayer();
            }
            else
            {
                tab->OnInactivePlayer();
            }
        }
        if (mGame != nullptr)
        {
            const int money = mGame->mPlayers[static_cast<std::size_t>(id)].mMoney;
            // Equal amounts still start a count, whose updates all write the same figure. It
            // replaces any count still running on that tab.
            SetMoneyStats(id, money, money, false, false);
        }
    }
}

// Switches the roll controls together. Turning them off leaves the tip as it is, so
// PutAwayMatchControls clears it separately. The button only changes whether it can be pressed;
// hiding and showing it is left to PutAwayMatchControls and OnPlayersWantRematch.
void UIManager::ToggleDice(bool flag)
{
    if (flag && mBoard != nullptr)
    {
        mBoard->ShowTip(Board::Tips::RollDice);
    }
    if (mRollButton)
    {
        mRollButton->SetInteractable(flag);
    }
    if (mGame != nullptr && mGame->mDice)
    {
        mGame->mDice->ToggleDices(flag);
    }
    if (mBoard != nullptr)
    {
        Shown(mBoard->mBoardUI.mDiceVFX, flag);
    }
}

void UIManager::UpdateRollText(int roll)
{
    if (mRollText)
    {
        mRollText->SetText(std::to_string(roll));
    }
}

void UIManager::InitAnimate()
{
    // Raised before the spawn starts, so that a callback arriving at once would still be the last
    // to write the flag.
    mPreparingBoard = true;
    if (mBoard != nullptr)
    {
        for (const auto& tile : mBoard->mTiles)
        {
            if (tile)
            {
                tile->GetObject().SetLocalScale(mVectZero);
            }
        }
        const BoardUI& ui = mBoard->mBoardUI;
        for (engine::Object* object :
             {ui.mCommuntyCards.Get(), ui.mChanceCards.Get(), ui.mMenuButton.Get(), ui.mRollObject.Get()})
        {
            if (object != nullptr)
            {
                object->SetLocalScale(mVectZero);
            }
        }
        for (const engine::Ref<engine::Button>* button :
             {&ui.mBuildButton, &ui.mSellButton, &ui.mMortgageButton, &ui.mRedeemButton, &ui.mTradeButton,
              &ui.mLogButton, &ui.mChatButton})
        {
            if (*button)
            {
                (*button)->GetObject().SetLocalScale(mVectZero);
            }
        }
        // The callback runs later, so it holds a reference to this manager and does nothing if the
        // manager is gone by then.
        engine::Ref<UIManager> self(this);
        mBoard->AnimateSpawn(mBoard->TileCount(),
                             [self]
                             {
                                 if (UIManager* ui = self.Get())
                                 {
                                     ui->OnInitAnimationComplete();
                                 }
                             });
    }
    const int count = mGame != nullptr ? mGame->mPlayerCount : 0;
    // All tabs are flattened before the task starts, because it raises them one after another and
    // a later tab would otherwise stand at full size until its turn.
    for (int id = 0; id < count; ++id)
    {
        if (PlayerProfileHandler* tab = Tab(mPlayerObject, id))
        {
            tab->GetObject().SetLocalScale(mVectZero);
        }
    }
    StartTask(AnimatePlayerTabs(count));
    Shown(mGameScreenx2, true);
}

engine::Task UIManager::AnimatePlayerTabs(int count)
{
    for (int id = 0; id < count; ++id)
    {
        PlayerProfileHandler* tab = Tab(mPlayerObject, id);
        if (tab != nullptr)
        {
            engine::Tween::Scale(&tab->GetObject(), mVectMidPoint, 0.1f).SetEase(engine::Ease::Linear);
        }
        co_await engine::Wait(0.1f);
        // Looked up afresh, since the tab may have been destroyed during the wait.
        tab = Tab(mPlayerObject, id);
        if (tab != nullptr)
        {
            engine::Tween::Scale(&tab->GetObject(), mVectOne, 0.1f).SetEase(engine::Ease::Linear);
        }
        co_await engine::Wait(0.1f);
    }
}

// Both flags change before the game is called, so anything reached from OnCurrentTurn that asks
// IsPreparingBoard gets false. For a continued match OnContinue comes before the turn starts.
void UIManager::OnInitAnimationComplete()
{
    mPreparingBoard = false;
    mBoardReady = true;
    if (mGame == nullptr)
    {
        return;
    }
    if (mGame->mIsContinuingGame)
    {
        mGame->OnContinue();
    }
    mGame->OnCurrentTurn();
}

// The effect is handed to the board as a notification instead of being started here. The two trade
// methods below differ from this one only in the type and the effect object they pass.
void UIManager::ShowSalaryVFX()
{
    if (mBoard != nullptr)
    {
        mBoard->AddNotification(NotificationType::Salary, nullptr, nullptr, nullptr, 0, "",
                                mVFX.mSalary.Get(), {});
    }
}

void UIManager::ShowTradeAcceptedVFX()
{
    if (mBoard != nullptr)
    {
        mBoard->AddNotification(NotificationType::TradeAccepted, nullptr, nullptr, nullptr, 0, "",
                                mVFX.mTradeAccepted.Get(), {});
    }
}

void UIManager::ShowTradeDeclinedVFX()
{
    if (mBoard != nullptr)
    {
        mBoard->AddNotification(NotificationType::TradeDeclined, nullptr, nullptr, nullptr, 0, "",
                                mVFX.mTradeDeclined.Get(), {});
    }
}

// A place outside 1 to 6 gives empty text.
std::string UIManager::GetStandings(int placing)
{
    switch (placing)
    {
    case 1:
        return "1st";
    case 2:
        return "2nd";
    case 3:
        return "3rd";
    case 4:
        return "4th";
    case 5:
        return "5th";
    case 6:
        return "6th";
    default:
        return "";
    }
}

// Null when the screen is unset or has no such component; OnGameEnded then still shows the panel
// and lists the rows, in white.
WonGameController* UIManager::WonController() const
{
    return mWonGameScreen ? mWonGameScreen->GetComponent<WonGameController>() : nullptr;
}

LostGameController* UIManager::LostController() const
{
    return mLostGameScreen ? mLostGameScreen->GetComponent<LostGameController>() : nullptr;
}

EndGamePlayerProfileHandler* UIManager::CreatePlayerLog(engine::Object* parent)
{
    if (parent == nullptr || !mEndGamePlayerProfile)
    {
        return nullptr;
    }
    engine::Object* row = engine::Object::Instantiate(*mEndGamePlayerProfile, parent);
    row->SetActive(true);
    // Each new row goes on top, so adding seats from the first one out to the winner leaves the
    // winner at the head of the list.
    row->SetAsFirstSibling();
    row->SetLocalPosition(mVectZero);
    return row->GetComponent<EndGamePlayerProfileHandler>();
}

namespace
{
// Rows of an earlier match go, the last first.
void DestroyRows(const engine::Ref<engine::Object>& list)
{
    if (!list)
    {
        return;
    }
    const std::size_t count = list->ChildCount();
    // Going down keeps the remaining indexes right even if a destroyed row leaves the list at
    // once. The counter stays one above the index, so the unsigned value stops at 0 without
    // wrapping: three rows are visited as 2, 1, 0.
    for (std::size_t i = count; i > 0; --i)
    {
        engine::Object* row = list->Child(i - 1);
        if (row != nullptr && !row->IsPendingDestroy())
        {
            engine::Object::Destroy(row);
        }
    }
}
} // namespace

// Relies on the knock-out order being filled in before the call, the winner last. The one entry
// added here is the surviving computer seat after a single-player loss. Without a game the panel
// is shown but gets no rows.
void UIManager::OnGameEnded(bool isAWin, bool causeOfDC)
{
    mCurrentScreen = UI::ScreenID::PostGame;
    Shown(mPauseScreen, false);
    Shown(mWonLostScreenx2, true);
    PutAwayMatchControls();
    engine::Prefs::SetInt("GameSaved", 0);
    mStandings.clear();
    DestroyRows(mWinEndGameParent);
    DestroyRows(mLoseEndGameParent);
    if (mGame != nullptr)
    {
        // Left set, this would send the next intro through OnContinue.
        mGame->mIsContinuingGame = false;
    }
    const bool singleplayer = mGame != nullptr && mGame->mMode == GameProvix::GameMode::Singleplayer;
    // Counts the seats that are not bankrupt.
    int standing = 0;
    if (mGame != nullptr)
    {
        for (int id = 0; id < mGame->mPlayerCount; ++id)
        {
            standing += mGame->mPlayers[static_cast<std::size_t>(id)].mIsBankrupt ? 0 : 1;
        }
    }
    AudioManager* audio = AudioManager::instance.Get();
    ResultScreenController* controller = nullptr;
    engine::Ref<engine::Object> list;
    // A loss lists the person alone when causeOfDC is set, or when a single-player match ends with
    // the winner still open. Four seats with the person out first leave three standing, so one
    // row; two seats with the person out leave one standing, so the full list.
    const bool oneRow = !isAWin && (causeOfDC || (singleplayer && standing != 1));
    if (isAWin)
    {
        if (audio != nullptr)
        {
            audio->PlayWonGame();
        }
        Shown(mWonGameScreen, true);
        mLastResultScreen = mWonGameScreen;
        list = mWinEndGameParent;
        if (WonGameController* won = WonController())
        {
            controller = won;
            won->ShowVFX();
            won->StartRematchTimer();
        }
    }
    else
    {
        if (audio != nullptr)
        {
            audio->PlayLostGame();
        }
        Shown(mLostGameScreen, true);
        mLastResultScreen = mLostGameScreen;
        list = mLoseEndGameParent;
        LostGameController* lost = LostController();
        controller = lost;
        // The lone row comes with the effects, and its description is shown only for causeOfDC.
        // The full list starts just the rematch timer.
        if (oneRow)
        {
            if (lost != nullptr)
            {
                lost->ShowVFX();
                lost->StartRematchTimer();
                if (lost->mDescription)
                {
                    lost->mDescription->GetObject().SetActive(causeOfDC);
                }
            }
        }
        else
        {
            if (singleplayer && standing == 1 && mGame != nullptr)
            {
                // The one computer seat left wins; a match ended by the person's bankruptcy has
                // placed it already.
                std::vector<int>& order = mGame->mKOOrder;
                const int survivor = mGame->GetOnlyPlayerIngame();
                // A second entry for the same seat would add a row and push the earlier seats down
                // one place.
                if (survivor >= 0 && std::find(order.begin(), order.end(), survivor) == order.end())
                {
                    order.push_back(survivor);
                }
            }
            if (lost != nullptr)
            {
                lost->StartRematchTimer();
            }
        }
    }
    if (mGame == nullptr)
    {
        return;
    }
    // A reference, so the clear at the end empties the game's own list.
    std::vector<int>& order = mGame->mKOOrder;
    // One row of the list, made from the template and kept in mStandings (top row first).
    auto addRow = [this, controller, &list](int seat, int placing, bool isLocal)
    {
        const Player& p = mGame->mPlayers[static_cast<std::size_t>(seat)];
        StandingsRow r;
        r.seat = seat;
        r.placing = placing;
        r.standing = GetStandings(placing);
        r.name = GameManager::NormalizeLength(p.mName, kStandingsNameLength);
        r.picture = p.mPicture;
        r.color = p.mColor;
        r.isLocal = isLocal;
        // The row's data is kept even when no view could be made, so mStandings does not depend on
        // the template or the list object.
        if (EndGamePlayerProfileHandler* view = CreatePlayerLog(list.Get()))
        {
            const engine::Color circle =
                controller != nullptr ? controller->CircleColor(placing) : engine::Color::White();
            const engine::Color text =
                controller != nullptr ? controller->StandingColor(placing) : engine::Color::White();
            view->SetProperties(circle, r.standing, text, r.picture, r.isLocal, r.color, r.name);
        }
        // Inserting at the front matches the first-child placing in CreatePlayerLog, so the data
        // and the visible rows share one order. It comes last because r is moved from here.
        mStandings.insert(mStandings.begin(), std::move(r));
    };
    if (oneRow)
    {
        // The person alone, at the place their knock-out gave them; the order stays as it is.
        if (!order.empty() && order.back() >= 0 && order.back() < GameManager::kMaxSeats)
        {
            // The latest entry is taken to be the person, so their knock-out must be recorded
            // already. With four players and one entry the place is 4 - 1 + 1 = 4; with three
            // entries it is 4 - 3 + 1 = 2.
            addRow(order.back(), mGame->mPlayerCount - static_cast<int>(order.size()) + 1, false);
        }
        return;
    }
    if (mGame->mPlayerCount == 2 && list)
    {
        if (auto* grid = list->GetComponent<engine::GridLayoutGroup>())
        {
            // The padding is read, changed and written back whole, so the other three sides keep
            // their values.
            engine::Padding padding = grid->GetPadding();
            padding.top = 10.0f;
            grid->SetPadding(padding);
        }
    }
    // Every seat: the first out goes in first and each row goes to the top, so the list reads from
    // the winner down. The order is used up, and a rematch starts from an empty one.
    const bool passed = mGame->mMode == GameProvix::GameMode::LocalMultiplayer;
    // With the order 2, 0, 1, seat 2 gets place 3 - 0 = 3, seat 0 place 2 and seat 1 place 1. An
    // entry off the table is skipped but still counts in the size, so the other places do not
    // shift.
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        const int seat = order[i];
        if (seat < 0 || seat >= GameManager::kMaxSeats)
        {
            continue;
        }
        addRow(seat, static_cast<int>(order.size() - i), seat == mGame->mLocalID && !passed);
    }
    order.clear();
}

void UIManager::PutAwayMatchControls()
{
    // The HUD stays in view behind the result panel; nothing on it may still offer a move in
    // the ended match.
    ToggleDice(false);
    // ToggleDice only made the button unpressable; this hides it until OnPlayersWantRematch.
    if (mRollButton)
    {
        mRollButton->GetObject().SetActive(false);
    }
    if (mBoard != nullptr)
    {
        mBoard->ShowTip(Board::Tips::None);
        mBoard->TogglePlayerOptionButtons(false);
    }
    // The turn-complete object hangs off the card manager's options, so each link is tested and a
    // missing one just skips this step.
    const CardManager* cards = mGame != nullptr ? mGame->mCardManager.Get() : nullptr;
    if (cards != nullptr && cards->mOptions != nullptr && cards->mOptions->mTurnComplete)
    {
        cards->mOptions->mTurnComplete->SetActive(false);
    }
}

// mLastResultScreen and mStandings are left alone here and go on describing the finished match.
void UIManager::HideResultScreens()
{
    Shown(mWonLostScreenx2, false);
    Shown(mWonGameScreen, false);
    Shown(mLostGameScreen, false);
    // The leave dialog asks about the panel it covers.
    Shown(mLeavePostGame, false);
}

void UIManager::OnRematch()
{
    mCurrentScreen = UI::ScreenID::Rematch;
    // The previous screen is overwritten too, so closing an overlay that returns to it cannot lead
    // back to the result screen hidden here.
    mPreviousScreen = UI::ScreenID::Rematch;
    Shown(mRematchScreen, true);
    HideResultScreens();
    const int count = mGame != nullptr ? mGame->mPlayerCount : 0;
    for (int id = 0; id < count; ++id)
    {
        if (PlayerProfileHandler* tab = Tab(mPlayerObject, id))
        {
            Shown(tab->mGameOverIndicator, false);
        }
    }
}

void UIManager::OnPlayersWantRematch()
{
    mCurrentScreen = UI::ScreenID::Game;
    Shown(mRematchScreen, false);
    // The new match's first turn has set the roll button's state already.
    if (mRollButton)
    {
        // Undoes the hiding in PutAwayMatchControls; without it the new match would have no
        // visible roll button.
        mRollButton->GetObject().SetActive(true);
    }
}

// The clip's object is switched off, not destroyed, so it can be shown again for a later effect.
void UIManager::OnJailVFX1Complete(engine::ClipPlayer* clip)
{
    if (clip != nullptr)
    {
        clip->GetObject().SetActive(false);
    }
}

void UIManager::OnJailVFX2Complete(engine::ClipPlayer* clip)
{
    OnJailVFX1Complete(clip);
}

std::string UIManager::FetchRandomGuestPicture()
{
    // Range would have nothing to choose from in an empty list, so this case returns first.
    if (mGuestPictures.empty())
    {
        return mDefaultAvatar;
    }
    // The upper bound is the list size itself, which relies on Range leaving that bound out: four
    // pictures need an index from 0 to 3.
    return mGuestPictures[static_cast<std::size_t>(r.Range(0, static_cast<int>(mGuestPictures.size())))];
}

} // namespace QBX::Tessera::Landvell
