#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "morse_alphabet.h"

// How a clicked letter is entered into the answer row and how the row is judged.

namespace morse
{

// What the rules need of one answer cell; the window adapts its edit boxes to it.
class AnswerCell
{
public:
    virtual ~AnswerCell() = default;
    virtual bool isFocused() const = 0;
    virtual std::string text() const = 0;
    virtual void setText(std::string_view text) = 0;
    virtual void giveFocus() = 0;
};

// The answer cells in creation order: element 0 is answer cell 1.
using AnswerCells = std::span<AnswerCell* const>;

inline constexpr std::string_view AllRightMessage = "Молодец! Всё верно!";

// "Ошибка в 4 букве!" for position 4.
std::string WrongLetterMessage(int position);

struct CheckOutcome {
    // 0 when every cell is right, else the first wrong position (from 1).
    int wrongPosition = 0;
    std::string message;

    bool allRight() const { return wrongPosition == 0; }
};

// Puts `letter` into the focused answer cell and moves the focus one cell on, or keeps it in
// the last cell. With no focused cell nothing changes.
void FillFocusedCell(AnswerCells cells, std::string_view letter);

// Compares each cell with the word's letter at its position, byte for byte, up to the first
// difference; calls `showMessage` with the result and, once it returns, gives the focus to
// the first wrong cell. With no cells nothing is shown and std::nullopt comes back.
std::optional<CheckOutcome> CheckAnswers(AnswerCells cells,
                                         const std::function<void(std::string_view)>& showMessage,
                                         std::string_view word = LessonWord);

} // namespace morse
