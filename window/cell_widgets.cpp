/*
 * Turns mouse and keyboard input on the board's cells into clicks and single capital letters. Text
 * entering an answer box passes through its validator, which rewrites it, and the resulting change
 * signal refreshes the accessible description. Focus events select the text and drop the spoken
 * note, while a thin adapter exposes the same box to the answer rules in UTF-8.
 */
#include "cell_widgets.h"

#include <QMouseEvent>

#include "board_plan.h"

StaticTextCell::StaticTextCell(QWidget* parent) : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void StaticTextCell::mousePressEvent(QMouseEvent* event)
{
    // The latest press decides: a right press while the left button is held clears the flag, so
    // the left release is then no click.
    leftPressed = event->button() == Qt::LeftButton;
    event->accept();
}

void StaticTextCell::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the cell cancels the click.
    const bool click = event->button() == Qt::LeftButton && leftPressed &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        leftPressed = false;
    event->accept();
    if (click)
        emit clicked();
}

void StaticTextCell::mouseDoubleClickEvent(QMouseEvent* event)
{
    // QLabel would treat this as another press, and its release as a second click.
    leftPressed = false;
    event->accept();
}

QString OneCapitalLetter(const QString& text)
{
    // Upper-casing can lengthen or decompose text, hence the second composition before the cut:
    // "ß" becomes "SS" and yields "S".
    const QString capitals = text.normalized(QString::NormalizationForm_C)
                                 .toUpper()
                                 .normalized(QString::NormalizationForm_C);
    for (qsizetype i = 0; i < capitals.size(); ++i) {
        const QChar unit = capitals[i];
        if (unit.isHighSurrogate() && i + 1 < capitals.size() && capitals[i + 1].isLowSurrogate())
            return capitals.mid(i, 2);
        if (!unit.isSurrogate())
            return QString(unit);
        // An unpaired surrogate is no character: skip it.
    }
    return {};
}

QValidator::State OneLetterValidator::validate(QString& input, int& position) const
{
    const QString letter = OneCapitalLetter(input);
    if (letter != input) {
        input = letter;
        position = static_cast<int>(letter.size());
    }
    // Rewriting replaces refusal: "уе" becomes "У" with the cursor at 1, and empty input stays
    // valid.
    return Acceptable;
}

AnswerEdit::AnswerEdit(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new OneLetterValidator(this));
    setAlignment(Qt::AlignCenter);
    connect(this, &QLineEdit::textChanged, this, &AnswerEdit::describe);
    // No change signal has fired for the initial empty text.
    describe();
}

void AnswerEdit::setSpokenNote(const QString& note)
{
    spokenNote = note;
    describe();
}

void AnswerEdit::describe()
{
    const std::string content = morse::AnswerContentSpeech(text().toStdString());
    QString description = QString::fromUtf8(content.data(), static_cast<qsizetype>(content.size()));
    if (!spokenNote.isEmpty())
        description = spokenNote + QStringLiteral(". ") + description;
    if (description != accessibleDescription())
        setAccessibleDescription(description);
}

void AnswerEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!spokenNote.isEmpty())
        setSpokenNote({});
}

void AnswerEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
    // The press that brought the focus is handled after this and would drop the selection.
    selectOnPress = event->reason() == Qt::MouseFocusReason;
}

void AnswerEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    // The base handler has just placed the cursor, so select again, once; later presses position
    // it normally.
    if (selectOnPress) {
        selectOnPress = false;
        selectAll();
    }
}

bool AnswerEditCell::isFocused() const
{
    return edit->hasFocus();
}

std::string AnswerEditCell::text() const
{
    return edit->text().toStdString();
}

void AnswerEditCell::setText(std::string_view text)
{
    // The view need not be null-terminated, so its length is passed.
    edit->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void AnswerEditCell::giveFocus()
{
    // A non-mouse reason keeps selectOnPress false.
    edit->setFocus(Qt::OtherFocusReason);
}
