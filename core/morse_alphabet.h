#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The built-in Russian Morse alphabet and the word of the lesson.

namespace morse
{

inline constexpr int CodeRow = 1;
inline constexpr int LetterRow = 2;
inline constexpr int MorseColumnCount = 32;
inline constexpr std::size_t MorseTextMaxBytes = 7;

// Code texts use "." and "_"; two equal neighbouring symbols are parted by one space.
inline constexpr std::array<std::array<std::string_view, MorseColumnCount>, 2> MorseTable{{
    {"._",      "_. . .", "._ _",    "_ _.",  "_. .",  ".",       ". . ._", "_ _. .",
     ". .",     "._ _ _", "_._",     "._. .", "_ _",   "_.",      "_ _ _",  "._ _.",
     "._.",     ". . .",  "_",       ". ._",  ". ._.", ". . . .", "_._.",   "_ _ _.",
     "_ _ _ _", "_ _._",  "._ _._.", "_._ _", "_. ._", ". ._. .", ". ._ _", "._._"},
    {"А", "Б", "В", "Г", "Д", "Е Ё", "Ж", "З", "И", "Й", "К", "Л", "М", "Н", "О", "П",
     "Р", "С", "Т", "У", "Ф", "Х",   "Ц", "Ч", "Ш", "Щ", "Ъ", "Ы", "Ь", "Э", "Ю", "Я"},
}};

inline constexpr std::string_view LessonWord = "УСПЕХОВ";

// Row 1 (codes) or 2 (letters), column 1 to 32; throws std::out_of_range outside the table.
std::string_view MorseText(int row, int column);

// The column (1 to 32) of the entry that holds the one-letter text `letter`, so "Е" and "Ё"
// both give 6. Anything that is not exactly one letter of the table gives std::nullopt.
std::optional<int> FindCode(std::string_view letter);

// UTF-8 counting by letters (code points). A byte that does not begin a complete, valid
// UTF-8 sequence counts as one letter of its own: that single byte.
int LetterCount(std::string_view text);

// The k-th letter of `text` (k from 1), empty when k is outside 1 to LetterCount(text).
std::string_view LetterAt(std::string_view text, int k);

} // namespace morse
