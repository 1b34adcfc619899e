// libFuzzer target for the lesson core: arbitrary bytes go to the UTF-8 helpers, to the board
// build as a word, and to the answer rules as the texts of a row of answer cells. Each finding
// of a sanitizer, and each broken property below, stops the run.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "answer_rules.h"
#include "board_plan.h"
#include "morse_alphabet.h"

namespace
{

// Traps instead of using assert, so the checks still work in a build that defines NDEBUG.
void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// A cell without a widget. The cells of a row share one focus number by reference, so giving focus
// to one takes it from the others. The constructor stores its text uncut, while setText keeps the
// first letter, so a row can start with long or invalid texts.
class FuzzCell : public morse::AnswerCell
{
public:
    FuzzCell(std::string text, int& focused, int position)
        : value(std::move(text)), focused(focused), position(position)
    {
    }
    bool isFocused() const override { return focused == position; }
    std::string text() const override { return value; }
    void setText(std::string_view text) override { value = std::string(morse::LetterAt(text, 1)); }
    void giveFocus() override { focused = position; }

    std::string value;
    int& focused;
    int position;
};

void utf8Helpers(std::string_view bytes)
{
    const int count = morse::LetterCount(bytes);
    // A letter takes at least one byte, so the count cannot exceed the size.
    require(count >= 0 && static_cast<std::size_t>(count) <= bytes.size());
    std::string joined;
    for (int k = 1; k <= count; ++k) {
        const std::string_view letter = morse::LetterAt(bytes, k);
        require(!letter.empty() && letter.size() <= 4);
        // A letter cut out of its surroundings must still count as one, even when it is a single
        // broken byte.
        require(morse::LetterCount(letter) == 1);
        joined += letter;
    }
    // Joining the letters must give back the input, which shows that no byte is skipped or used
    // twice.
    require(joined == bytes);
    require(morse::LetterAt(bytes, count + 1).empty());
    require(morse::LetterAt(bytes, 0).empty());

    const std::optional<int> column = morse::FindCode(bytes);
    if (column) {
        require(*column >= 1 && *column <= morse::MorseColumnCount);
        require(morse::MorseText(morse::LetterRow, *column).find(bytes) != std::string_view::npos);
    }
}

void boardBuild(std::string_view word)
{
    try {
        const morse::BoardPlan plan = morse::BuildBoard(word);
        const int letters = morse::LetterCount(word);
        require(plan.answerCount == letters && letters <= morse::AnswerCapacity);
        // Two cells for each table column and two for each letter of the word: 7 letters give 64 +
        // 14 = 78.
        require(plan.cells.size() ==
                static_cast<std::size_t>(2 * morse::MorseColumnCount + 2 * letters));
    } catch (const morse::BoardError&) {
        const int letters = morse::LetterCount(word);
        bool unknown = false;
        for (int k = 1; k <= letters; ++k)
            unknown = unknown || !morse::FindCode(morse::LetterAt(word, k));
        // A refusal needs a reason: too many letters, or one that FindCode does not know. Another
        // type of exception is not caught and ends the run.
        require(letters > morse::AnswerCapacity || unknown);
    }
}

// The first byte chooses the focused cell and the clicked letter; the rest, split at newlines,
// gives the texts of up to eleven cells.
void answerRules(std::string_view bytes)
{
    if (bytes.empty())
        return;
    const auto control = static_cast<unsigned char>(bytes.front());
    bytes.remove_prefix(1);
    std::vector<std::string> texts;
    // Makes at least one cell, since the text before the first newline counts even when empty.
    // Bytes left over once the row is full are ignored.
    while (texts.size() < morse::AnswerCapacity) {
        const std::size_t end = bytes.find('\n');
        texts.emplace_back(bytes.substr(0, end));
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    // With 3 cells and a control byte of 7, 7 % 4 = 3 focuses the third cell.
    int focused = control % (static_cast<int>(texts.size()) + 1); // 0: no cell has it
    std::vector<FuzzCell> cells;
    cells.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        cells.emplace_back(texts[i], focused, static_cast<int>(i) + 1);
    std::vector<morse::AnswerCell*> pointers;
    // Addresses are taken once the vector is complete, because growth could move the cells.
    for (FuzzCell& cell : cells)
        pointers.push_back(&cell);

    // Saved first, because the fill changes the shared focus number.
    const int before = focused;
    const std::string letter(
        morse::MorseText(morse::LetterRow, 1 + control % morse::MorseColumnCount));
    morse::FillFocusedCell(pointers, letter);
    if (before > 0) {
        require(cells[static_cast<std::size_t>(before - 1)].value == morse::LetterAt(letter, 1));
        // Focus moves one cell on but stays on the last: in a row of 3, 2 becomes 3 and 3 stays 3.
        require(focused == std::min(before + 1, static_cast<int>(cells.size())));
    } else {
        require(focused == 0);
    }

    int shown = 0;
    const auto outcome = morse::CheckAnswers(pointers, [&](std::string_view) { ++shown; });
    require(outcome && shown == 1);
    require(outcome->wrongPosition >= 0 &&
            outcome->wrongPosition <= static_cast<int>(cells.size()));
    for (int k = 1; k <= static_cast<int>(cells.size()); ++k) {
        // Past the end of the lesson word LetterAt gives an empty text, so cells 8 and up are
        // right when they are empty.
        const bool right =
            cells[static_cast<std::size_t>(k - 1)].value == morse::LetterAt(morse::LessonWord, k);
        if (outcome->allRight() || k < outcome->wrongPosition)
            require(right);
        // Position 0 matches no cell here, as k starts at 1. Cells after the first wrong one may
        // hold anything.
        if (k == outcome->wrongPosition)
            require(!right && focused == k);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    utf8Helpers(bytes);
    boardBuild(bytes);
    answerRules(bytes);
    return 0;
}
