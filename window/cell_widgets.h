#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QValidator>

#include "answer_rules.h"

// The widgets of the board's cells.

// A bordered, white, centred text cell. It never takes the keyboard focus, so a click on it
// leaves the focus in the answer cell that has it. It emits clicked() when the left button is
// pressed and released on it; the second press of a double click is no click.
class StaticTextCell : public QLabel
{
    Q_OBJECT
public:
    explicit StaticTextCell(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool leftPressed = false;
};

// What an answer cell keeps of any text: composed to NFC, in capitals, and cut to its first
// code point, never half of a surrogate pair; so "ё" becomes "Ё" and "Е" + U+0308 stays "Ё".
QString OneCapitalLetter(const QString& text);

// Applies OneCapitalLetter to whatever reaches an answer cell: typed keys, input methods,
// pastes, drops and text set by the program.
class OneLetterValidator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

class AnswerEdit;

// Lets the answer rules read, set and focus an AnswerEdit.
class AnswerEditCell : public morse::AnswerCell
{
public:
    explicit AnswerEditCell(AnswerEdit* edit) : edit(edit) {}
    bool isFocused() const override;
    std::string text() const override;
    void setText(std::string_view text) override;
    void giveFocus() override;

private:
    AnswerEdit* edit;
};

// A one-letter answer box. Its whole text is selected whenever it receives the focus, however
// it came, so a typed letter replaces the one that was there.
//
// Its accessible description always says what it holds ("пусто", "вписано: У"): Qt 6.4's line
// edit does not always hand its text to a screen reader with the focus. A spoken note (what
// has just happened to the answer row) goes before that until the focus leaves the cell.
class AnswerEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit AnswerEdit(QWidget* parent = nullptr);

    // This cell as the answer rules see it.
    AnswerEditCell& rulesCell() { return cell; }

    void setSpokenNote(const QString& note);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void describe();

    QString spokenNote;
    bool selectOnPress = false;
    AnswerEditCell cell{this};
};
