#pragma once
// One trade panel. The game scene has two: the offer panel, where the seat on turn picks cards
// and money for a partner, and the decision panel, where the partner sees the offer and accepts
// or declines it. The rules of the trade itself are the game controller's.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

#include <string>
#include <vector>

class Card;

namespace QBX::Tessera::Landvell
{
class GameManager;
}

class TradeController : public engine::Component
{
  public:
    // Typed amounts beyond this many digits are cut; any balance fits.
    static constexpr int kAmountDigits = 9;
    // Opacity change per frame while the panel fades for a look at the board.
    static constexpr float kFadeStep = 0.1f;

    QBX::Tessera::Landvell::GameManager* mGame = nullptr;
    engine::Ref<engine::Slider> mSendMoneySlider;
    engine::Ref<engine::Slider> mAskMoneySlider;
    engine::Ref<engine::Label> mInitiatorNameLabel;
    engine::Ref<engine::Label> mDeciderNameLabel;
    engine::Ref<engine::Label> mInitiatorTotalMoneyLabel;
    engine::Ref<engine::Label> mDeciderTotalMoneyLabel;
    int mInitiatorSliderValue = 0;
    int mDeciderSliderValue = 0;
    int mInitiatorMoney = 0;
    int mDeciderMoney = 0;
    engine::Ref<engine::Object> mInitiatorCardContent;
    engine::Ref<engine::Object> mDeciderCardContent;
    int mInitiatorPlayerID = 0;
    int mDeciderPlayerID = 0;
    engine::Ref<engine::Object> mInitiatorHasNoCards;
    engine::Ref<engine::Object> mDeciderHasNoCards;
    engine::Ref<engine::ScrollRect> mInitiatorCardContentObject;
    engine::Ref<engine::ScrollRect> mDeciderCardContentObject;
    std::vector<Card*> mInitiatorCardsTraded;
    std::vector<Card*> mDeciderCardsTraded;
    engine::Ref<engine::Label> mInitiatorCardsTradedLabel;
    engine::Ref<engine::Label> mDeciderCardsTradedLabel;
    engine::Ref<engine::Image> mInitiatorNameTag;
    engine::Ref<engine::Image> mDeciderNameTag;
    int mInitiatorAmount = 0;
    int mDeciderAmount = 0;
    engine::Ref<engine::Object> mLeftArrowObject;
    engine::Ref<engine::Object> mRightArrowObject;
    engine::Ref<engine::Object> mHiddenTransform;
    engine::Ref<engine::Object> mAskMoneyOverlay;
    engine::Ref<engine::Object> mSendMoneyOverlay;
    engine::Vector3 mVectTwo{2, 2, 2};
    engine::Ref<engine::Label> mAddOrRemoveLabel;
    engine::Ref<engine::InputField> mSendInputField;
    engine::Ref<engine::InputField> mAskInputField;
    engine::Ref<engine::Label> mSendTextLabel;
    engine::Ref<engine::Label> mAskTextLabel;
    engine::Ref<engine::Object> mSelectSendMoneyObject;
    engine::Ref<engine::Object> mSelectAskMoneyObject;
    // The send and ask choice buttons, coloured by which one is chosen.
    engine::Ref<engine::Image> mSendModeImage;
    engine::Ref<engine::Image> mAskModeImage;
    engine::Color mModeOnColor{0.12f, 0.44f, 0.31f, 1.0f};
    engine::Color mModeOffColor{0.54f, 0.58f, 0.61f, 1.0f};
    engine::Color mAddColor{0.16f, 0.59f, 0.10f, 1.0f};
    engine::Color mRemoveColor{0.92f, 0.04f, 0.04f, 1.0f};
    bool mIsSending = true;
    engine::Ref<engine::Label> mSendOrAskText;
    engine::Ref<engine::Label> mSendOrAskValue;
    bool onHideWindow = false;
    engine::Ref<engine::CanvasGroup> mCanvasGroup;
    engine::Color colorWhite = engine::Color::White();

    // ---- Offer panel ----
    void LoadIntialTrade();
    void LoadProfiles();
    void LoadTradeProperties(int initiatorID, int deciderID);
    void LoadNextTrade();
    void LoadPreviousTrade();
    void ResetCardList();
    void LoadPlayerCardList(int ID, engine::Object* trans);
    void HandleCards();
    void HandlePlayerSlider();
    void OnSelectSendMoney();
    void OnSelectAskMoney();
    void SelectMoneyMode(bool flag);
    void OnSlider1Change();
    void OnSlider2Change();
    void OnEditSendField();
    void OnEditAskField();
    void OnIncreaseSendAmount();
    void OnDecreaseSendAmount();
    void OnIncreaseRequestAmount();
    void OnDecreaseRequestAmount();
    void OnAddToOutgoingList(Card* card);
    void OnRemoveFromOutgoingList(Card* card);
    void OnAddToIncomingList(Card* card);
    void OnRemoveFromIncomingList(Card* card);
    void UpdateInitiatorListInfo();
    void UpdateDeciderListInfo();
    void OnOffer();
    void OnCancelTrade();

    // ---- Decision panel ----
    void OnLoadTradeOffer(int initiatorID, const std::vector<Card*>& deciderCards, int initiatorMoney,
                          int deciderID, const std::vector<Card*>& initiatorCards, int deciderMoney);
    void LoadTradeMoneyDetails(int money, const std::string& text);
    void OnAcceptTradeOffer();
    void OnDeclineTradeOffer();

    // ---- Looking at the board ----
    void OnShowBoard();
    void OnHideBoard();

    // The digits of a typed amount as a number no larger than limit (0 for none or a negative
    // limit); an empty text reads as 0.
    static int ParseAmount(const std::string& text, int limit);

  protected:
    void OnCreated() override;
    void Tick() override;

  private:
    void PlayTap() const;
    void StepDecider(int direction);
    void ShowMoneyLine(const char* sign, int amount, bool sending);
    // The typed send (or ask) amount: switches to its mode, keeps digits only, caps at the money.
    void EditAmountField(bool sending);
    // Send or ask mode with both amounts back at 0.
    void ChooseMoneyMode(bool sending);
    // A step button: the send (or ask) amount moves by delta within its slider's range.
    void StepAmount(bool sending, int delta);
    // Lists the card in content at panel scale with its price; false when it has no view.
    bool PlaceCard(Card* card, engine::Object* content) const;
    int ListedCount(const engine::Ref<engine::Object>& content) const;
    int SeatMoney(int ID) const;
    bool IsSeatBankrupt(int ID) const;
    void SetField(const engine::Ref<engine::InputField>& field, const std::string& text) const;
    // A listed card's tap picks it; its button is added the first time it is listed.
    static void EnsurePickButton(Card* card);
};
