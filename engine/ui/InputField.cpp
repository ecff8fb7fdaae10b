/*
 * Filters typed or assigned text by content type, keeps it as UTF-8 and mirrors it into a label
 * and a placeholder. SetText and typed input both run through Filter, which asks Accept about one
 * code point at a time. Typing and backspace count only while the field is focused, writable and
 * interactable. Selecting the field focuses it; ending the edit drops the selection and raises
 * onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Utf8.h"

#include <cstring>

namespace engine
{

namespace
{

bool IsDigit(char32_t c)
{
    return c >= '0' && c <= '9';
}

bool IsAsciiLetter(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Letters beyond ASCII (accented names) pass as letters; their case is left alone.
bool IsNameLetter(char32_t c)
{
    return IsAsciiLetter(c) || c >= 0x80;
}

char32_t Upper(char32_t c)
{
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

char32_t Lower(char32_t c)
{
    return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
}

// Steps back over continuation bytes to the lead byte, then decodes forward from there: for the
// bytes C3 A9 it moves from A9 to C3. Empty text gives 0, which Accept takes for neither a letter
// nor a blank.
char32_t LastCodePoint(const std::string& text)
{
    if (text.empty())
    {
        return 0;
    }
    std::size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
    {
        --i;
    }
    char32_t cp = 0;
    utf8::Next(text, i, cp);
    return cp;
}

// The character to append for a typed one, or 0 to drop it.
char32_t Accept(InputContentType type, const std::string& text, char32_t c, bool multiLine)
{
    if (c == '\r')
    {
        c = '\n';
    }
    if (c == '\n')
    {
        const bool free = type == InputContentType::Standard || type == InputContentType::Password;
        return (multiLine && free) ? c : 0;
    }
    // Drops control characters and U+FFFD, the Unicode replacement character, for every type. It
    // also keeps 0 away from the strchr below, which would match its terminator.
    if (c < 0x20 || c == 0x7F || c == 0xFFFD)
    {
        return 0;
    }
    const char32_t last = LastCodePoint(text);
    switch (type)
    {
    case InputContentType::Standard:
    case InputContentType::Password:
        return c;
    case InputContentType::Pin:
        return IsDigit(c) ? c : 0;
    case InputContentType::IntegerNumber:
        if (IsDigit(c) || (c == '-' && text.empty()))
        {
            return c;
        }
        return 0;
    case InputContentType::DecimalNumber:
        if (IsDigit(c) || (c == '-' && text.empty()) || (c == '.' && text.find('.') == std::string::npos))
        {
            return c;
        }
        return 0;
    case InputContentType::Alphanumeric:
        return (IsDigit(c) || IsAsciiLetter(c)) ? c : 0;
    case InputContentType::Name:
        if (IsNameLetter(c))
        {
            // Case follows from what was kept so far, so "mARY ann" becomes "Mary Ann".
            return (text.empty() || last == ' ') ? Upper(c) : Lower(c);
        }
        if (c == ' ')
        {
            return (!text.empty() && last != ' ' && last != '\'') ? c : 0;
        }
        if (c == '\'')
        {
            return (IsNameLetter(last) && text.find('\'') == std::string::npos) ? c : 0;
        }
        return 0;
    case InputContentType::EmailAddress:
        if (IsDigit(c) || IsAsciiLetter(c))
        {
            return c;
        }
        if (c == '@')
        {
            return text.find('@') == std::string::npos ? c : 0;
        }
        if (c == '.')
        {
            return (!text.empty() && last != '.') ? c : 0;
        }
        // The range test must precede the cast to char, which could fold a wider code point onto
        // an ASCII sign, such as U+0121 onto '!'.
        if (c < 0x80 && std::strchr("!#$%&'*+-/=?^_`{|}~", static_cast<char>(c)) != nullptr)
        {
            return c;
        }
        return 0;
    }
    return 0;
}

} // namespace

// Existing text is taken as it is; each typed character is judged against everything kept so far,
// so "1.2.3" as a decimal gives "1.23". The limit counts code points of old and new text together,
// and refused characters use up none of it.
std::string InputField::Filter(InputContentType type, const std::string& existing, std::string_view typed,
                               int characterLimit, bool multiLine)
{
    std::string out = existing;
    std::size_t count = utf8::Count(out);
    std::size_t pos = 0;
    while (pos < typed.size())
    {
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit))
        {
            break;
        }
        char32_t c = 0;
        utf8::Next(typed, pos, c);
        const char32_t kept = Accept(type, out, c, multiLine);
        if (kept != 0)
        {
            utf8::Append(out, kept);
            ++count;
        }
    }
    return out;
}

// Filters from empty, so the whole string is checked again and listeners get the filtered form.
// Unchanged text notifies nobody but still refreshes the label and placeholder.
void InputField::Assign(std::string_view text, bool notify)
{
    const std::string next =
        Filter(mContentType, {}, text, mCharacterLimit, mLineType != InputLineType::SingleLine);
    if (next == mText)
    {
        Show();
        return;
    }
    mText = next;
    Show();
    if (notify)
    {
        onValueChanged.Invoke(mText);
    }
}

// Assigning the text again applies the new limit and notifies if it was cut: "hello" with 3
// becomes "hel". A negative limit counts as 0, no limit.
void InputField::SetCharacterLimit(int limit)
{
    mCharacterLimit = std::max(0, limit);
    SetText(std::string(mText));
}

// Refilters the current text under the new type: "a1b2" becomes "12" as an integer.
void InputField::SetContentType(InputContentType type)
{
    mContentType = type;
    SetText(std::string(mText));
}

void InputField::SetTextComponent(Label* label)
{
    mTextComponent = Ref<Label>(label);
    Show();
}

void InputField::SetPlaceholder(Graphic* placeholder)
{
    mPlaceholder = Ref<Graphic>(placeholder);
    Show();
}

// One star per code point, not per byte, so accented letters do not show as two.
std::string InputField::DisplayText() const
{
    if (mContentType == InputContentType::Password || mContentType == InputContentType::Pin)
    {
        return std::string(utf8::Count(mText), '*');
    }
    return mText;
}

void InputField::Show()
{
    if (Label* label = mTextComponent.Get())
    {
        // What the player typed is shown as typed, never read as markup.
        label->SetRichText(false);
        label->SetText(DisplayText());
    }
    if (Graphic* placeholder = mPlaceholder.Get())
    {
        placeholder->SetEnabled(mText.empty());
    }
}

void InputField::ActivateInputField()
{
    if (mFocused.value || !IsActiveAndEnabled() || !IsInteractable())
    {
        return;
    }
    // Set before the selection changes, so an OnSelect arriving from that call finds the field
    // focused and returns early.
    mFocused.value = true;
    EventSystem::Current().SetSelected(&GetObject());
}

void InputField::DeactivateInputField()
{
    if (!mFocused.value)
    {
        return;
    }
    // Cleared first, so an OnDeselect arriving from SetSelected returns at the check above and
    // onEndEdit fires once. The selection is dropped only if it is still this field, as another
    // object may hold it by now.
    mFocused.value = false;
    EventSystem& events = EventSystem::Current();
    if (events.Selected() == &GetObject())
    {
        events.SetSelected(nullptr);
    }
    onEndEdit.Invoke(mText);
}

void InputField::OnTextInput(const std::string& text)
{
    if (!mFocused.value || mReadOnly || !IsInteractable())
    {
        return;
    }
    const std::string next =
        Filter(mContentType, mText, text, mCharacterLimit, mLineType != InputLineType::SingleLine);
    if (next != mText)
    {
        mText = next;
        Show();
        onValueChanged.Invoke(mText);
    }
}

void InputField::OnBackspace()
{
    if (!mFocused.value || mReadOnly || !IsInteractable())
    {
        return;
    }
    if (utf8::PopBack(mText))
    {
        Show();
        onValueChanged.Invoke(mText);
    }
}

// With MultiLineNewline the submit becomes typed input, so read-only and the character limit apply
// and the edit goes on. Otherwise onSubmit comes before the onEndEdit raised by
// DeactivateInputField.
void InputField::OnSubmit()
{
    if (!mFocused.value)
    {
        return;
    }
    if (mLineType == InputLineType::MultiLineNewline)
    {
        OnTextInput("\n");
        return;
    }
    onSubmit.Invoke(mText);
    DeactivateInputField();
}

void InputField::OnSelect()
{
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect()
{
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnCloned(const CloneMap& map)
{
    Selectable::OnCloned(map);
    mTextComponent = map.Remap(mTextComponent);
    mPlaceholder = map.Remap(mPlaceholder);
}

void InputField::OnEnabled()
{
    Selectable::OnEnabled();
    Show();
}

void InputField::OnDisabled()
{
    Selectable::OnDisabled();
    // Leaving the screen drops the focus quietly; nothing was submitted.
    mFocused.value = false;
}

} // namespace engine
