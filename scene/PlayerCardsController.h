#pragma once
// The owned-cards panel, one for all seats: a seat's name, money, buildings and its property and
// get-out-of-jail cards on that seat's strip. Every card view of a match is made through
// GenerateCard and waits in the pool list while it is not on show.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace QBX::Tessera::Landvell
{
class GameManager;
}

// What the panel asks of the friend system. Until it is wired (no OnAddFriend), the add-friend
// button stays hidden; without IsAFriend no seat counts as a friend.
struct PlayerCardsFriendHooks
{
    std::function<bool(const std::string& deviceID)> IsAFriend;
    std::function<void(int seat)> OnAddFriend;
};

class PlayerCardsController : public engine::Component
{
  public:
    static constexpr int kSeats = 6;

    QBX::Tessera::Landvell::GameManager* mGame = nullptr;
    engine::Ref<engine::Object> view;
    engine::Ref<engine::Object> noTilesOwnedInformation;
    engine::Ref<engine::Label> mNameLabel;
    engine::Ref<engine::Label> mMoneyLabel;
    engine::Ref<engine::Image> mProfilePictureImage;
    engine::Ref<engine::Label> mHouseCountLabel;
    engine::Ref<engine::Label> mHotelCountLabel;
    engine::Ref<engine::Image> mNameTab;
    std::array<engine::Ref<engine::Object>, kSeats> playerCardsObject;
    std::array<engine::Ref<engine::ScrollRect>, kSeats> playerCardScrollRect;
    // Six seat lists, then the pool as the last one.
    std::vector<engine::Ref<engine::Object>> playerCardContent;
    int playerCardCount = 0; // index of the pool, set when the panel starts
    engine::Ref<engine::Object> mAddFriendOption;
    int mCurrentViewID = 0;
    PlayerCardsFriendHooks mFriendHooks;

    engine::Vector3 mVectPropertyCard{2.0f, 2.0f, 0.0f};
    engine::Vector3 mVectPropertyCard_Skin2{2.3f, 2.3f, 0.0f};
    engine::Vector3 mVectJailCard{1.6f, 1.6f, 0.0f};
    engine::Vector3 mVectJailCard_Skin2{2.0f, 2.0f, 0.0f};
    engine::Color mProvixMoneyColor{0.16f, 0.6f, 0.09f, 1.0f};

    // The six tabs' buttons, seats 0 to 5.
    void OnPlayer1CardList() { OnPlayerCardList(0); }
    void OnPlayer2CardList() { OnPlayerCardList(1); }
    void OnPlayer3CardList() { OnPlayerCardList(2); }
    void OnPlayer4CardList() { OnPlayerCardList(3); }
    void OnPlayer5CardList() { OnPlayerCardList(4); }
    void OnPlayer6CardList() { OnPlayerCardList(5); }

    void OpenPlayerCardList(int seat);
    void LoadProfile(int seat);
    void ResetPlayerCardList(int seat);
    void LoadPlayerCardList(int seat);
    // The money line as the panel writes it for the current edition.
    static std::string MoneyText(int money);

    // A new view from the template inside the pool; null without a template.
    engine::Object* GenerateCard(const engine::Object* templ);
    void OnAddFriend();

  protected:
    void OnFirstFrame() override;

  private:
    void OnPlayerCardList(int seat);
    engine::Object* Pool() const;
    bool IsSeat(int seat) const;
};
