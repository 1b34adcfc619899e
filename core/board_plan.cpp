/*
 * Works out the lesson's cells as plain values, with their places, captions and spoken texts, and
 * creates no widgets. BuildBoard first has BuildMessage check and lay out the word, then fills the
 * reference table and appends the word's cells after it. The speech helpers supply the Russian
 * phrases for the cells.
 */
#include "board_plan.h"

#include "morse_alphabet.h"

#include <algorithm>

namespace morse
{

namespace
{

// Columns start at 20, 80 and so on up to 620, the last start not above TableLastLeft, so a table
// row holds 11 of them. Letters sit 30 px below their codes, which leaves 3 px between cells 27 px
// high.
constexpr int TableLeft = 20;
constexpr int TableTop = 264;
constexpr int TableStep = 60;
constexpr int TableLastLeft = 625;
constexpr int LetterBelowCode = 30;
constexpr int RowLeft = 4;
constexpr int RowTop = 6;
constexpr int RowStep = 60;

// The length is checked first, then each letter, so an overlong word is reported as such even if
// it also holds unknown letters.
void checkWord(std::string_view word)
{
    const int letters = LetterCount(word);
    if (letters > AnswerCapacity)
        throw BoardError("The word has " + std::to_string(letters) + " letters; at most " +
                         std::to_string(AnswerCapacity) + " fit in the answer row.");
    for (int k = 1; k <= letters; ++k) {
        const std::string_view letter = LetterAt(word, k);
        if (!FindCode(letter))
            throw BoardError("Letter " + std::to_string(k) + " of the word, \"" +
                             std::string(letter) + "\", has no Morse code in the alphabet.");
    }
}

// "А", or "Е или Ё" for an entry with two letters.
std::string spokenLetters(std::string_view letters)
{
    std::string spoken;
    for (int k = 1, n = LetterCount(letters); k <= n; ++k) {
        const std::string_view letter = LetterAt(letters, k);
        // A blank between two letters of an entry is no letter: "Е Ё" becomes "Е или Ё".
        if (letter == " ")
            continue;
        if (!spoken.empty())
            spoken += " или ";
        spoken += letter;
    }
    return spoken;
}

CellSpeech referenceSpeech(int row, int column)
{
    const std::string letters = spokenLetters(MorseText(LetterRow, column));
    const std::string code = SpokenCode(MorseText(CodeRow, column));
    // Each cell names its pair, so that a cell heard alone is understood.
    if (row == CodeRow)
        return {code + ", буква " + letters, {}};
    return {"буква " + letters + ", " + code, "щелчок вписывает букву в ответ"};
}

} // namespace

std::string SpokenCode(std::string_view code)
{
    std::string spoken;
    for (char symbol : code) {
        // Blanks between the signs are skipped, so they add neither a word nor a comma.
        if (symbol != '.' && symbol != '_')
            continue;
        if (!spoken.empty())
            spoken += ", ";
        spoken += symbol == '.' ? "точка" : "тире";
    }
    return spoken;
}

std::string AnswerName(int position, int count)
{
    return "ответ, буква " + std::to_string(position) + " из " + std::to_string(count);
}

std::string AnswerContentSpeech(std::string_view text)
{
    return text.empty() ? "пусто" : "вписано: " + std::string(text);
}

std::string FilledSpeech(int position, std::string_view letter)
{
    return "в клетку " + std::to_string(position) + " " + AnswerContentSpeech(letter);
}

bool IsClickable(std::string_view caption, bool clickableTest)
{
    // An empty caption has no first letter to test and counts as not clickable.
    if (!clickableTest || caption.empty())
        return false;
    const std::string_view first = LetterAt(caption, 1);
    return first != "_" && first != ".";
}

std::vector<CellSpec> BuildMessage(std::string_view word)
{
    checkWord(word);
    std::vector<CellSpec> cells;
    int x = RowLeft;
    for (int k = 1, n = LetterCount(word); k <= n; ++k) {
        // FindCode's result can be dereferenced without a test because checkWord has already
        // thrown for any letter lacking a code.
        const std::string_view code = MorseText(CodeRow, *FindCode(LetterAt(word, k)));
        const std::string place = "буква " + std::to_string(k) + " из " + std::to_string(n);
        cells.push_back(TextCellSpec{
            CellKind::Message, "uspeh" + std::to_string(k), std::string(code), Area::Message, x,
            RowTop, false, CellSpeech{place + ": " + SpokenCode(code), "закодированная " + place}});
        // The answer cell takes the same x as its code, so each answer stands straight below the
        // code it belongs to.
        cells.emplace_back(std::in_place_type<AnswerCellSpec>, AnswerCellSpec{x});
        x += RowStep;
    }
    return cells;
}

BoardPlan BuildBoard(std::string_view word)
{
    // Done before the table, so that a word that does not fit throws before any of the plan is
    // built.
    std::vector<CellSpec> message = BuildMessage(word);

    BoardPlan plan;
    int x = TableLeft;
    int y = TableTop;
    for (int j = 1; j <= MorseColumnCount; ++j) {
        for (int i = CodeRow; i <= LetterRow; ++i) {
            plan.cells.push_back(TextCellSpec{i == CodeRow ? CellKind::Code : CellKind::Letter,
                                              "bu" + std::to_string(i) + "_" + std::to_string(j),
                                              std::string(MorseText(i, j)), Area::Table, x,
                                              i == CodeRow ? y : y + LetterBelowCode, true,
                                              referenceSpeech(i, j)});
        }
        x += TableStep;
        // After the column at 620, x becomes 680 and wraps: the next column starts at x 20, with
        // its code at y 324 instead of 264.
        if (x > TableLastLeft) {
            x = TableLeft;
            y += TableStep;
        }
    }
    plan.cells.insert(plan.cells.end(), message.begin(), message.end());
    // Counted from the finished cells, so the number cannot differ from the answer cells in the
    // plan.
    plan.answerCount = static_cast<int>(
        std::count_if(plan.cells.begin(), plan.cells.end(), [](const CellSpec& cell) {
            return std::holds_alternative<AnswerCellSpec>(cell);
        }));
    return plan;
}

} // namespace morse
