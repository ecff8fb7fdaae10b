#pragma once

#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <string_view>

namespace engine
{

// What may be typed. Characters that do not fit are dropped as they are typed (and when the
// text is set from code).
enum class InputContentType
{
    Standard,      // anything
    IntegerNumber, // digits, a minus sign first
    DecimalNumber, // digits, a minus sign first, one decimal point
    Alphanumeric,  // ASCII letters and digits
    Name,          // letters, single blanks and apostrophes between words; words start capitalised
    EmailAddress,  // letters, digits, one '@' and the usual address punctuation, no ".."
    Password,      // anything, shown as '*'
    Pin,           // digits, shown as '*'
};

enum class InputLineType
{
    SingleLine,       // submit ends the edit
    MultiLineSubmit,  // wraps; submit ends the edit
    MultiLineNewline, // submit types a line break
};

// Editable text. A tap focuses it; typed text, backspace and submit arrive through the event
// system while it is focused. Tapping elsewhere or submitting ends the edit.
class InputField : public Cloneable<InputField, Selectable>, public TextReceiver
{
  public:
    const std::string& Text() const { return mText; }
    // Filtered and cut to the character limit, as if typed.
    void SetText(std::string_view text) { Assign(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Assign(text, false); }

    // Code points; 0 is no limit. Lowering it cuts the text.
    int CharacterLimit() const { return mCharacterLimit; }
    void SetCharacterLimit(int limit);
    InputContentType ContentType() const { return mContentType; }
    void SetContentType(InputContentType type);
    InputLineType LineType() const { return mLineType; }
    void SetLineType(InputLineType type) { mLineType = type; }
    bool ReadOnly() const { return mReadOnly; }
    void SetReadOnly(bool on) { mReadOnly = on; }

    Label* TextComponent() const { return mTextComponent.Get(); }
    void SetTextComponent(Label* label);
    // Shown while the text is empty.
    Graphic* Placeholder() const { return mPlaceholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return mFocused.value; }
    // Focuses the field (as a tap does) or ends the edit (telling end-edit listeners).
    void ActivateInputField();
    void DeactivateInputField();

    // What the text component shows: the text, or stars for passwords and pins.
    std::string DisplayText() const;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;

    // Input while focused.
    void OnTextInput(const std::string& text) override;
    void OnBackspace() override;
    void OnSubmit() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnCloned(const CloneMap& map) override;

    // Appends typed characters to text as this content type allows; returns what was kept.
    static std::string Filter(InputContentType type, const std::string& existing, std::string_view typed,
                              int characterLimit, bool multiLine);

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void Assign(std::string_view text, bool notify);
    void Show();

    std::string mText;
    int mCharacterLimit = 0;
    InputContentType mContentType = InputContentType::Standard;
    InputLineType mLineType = InputLineType::SingleLine;
    bool mReadOnly = false;
    Ref<Label> mTextComponent;
    Ref<Graphic> mPlaceholder;
    Transient<bool> mFocused;
};

} // namespace engine
