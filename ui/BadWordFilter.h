#pragma once

// Decides whether a player name holds an offensive word from the built-in list
// (resources/filter/BadWords.txt), and can mask such words with stars. A row matches only as a
// whole word (bounded by the text's ends or by characters other than letters, digits and "_"),
// with case ignored for ASCII and the accented Latin letters; no regular expressions, so no
// pattern can blow up or misread a row.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class BadWordFilter
{
  public:
    class ProfanityFilter
    {
      public:
        explicit ProfanityFilter(std::vector<std::string> blackListWords);

        const std::vector<std::string>& BlackListWords() const { return mRows; }
        void BlackListWords(std::vector<std::string> rows);

        // Both refuse an empty text with std::invalid_argument("Text is required").
        bool ValidateTextContainsProfanity(std::string_view text) const;
        std::string CleanTextProfanity(std::string_view text) const;

        // As many stars as the match has characters.
        static std::string StarCensoredMatch(std::string_view match);

      private:
        std::vector<std::string> mRows;
        std::vector<std::string> mFoldedRows;
    };

    // The menu's name checks. An empty text holds no bad word (and is logged as a caller error).
    static bool ContainsBadWord(std::string_view text);
    // (holds a bad word, the text with every match masked)
    static std::pair<bool, std::string> EvaluateText(std::string_view text);

    // The rows of the built-in list, in order.
    static std::vector<std::string> GetBlackList();
    static ProfanityFilter& profanityFilter();
};
