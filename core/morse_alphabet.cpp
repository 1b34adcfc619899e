/*
 * Walks UTF-8 text letter by letter and looks letters up in the Morse table. letterLength decides
 * where a letter ends, and both LetterCount and LetterAt step by it, so their numbering agrees on
 * broken bytes too. FindCode uses both to search the letter row, which it reads through the
 * range-checked MorseText.
 */
#include "morse_alphabet.h"

#include <stdexcept>

namespace morse
{

// Runs at compile time. A row with too few entries would leave empty views at its end and stop the
// build here.
static_assert([] {
    for (const auto& row : MorseTable)
        for (std::string_view text : row)
            if (text.empty() || text.size() > MorseTextMaxBytes)
                return false;
    return true;
}());

std::string_view MorseText(int row, int column)
{
    // Checked before the casts below, where a row or column of 0 would wrap to a huge index.
    if (row < CodeRow || row > LetterRow || column < 1 || column > MorseColumnCount)
        throw std::out_of_range("Morse table has no row " + std::to_string(row) + ", column " +
                                std::to_string(column));
    return MorseTable[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

namespace
{

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Length in bytes of the valid UTF-8 sequence at the start of `text`, or 1 when the first byte
// does not begin one (stray continuation byte, overlong form, surrogate, beyond U+10FFFF or
// cut short by the end of the text).
std::size_t letterLength(std::string_view text)
{
    // The cast matters where char is signed: 0xD0 would otherwise compare as negative. The text
    // must not be empty, since byte 0 is read at once.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char secondMin = 0x80, secondMax = 0xBF;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            secondMin = 0xA0;
        if (lead == 0xED)
            secondMax = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            secondMin = 0x90;
        if (lead == 0xF4)
            secondMax = 0x8F;
    } else {
        return 1;
    }
    // The size test comes first so that byte(1) is not read past the end.
    if (text.size() < length || byte(1) < secondMin || byte(1) > secondMax)
        return 1;
    for (std::size_t i = 2; i < length; ++i)
        if (!isContinuation(byte(i)))
            return 1;
    return length;
}

} // namespace

int LetterCount(std::string_view text)
{
    int count = 0;
    while (!text.empty()) {
        text.remove_prefix(letterLength(text));
        ++count;
    }
    return count;
}

std::string_view LetterAt(std::string_view text, int k)
{
    if (k < 1)
        return {};
    for (int position = 1; !text.empty(); ++position) {
        const std::size_t length = letterLength(text);
        if (position == k)
            return text.substr(0, length);
        text.remove_prefix(length);
    }
    return {};
}

std::optional<int> FindCode(std::string_view letter)
{
    // The space is refused by name because it would otherwise match inside "Е Ё" and give column
    // 6.
    if (LetterCount(letter) != 1 || letter == " ")
        return std::nullopt;
    for (int column = 1; column <= MorseColumnCount; ++column) {
        const std::string_view letters = MorseText(LetterRow, column);
        for (int k = 1, n = LetterCount(letters); k <= n; ++k)
            if (LetterAt(letters, k) == letter)
                return column;
    }
    return std::nullopt;
}

} // namespace morse
