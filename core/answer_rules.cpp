/*
 * Enters a clicked letter into the answer row and judges the row against the word, reaching the
 * cells only through the AnswerCell interface. Both operations treat the focus as the current
 * position: filling moves it on, and a failed check puts it on the first wrong cell.
 */
#include "answer_rules.h"

namespace morse
{

std::string WrongLetterMessage(int position)
{
    return "Ошибка в " + std::to_string(position) + " букве!";
}

void FillFocusedCell(AnswerCells cells, std::string_view letter)
{
    if (cells.empty())
        return;
    std::size_t position = 0;
    while (position + 1 < cells.size() && !cells[position]->isFocused())
        ++position;
    // The search stops at the last cell without testing it, so this also catches a row where no
    // cell has the focus.
    if (!cells[position]->isFocused())
        return;
    cells[position]->setText(letter);
    if (position + 1 < cells.size())
        cells[position + 1]->giveFocus();
}

std::optional<CheckOutcome> CheckAnswers(AnswerCells cells,
                                         const std::function<void(std::string_view)>& showMessage,
                                         std::string_view word)
{
    if (cells.empty())
        return std::nullopt;
    CheckOutcome outcome;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int position = static_cast<int>(i) + 1;
        if (cells[i]->text() != LetterAt(word, position)) {
            outcome.wrongPosition = position;
            break;
        }
    }
    outcome.message = outcome.allRight() ? std::string(AllRightMessage)
                                         : WrongLetterMessage(outcome.wrongPosition);
    // Calling an empty std::function would throw, so a caller may pass none.
    if (showMessage)
        showMessage(outcome.message);
    if (!outcome.allRight())
        cells[static_cast<std::size_t>(outcome.wrongPosition - 1)]->giveFocus();
    return outcome;
}

} // namespace morse
