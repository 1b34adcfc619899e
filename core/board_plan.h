#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The plan of every cell the lesson window creates at start-up: the reference table, the
// encoded word and the answer row, as plain values in creation order.

namespace morse
{

enum class CellKind { Code, Letter, Message, Answer };

// The container a cell's position is measured in: the whole window, the encoded-word box or
// the answer box.
enum class Area { Table, Message, Answer };

inline constexpr int CellWidth = 57;
inline constexpr int CellHeight = 27;

// The answer box is 676 px wide and cells step by 60 px from x = 4, so eleven cells fit in it.
inline constexpr int AnswerCapacity = 11;

// What a screen reader says of a cell, in Russian.
struct CellSpeech {
    std::string name;
    std::string description;

    bool operator==(const CellSpeech&) const = default;
};

// A bordered static text cell: a code or letter of the reference table, or a code of the word.
struct TextCellSpec {
    CellKind kind;
    std::string name;
    std::string caption;
    Area area;
    int left;
    int top;
    bool clickableTest;
    CellSpeech speech;

    bool operator==(const TextCellSpec&) const = default;
};

// A one-letter answer box; its name, area and top come from the cell factory.
struct AnswerCellSpec {
    int left;

    bool operator==(const AnswerCellSpec&) const = default;
};

using CellSpec = std::variant<TextCellSpec, AnswerCellSpec>;

struct BoardPlan {
    std::vector<CellSpec> cells;
    int answerCount = 0;
};

// Raised when a word cannot be laid out; nothing of the plan is made then.
class BoardError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A code read out in words: "._ _" is "точка, тире, тире".
std::string SpokenCode(std::string_view code);

// The spoken name of answer cell `position` of `count`: "ответ, буква 3 из 7".
std::string AnswerName(int position, int count);

// What a screen reader says an answer cell holds: "пусто", or "вписано: У".
std::string AnswerContentSpeech(std::string_view text);

// What is said when a click on the table has put `letter` into answer cell `position`:
// "в клетку 3 вписано: У".
std::string FilledSpeech(int position, std::string_view letter);

// Whether a cell reacts to clicks: the test is on and the caption's first letter is neither
// "_" nor ".", so letter cells do and code cells do not.
bool IsClickable(std::string_view caption, bool clickableTest);

// The encoded word and the answer row: for each letter its code cell, then its answer cell.
// Throws BoardError for a word with more letters than AnswerCapacity or a letter that the
// alphabet does not hold.
std::vector<CellSpec> BuildMessage(std::string_view word);

// The whole board: the 64 reference cells column by column, then BuildMessage(word).
BoardPlan BuildBoard(std::string_view word);

} // namespace morse
