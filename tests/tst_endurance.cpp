/*
 * Sends a shown TForm1 a long run of pseudo-random mouse, keyboard and clipboard events and stops
 * at the first one that leaves the window in a bad state. One generator, seeded once, decides the
 * kind of event, its target, its text and how a message box is dismissed. The order of draws is
 * therefore part of what a seed means: a draw added, removed or moved changes the run that a known
 * seed gives. The state check draws nothing, so it can grow without disturbing old seeds.
 */
#include <QClipboard>
#include <QGroupBox>
#include <QPushButton>

#include <random>

#include "window_fixture.h"

using namespace fixture;

// A seeded storm of random input on the real window: clicks, double clicks, drags between
// cells, typed text from awkward corners of Unicode, editing keys, pastes, Tab, Enter and
// checks. After every event the answer row and the focus must still be sound. A failure
// names its seed; MORSE_ENDURANCE_SEED=N repeats that run exactly.
class TestEndurance : public QObject
{
    Q_OBJECT
private slots:
    void randomInput();
};

namespace
{

// Texts whose counts of UTF-16 units, code points and capitals disagree: "ß" becomes the two
// letters "SS" in upper case, and "е" with U+0308 composes to one "ё". 0xD83D and 0xDE00 are the
// two halves of 😀, each given alone. A text is picked by its index, so a new entry changes what
// old seeds do.
const QStringList awkwardTexts = {"а",
                                  "я",
                                  "ё",
                                  "Ё",
                                  "й",
                                  "щ",
                                  "ъ",
                                  "q",
                                  "Z",
                                  "7",
                                  " ",
                                  "ß",
                                  "ﬀ",
                                  "ǆ",
                                  "ŉ",
                                  "і",
                                  QStringLiteral("е\u0308"),
                                  QStringLiteral("\u0308"),
                                  QStringLiteral("и\u0306"),
                                  QStringLiteral("\u0301"),
                                  "😀",
                                  "𝔸",
                                  "👩‍🏫",
                                  QStringLiteral("\U0001F1F7\U0001F1FA"),
                                  QString(QChar(0xD83D)),
                                  QString(QChar(0xDE00)),
                                  "\t",
                                  "\n",
                                  "привет",
                                  "Е Ё",
                                  "ab",
                                  QStringLiteral("\u200B"),
                                  QStringLiteral("\u202E"),
                                  "ｱ",
                                  "Ω",
                                  "ω"};

// Ctrl+V and Shift+Insert paste whatever the clipboard holds at that moment, left there by an
// earlier paste event or a cut.
const QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> editingKeys = {
    {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier},
    {Qt::Key_Left, Qt::NoModifier},      {Qt::Key_Right, Qt::NoModifier},
    {Qt::Key_Home, Qt::NoModifier},      {Qt::Key_End, Qt::NoModifier},
    {Qt::Key_A, Qt::ControlModifier},    {Qt::Key_Z, Qt::ControlModifier},
    {Qt::Key_Y, Qt::ControlModifier},    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
    {Qt::Key_X, Qt::ControlModifier},    {Qt::Key_V, Qt::ControlModifier},
    {Qt::Key_Insert, Qt::ShiftModifier}, {Qt::Key_Escape, Qt::NoModifier},
    {Qt::Key_Space, Qt::NoModifier},     {Qt::Key_Up, Qt::NoModifier},
};

// What is wrong with the window now, or an empty text.
QString unsoundness(const TForm1& form)
{
    // Gives the first broken rule found, so one text describes one problem even when several rules
    // are broken.
    if (!form.isVisible())
        return "the window is gone";
    if (form.StaticText1->isVisible() || form.Edit1->isVisible())
        return "a hidden sample is visible";
    // Answer cells are numbered from 1, and Tag is the number of the last.
    for (int k = 1; k <= form.Tag; ++k) {
        const QString text = answer(form, k)->text();
        // Counted in code points, since 😀 is one character to the student but two units in
        // text.size().
        const auto points = text.toUcs4();
        if (points.size() > 1)
            return QStringLiteral("cell %1 holds %2 code points").arg(k).arg(points.size());
        if (text != text.normalized(QString::NormalizationForm_C))
            return QStringLiteral("cell %1 is not in NFC").arg(k);
        // A character without a capital form passes, as toUpper() returns it unchanged: "7" stays
        // "7".
        if (text != text.toUpper())
            return QStringLiteral("cell %1 holds a small letter").arg(k);
        // At most one code point is left here, so a surrogate in a text of two units belongs to a
        // whole pair, and one in a text of one unit stands alone.
        for (QChar unit : text)
            if (unit.isSurrogate() && text.size() != 2)
                return QStringLiteral("cell %1 holds half a surrogate pair").arg(k);
    }
    // No focus at all is accepted. Otherwise it has to be on one of the two buttons or an answer
    // cell, and a letter or message cell that took it is reported by class and object name.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != form.Button2 && focus != form.Button3 &&
        !std::count(form.AnswerCells.begin(), form.AnswerCells.end(), focus))
        return "the focus is on " + QString::fromLatin1(focus->metaObject()->className()) + " " +
               focus->objectName();
    return {};
}

} // namespace

void TestEndurance::randomInput()
{
    // A seed from the environment may use the full 64 bits. Text that is not a number reads as 0,
    // which is a valid seed too.
    const quint64 seed = qEnvironmentVariableIsSet("MORSE_ENDURANCE_SEED")
                             ? qEnvironmentVariable("MORSE_ENDURANCE_SEED").toULongLong()
                             : std::random_device{}();
    const int events = qEnvironmentVariableIsSet("MORSE_ENDURANCE_EVENTS")
                           ? qEnvironmentVariableIntValue("MORSE_ENDURANCE_EVENTS")
                           : 20000;
    // Printed before the first event, so that the seed is in the log even if the program crashes
    // on the way.
    qInfo("seed %llu, %d events", static_cast<unsigned long long>(seed), events);
    std::mt19937_64 random(seed);
    // Gives 0 to n - 1; n must be above zero. The standard fixes the output of mt19937_64 but not
    // the algorithm of its distributions, so a plain remainder keeps a seed's run the same across
    // standard libraries.
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<quint64>(n)); };

    TForm1 form;
    QVERIFY(showAndActivate(form));
    // The hidden sample is left out because it has no place in the window to click. The order of
    // findChildren() decides which cell a drawn number means.
    QList<StaticTextCell*> cells;
    for (StaticTextCell* cell : form.findChildren<StaticTextCell*>())
        if (cell != form.StaticText1)
            cells << cell;
    const auto anyCell = [&]() -> QWidget* { return cells[below(int(cells.size()))]; };
    const auto anyAnswer = [&]() -> QWidget* { return answer(form, 1 + below(form.Tag)); };
    // One text in four is two entries joined, which can put a combining mark after a letter or
    // bring the two surrogate halves together.
    const auto anyText = [&] {
        QString text = awkwardTexts[below(int(awkwardTexts.size()))];
        if (below(4) == 0)
            text += awkwardTexts[below(int(awkwardTexts.size()))];
        return text;
    };

    // The handler draws from the same generator as the loop, so the way a box is dismissed is
    // repeated with the seed as well.
    int boxes = 0;
    MessageBoxWatcher watcher([&](QMessageBox* box) {
        ++boxes;
        switch (below(3)) {
        case 0:
            MessageBoxWatcher::pressReturn(box);
            break;
        case 1:
            MessageBoxWatcher::pressEscape(box);
            break;
        default:
            MessageBoxWatcher::closeBox(box);
        }
    });

    // Describes the latest event for the failure message and has no effect on the run.
    QString last;
    for (int event = 0; event < events; ++event) {
        // Without a focused widget the keys go to the form, so that there is still a receiver.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
        // The bounds below are running totals out of 100: a roll of 25 to 29 is a double click, 5
        // events in 100, and 97 to 99 is a check, 3 in 100.
        const int roll = below(100);
        if (roll < 25) {
            last = "click";
            clickThroughWindow(form, anyCell());
        } else if (roll < 30) {
            last = "double click";
            QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {},
                               centreInWindow(form, anyCell()));
        } else if (roll < 34) {
            last = "press on one cell, release on another";
            // Both cells are drawn independently and may turn out the same, which makes this an
            // ordinary click.
            QTest::mousePress(form.windowHandle(), Qt::LeftButton, {},
                              centreInWindow(form, anyCell()));
            QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {},
                                centreInWindow(form, anyCell()));
        } else if (roll < 36) {
            last = "right click";
            QTest::mouseClick(form.windowHandle(), Qt::RightButton, {},
                              centreInWindow(form, below(2) ? anyCell() : anyAnswer()));
            // A context menu may open on an answer cell: close it as a student would.
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        } else if (roll < 46) {
            last = "click into an answer cell";
            clickThroughWindow(form, anyAnswer());
        } else if (roll < 66) {
            const QString text = anyText();
            last = "type " + text.toHtmlEscaped();
            typeText(focus, text);
        } else if (roll < 76) {
            const auto& [key, modifiers] = editingKeys[below(int(editingKeys.size()))];
            last = QStringLiteral("key %1").arg(QKeySequence(key | modifiers).toString());
            // Space presses the exit button, which would end the run.
            if (focus != form.Button2 || key != Qt::Key_Space)
                QTest::keyClick(focus, key, modifiers);
        } else if (roll < 84) {
            const QString text = anyText();
            last = "paste " + text.toHtmlEscaped();
            // The text stays on the clipboard after this event, where a later Ctrl+V finds it.
            QApplication::clipboard()->setText(text);
            QTest::keySequence(focus, QKeySequence::Paste);
        } else if (roll < 94) {
            last = "tab";
            if (below(2))
                QTest::keyClick(focus, Qt::Key_Tab);
            else
                QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (roll < 97) {
            // Enter on the exit button would end the run; that path is tested on its own.
            last = "enter";
            if (focus != form.Button2)
                QTest::keyClick(focus, below(2) ? Qt::Key_Return : Qt::Key_Enter);
        } else {
            last = "check";
            clickThroughWindow(form, form.Button3);
        }
        // Checked after each event, so the event number in the failure is that of the event which
        // did the damage.
        const QString problem = unsoundness(form);
        if (!problem.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1, event %2 (%3): %4")
                                 .arg(seed)
                                 .arg(event)
                                 .arg(last, problem)));
    }
    qInfo("%d message boxes dismissed", boxes);
    // A run without a single box would have left the checking path untried. The number of events
    // has to be large enough for a check to come up.
    QVERIFY(boxes > 0);
}

QTEST_MAIN(TestEndurance)
#include "tst_endurance.moc"
