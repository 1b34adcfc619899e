/*
 * Checks the lesson window from the outside: its layout, fonts, accessibility, focus, typing,
 * clicks, checking of the answer and closing. The tests set a state, send input through the window
 * or a widget, and compare the answer cells' texts, the focus and the message box with what is
 * expected. They share one pointer to the window, which init() fills with a new window and
 * cleanup() deletes around each data row, so no test sees another's answers or focus. The main()
 * at the end prepares the application's name and Qt's translations first, because some tests
 * compare them.
 */
#include <QAccessible>
#include <QClipboard>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyleOptionButton>

#include "answer_rules.h"
#include "board_plan.h"
#include "morse_alphabet.h"
#include "qt_translation.h"
#include "screen_fit.h"
#include "window_fixture.h"

using namespace fixture;

namespace
{

QString fromUtf8(std::string_view text)
{
    // The length is passed along because a string_view need not end in a zero byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList answerTexts(const TForm1& form)
{
    // The list counts from 0 and the cells from 1: texts[0] is the content of cell 1.
    QStringList texts;
    for (int k = 1; k <= form.Tag; ++k)
        texts << answer(form, k)->text();
    return texts;
}

void setAnswers(TForm1& form, const QStringList& texts)
{
    // Fills as many cells as the list has entries, so the list must not be longer than the row of
    // answer cells. An empty entry clears its cell.
    for (int k = 1; k <= int(texts.size()); ++k)
        answer(form, k)->setText(texts[k - 1]);
}

// Position (1 to 7) of the answer cell with the focus, 0 when none has it.
int focusedAnswer(const TForm1& form)
{
    for (int k = 1; k <= form.Tag; ++k)
        if (answer(form, k)->hasFocus())
            return k;
    return 0;
}

void verifySamplesHidden(const TForm1& form)
{
    // A failing QVERIFY returns from this helper alone. The caller goes on, so cleanup() still
    // deletes the window after a failure here.
    QVERIFY(!form.StaticText1->isVisible());
    QVERIFY(!form.Edit1->isVisible());
}

// The family the lesson's fonts are drawn in: Arial, or where it is missing the family that
// stands in for it.
QString arialAsShown()
{
    return QFontInfo(QFont(QStringLiteral("Arial"))).family();
}

// One capital letter for each answer cell, in order. The fourth is Е: the checking test expects Ё
// there to be refused.
const QStringList rightAnswer = {"У", "С", "П", "Е", "Х", "О", "В"};

} // namespace

// QTest runs each private slot as a test, apart from init(), cleanup() and the slots ending in
// _data, which supply the rows for the test of the same name.
class TestLessonWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowFrame();
    void fixedControls_data();
    void fixedControls();
    void boardCells();
    void noTextIsClipped();
    void accessibleTexts_data();
    void accessibleTexts();
    void accessibleTree();
    void fillFromTableIsSpoken_data();
    void fillFromTableIsSpoken();
    void displayScale();
    void fittedOnScreen_data();
    void fittedOnScreen();
    void qtTextsAreRussian();

    void clicksOnLetters_data();
    void clicksOnLetters();
    void everyLetterCellEntersItsLetter();
    void codeAndMessageCellsDoNothing();
    void doubleClickEntersOnce();
    void pressAndReleaseOnDifferentCells();
    void clickLeavesFocusAlone();

    void typing_data();
    void typing();
    void textReachingTheCell_data();
    void textReachingTheCell();
    void selectAllOnFocus_data();
    void selectAllOnFocus();

    void firstFocusAndTabChain();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void escapeDoesNothing();

    void check_data();
    void check();
    void clickAfterWrongCheckFillsWrongCell();
    void typicalExercise();

    void exitButtonCloses();
    void closeEventCloses();

private:
    // Owned by the test object from init() to cleanup() and null in between. A test may close the
    // window but must not delete it.
    TForm1* form = nullptr;
};

void TestLessonWindow::init()
{
    form = new TForm1;
    QVERIFY(showAndActivate(*form));
}

void TestLessonWindow::cleanup()
{
    // Looked at here rather than in a test of its own, so that the samples are proved hidden after
    // whatever the test has just done.
    verifySamplesHidden(*form);
    delete form;
    form = nullptr;
}

void TestLessonWindow::windowFrame()
{
    // The title, the size and the place on the screen are compared as exact values, so a
    // deliberate change of layout has to be made here too.
    QCOMPARE(form->windowTitle(), QStringLiteral("Азбука Морзе"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Азбука Морзе"));
    QCOMPARE(form->size(), QSize(700, 500));
    // Equal minimum and maximum sizes are what fix the window: the later request for 900 x 700 is
    // cut back to 700 x 500.
    QCOMPARE(form->minimumSize(), QSize(700, 500));
    QCOMPARE(form->maximumSize(), QSize(700, 500));
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    // For a window, pos() is the corner of the frame, with the title bar, and not of the client
    // area.
    QCOMPARE(form->pos(), QPoint(260, 162));
    QCOMPARE(QFontInfo(form->font()).family(), arialAsShown());
    QCOMPARE(form->font().pixelSize(), 15);
    // A drag on the border asks for a new size; the window keeps its own.
    form->resize(900, 700);
    QCOMPARE(form->size(), QSize(700, 500));
}

void TestLessonWindow::fixedControls_data()
{
    // The geometry is relative to the parent named in the row. An invalid QColor() means that the
    // row makes no demand on the text colour.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("textColour");

    const QColor black(0, 0, 0);
    const QColor blue(0, 0, 255);
    QTest::newRow("Panel1") << "Panel1"
                            << "Form1" << QRect(0, 0, 700, 500) << QString() << 15 << false
                            << QColor();
    QTest::newRow("Button2") << "Button2"
                             << "Panel1" << QRect(607, 456, 83, 28) << "Выход" << 15 << false
                             << QColor();
    QTest::newRow("Button3") << "Button3"
                             << "Panel1" << QRect(319, 456, 83, 28) << "Проверить" << 15 << false
                             << QColor();
    QTest::newRow("Label1") << "Label1"
                            << "Panel1" << QRect(10, 16, 220, 22) << "Тема урока: В мире кодов"
                            << 18 << false << blue;
    // The text here is only the beginning of the label: the test compares Label3 with
    // startsWith().
    QTest::newRow("Label3") << "Label3"
                            << "Panel1" << QRect(10, 48, 436, 17) << "Автор: учитель информатики"
                            << 14 << false << QColor();
    QTest::newRow("Label4") << "Label4"
                            << "Panel1" << QRect(10, 80, 618, 25)
                            << "Задание: декодируйте сообщение, записанное азбукой Морзе" << 20
                            << true << QColor();
    QTest::newRow("GroupBox1") << "GroupBox1"
                               << "Panel1" << QRect(10, 115, 680, 60) << "Закодированное сообщение"
                               << 15 << false << QColor();
    QTest::newRow("GroupBox2") << "GroupBox2"
                               << "Panel1" << QRect(10, 176, 680, 60) << "Декодированное сообщение"
                               << 15 << false << QColor();
    QTest::newRow("Label2") << "Label2"
                            << "Panel1" << QRect(304, 240, 94, 18) << "Азбука Морзе" << 15 << false
                            << blue;
}

void TestLessonWindow::fixedControls()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(QColor, textColour);

    // Found by object name, so the names are part of what the test fixes: a renamed control fails
    // here.
    auto* widget = form->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    QVERIFY(widget->isVisible());
    // Labels may be widened to fit their text on systems whose fonts run wide, never narrowed.
    if (qobject_cast<QLabel*>(widget)) {
        QCOMPARE(widget->y(), geometry.y());
        QCOMPARE(widget->height(), geometry.height());
        // Example for the centred heading: the design runs from x 304 to 397. Widened by 10 it
        // runs from 299 to 402, 5 more on either side. Widened by 11 the sides grow by 5 and 6,
        // which is why a difference of 1 is allowed.
        QVERIFY(widget->width() >= geometry.width());
        // The table's heading grows about its centre, the other labels to the right.
        if (name == "Label2")
            QVERIFY(qAbs((geometry.left() - widget->x()) -
                         (widget->geometry().right() - geometry.right())) <= 1);
        else
            QCOMPARE(widget->x(), geometry.x());
    } else {
        QCOMPARE(widget->geometry(), geometry);
    }
    // pixelSize() is -1 for a font set in points, so this also proves that the size was given in
    // pixels and does not follow the screen's dots per inch.
    QCOMPARE(widget->font().pixelSize(), pixelSize);
    QCOMPARE(widget->font().bold(), bold);
    // QFontInfo gives the family really used, where QFont would give just the one asked for. Both
    // sides go through it, so the comparison holds where Arial is missing.
    QCOMPARE(QFontInfo(widget->font()).family(), arialAsShown());
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (name == "Label3")
            QVERIFY(label->text().startsWith(text));
        else
            QCOMPARE(label->text(), text);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), text);
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        QCOMPARE(box->title(), text);
        QCOMPARE(box->focusPolicy(), Qt::NoFocus);
        QCOMPARE(box->palette().color(QPalette::Window), QColor(230, 230, 230));
    } else {
        QCOMPARE(widget->palette().color(QPalette::Window), QColor(230, 230, 230));
        // Without this flag a plain child widget does not paint its own palette's background, and
        // the grey compared above would not reach the screen.
        QVERIFY(widget->autoFillBackground());
        QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
    }
    if (textColour.isValid())
        QCOMPARE(widget->palette().color(QPalette::WindowText), textColour);
}

void TestLessonWindow::boardCells()
{
    // The plan is built anew and walked cell by cell against the widgets, so a cell that the plan
    // has and the window lacks is found, and the counts below catch widgets beyond the plan.
    const morse::BoardPlan plan = morse::BuildBoard(morse::LessonWord);
    QCOMPARE(form->Tag, 7);
    // 64 reference cells and 7 message cells, besides the hidden sample; 7 answer cells
    // besides the hidden sample.
    QCOMPARE(form->findChildren<StaticTextCell*>().size(), 64 + 7 + 1);
    QCOMPARE(form->findChildren<AnswerEdit*>().size(), 7 + 1);

    // Answer cells carry no name in this loop's use of the plan: the nth one met must be the
    // widget otvet_uspehov followed by n. The order of the plan therefore matters.
    int answers = 0;
    for (const morse::CellSpec& planned : plan.cells) {
        QWidget* widget = nullptr;
        QWidget* area = nullptr;
        QPoint position;
        // A planned cell is one of two kinds, a text cell or an answer cell; get_if gives null for
        // the latter.
        if (const auto* text = std::get_if<morse::TextCellSpec>(&planned)) {
            auto* cell = form->findChild<StaticTextCell*>(fromUtf8(text->name));
            QVERIFY2(cell, text->name.c_str());
            QCOMPARE(cell->text(), fromUtf8(text->caption));
            QCOMPARE(cell->frameShape(), QFrame::Box);
            QCOMPARE(cell->lineWidth(), 1);
            QVERIFY(cell->alignment() & Qt::AlignHCenter);
            QVERIFY(cell->autoFillBackground());
            QCOMPARE(cell->palette().color(QPalette::Window), QColor(255, 255, 255));
            // Static cells must refuse the focus, since a letter click writes into the answer cell
            // that has it.
            QCOMPARE(cell->focusPolicy(), Qt::NoFocus);
            // Clickable cells show a pointing hand; what clicks do is tested below.
            QCOMPARE(cell->cursor().shape() == Qt::PointingHandCursor,
                     text->kind == morse::CellKind::Letter);
            widget = cell;
            // Table cells sit directly on the panel, while message and answer cells sit inside
            // their group boxes.
            area = text->area == morse::Area::Table     ? form->Panel1
                   : text->area == morse::Area::Message ? form->messageArea()
                                                        : form->answerArea();
            // Planned positions in the two boxes are relative to the inner client area, so
            // AreaOrigin is added to get past the frame and title. Table positions are already
            // those of the panel.
            position = QPoint(text->left, text->top) +
                       (text->area == morse::Area::Table ? QPoint() : TForm1::AreaOrigin);
        } else {
            ++answers;
            AnswerEdit* edit = answer(*form, answers);
            QVERIFY(edit);
            QCOMPARE(edit->objectName(), QStringLiteral("otvet_uspehov%1").arg(answers));
            QVERIFY(edit->text().isEmpty());
            QVERIFY(edit->alignment() & Qt::AlignHCenter);
            QVERIFY(edit->hasFrame());
            widget = edit;
            area = form->answerArea();
            // The plan gives an answer cell's left edge, and the top is fixed at 6 here. With a
            // height of 27 the cell ends at 33, within the 42 of the client area.
            position =
                QPoint(std::get<morse::AnswerCellSpec>(planned).left, 6) + TForm1::AreaOrigin;
        }
        QCOMPARE(widget->parentWidget(), area);
        QCOMPARE(widget->geometry(), QRect(position, QSize(57, 27)));
        QVERIFY(widget->isVisible());
        // The cells' font is set in points, unlike the fixed controls, whose fonts are compared in
        // pixels.
        QCOMPARE(widget->font().pointSize(), 9);
        QVERIFY(widget->font().bold());
        QCOMPARE(QFontInfo(widget->font()).family(), arialAsShown());
        QVERIFY(form->isAncestorOf(widget));
    }
    // Catches a plan with too few answer cells, for which the branch above would simply have run
    // less often.
    QCOMPARE(answers, 7);

    // The cells' 676 x 42 client areas sit inside the group boxes' frames and titles.
    for (QWidget* area : {form->messageArea(), form->answerArea()}) {
        const QRect client(TForm1::AreaOrigin, QSize(676, 42));
        auto* box = qobject_cast<QGroupBox*>(area);
        QVERIFY(box);
        QVERIFY(box->rect().contains(client));
        QStyleOptionGroupBox option;
        // initFrom() fills in only the general widget state. The title and the wanted parts have
        // to be set by hand, as the style works out the label's rectangle from them.
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, box);
        // Direct children only, because geometry() is relative to the immediate parent and could
        // not be compared with the client area for anything deeper.
        for (QWidget* child : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isHidden())
                continue;
            QVERIFY(client.contains(child->geometry()));
            QVERIFY(!title.intersects(child->geometry()));
        }
    }
}

void TestLessonWindow::noTextIsClipped()
{
    // Covers the labels that are on show. Width is measured in two ways, since a glyph's ink may
    // reach beyond the advance used to place the next letter, and both have to fit.
    for (QLabel* label : form->findChildren<QLabel*>()) {
        if (!label->isVisible())
            continue;
        const QFontMetrics metrics(label->font());
        const QRect needed = metrics.boundingRect(label->text());
        const QRect room = label->contentsRect();
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= room.width() &&
                     needed.width() <= room.width() && metrics.height() <= room.height(),
                 qPrintable(label->objectName() + ": " + label->text()));
    }
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // The style decides how much of a button is left for its text inside the border, so the
        // room is asked of the style and not taken from the button's width.
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= room.width(),
                 qPrintable(button->text()));
    }
    for (QGroupBox* box : form->findChildren<QGroupBox*>())
        QVERIFY(box->fontMetrics().horizontalAdvance(box->title()) < box->width());
    // The widest letter in an answer cell.
    AnswerEdit* edit = answer(*form, 1);
    // Leaves 8 pixels for the frame and margins: in a cell 57 wide the letter must be narrower
    // than 49.
    QVERIFY(edit->fontMetrics().horizontalAdvance(QStringLiteral("Щ")) < edit->width() - 8);
}

void TestLessonWindow::accessibleTexts_data()
{
    // The widget column holds an object name; the other two are the texts expected of the
    // accessibility interface before anything has been entered.
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("code cell") << "bu1_20"
                               << "точка, точка, тире, буква У" << QString();
    QTest::newRow("letter cell") << "bu2_6"
                                 << "буква Е или Ё, точка"
                                 << "щелчок вписывает букву в ответ";
    // The third letter of the word is spoken as its code alone. The table's code cell names its
    // letter, but here that would give the answer away.
    QTest::newRow("message cell") << "uspeh3"
                                  << "буква 3 из 7: точка, тире, тире, точка"
                                  << "закодированная буква 3 из 7";
    QTest::newRow("answer cell") << "otvet_uspehov7"
                                 << "ответ, буква 7 из 7"
                                 << "пусто";
    QTest::newRow("answer cell in the middle") << "otvet_uspehov3"
                                               << "ответ, буква 3 из 7"
                                               << "пусто";
    QTest::newRow("button") << "Button3"
                            << "Проверить" << QString();
    QTest::newRow("label") << "Label4"
                           << "Задание: декодируйте сообщение, записанное азбукой Морзе"
                           << QString();
    QTest::newRow("group box") << "GroupBox2"
                               << "Декодированное сообщение" << QString();
    QTest::newRow("window") << "Form1"
                            << "Азбука Морзе" << QString();
}

void TestLessonWindow::accessibleTexts()
{
    QFETCH(QString, widget);
    QFETCH(QString, name);
    QFETCH(QString, description);
    // findChild() searches below the form and does not find the form itself, so the window's own
    // row needs this case.
    auto* target = widget == form->objectName() ? form : form->findChild<QWidget*>(widget);
    QVERIFY(target);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(target);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Description), description);
    // For answer cells the test goes on to change the content. The small ж must be heard as Ж, so
    // the interface reports what the cell keeps and not what was passed in.
    if (auto* edit = qobject_cast<AnswerEdit*>(target)) {
        edit->setText(QStringLiteral("ж"));
        QVERIFY(accessible->textInterface());
        QCOMPARE(
            accessible->textInterface()->text(0, accessible->textInterface()->characterCount()),
            QStringLiteral("Ж"));
        // Said with the focus, whether or not the screen reader reads the text itself.
        QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("вписано: Ж"));
        edit->setFocus();
        QVERIFY(accessible->state().focused);
        // Clearing must bring back the first description, so it has to follow the content and not
        // be set once.
        edit->clear();
        QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("пусто"));
    }
}

// Every widget of the window as a screen reader walks it, from the window down.
static void walkAccessible(QAccessibleInterface* node, QList<QAccessibleInterface*>& seen)
{
    // Parents are added before their children. A failed check returns from this level of the
    // recursion only, so the caller goes on with the nodes gathered so far.
    seen << node;
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        QVERIFY(child);
        // The way down and the way back must agree: a screen reader moves to siblings and parents
        // as well as to children, and would lose its place if they differed.
        QCOMPARE(node->indexOfChild(child), i);
        QCOMPARE(child->parent(), node);
        walkAccessible(child, seen);
    }
}

void TestLessonWindow::accessibleTree()
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form);
    QCOMPARE(window->role(), QAccessible::Window);
    QList<QAccessibleInterface*> seen;
    // The list is complete only after this call; the counts below rest on it.
    walkAccessible(window, seen);

    int answers = 0;
    int statics = 0;
    QStringList titles;
    for (QAccessibleInterface* node : std::as_const(seen)) {
        QVERIFY(!node->state().invisible);
        auto* widget = qobject_cast<QWidget*>(node->object());
        // A node without a widget behind it is a drawn group box title. Its name is kept for
        // comparison below, since there is no widget to look at.
        if (!widget) {
            titles << node->text(QAccessible::Name);
            continue;
        }
        QVERIFY2(widget->isVisible(), qPrintable(widget->objectName()));
        // The comparison gives 0 or 1, which is added to the count.
        answers += qobject_cast<AnswerEdit*>(widget) != nullptr;
        statics += qobject_cast<StaticTextCell*>(widget) != nullptr;
    }
    // The window holds 8 answer widgets and 72 static cells with the samples. The tree must have 7
    // and 71, so the hidden samples are out of a screen reader's reach.
    QCOMPARE(answers, 7);
    QCOMPARE(statics, 64 + 7);
    // The inner parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    QCOMPARE(titles, (QStringList{"Закодированное сообщение", "Декодированное сообщение"}));

    // The cells of the word and of the answer are the group boxes' own children, so that a
    // screen reader hears the box's title as their context; the title comes first, as a label
    // where it is drawn, above the cells.
    for (QGroupBox* box : {form->GroupBox1, form->GroupBox2}) {
        QAccessibleInterface* area = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(area->role(), QAccessible::Grouping);
        QCOMPARE(area->text(QAccessible::Name), box->title());
        // The title and seven cells. The hidden sample in a box must not be counted as a child.
        QCOMPARE(area->childCount(), 1 + 7);
        QAccessibleInterface* title = area->child(0);
        QCOMPARE(title->role(), QAccessible::StaticText);
        // The title has no widget, so its rectangle is calculated and has to be checked: inside
        // the box, and wide enough for the text.
        QVERIFY(area->rect().contains(title->rect()));
        QVERIFY(title->rect().width() >= box->fontMetrics().horizontalAdvance(box->title()));
        for (int i = 1; i <= 7; ++i)
            QVERIFY(title->rect().bottom() < area->child(i)->rect().top());
    }
}

void TestLessonWindow::fillFromTableIsSpoken_data()
{
    // The position is the cell with the focus before the click, the caption names the table cell
    // clicked, and the last column is the letter that should be spoken.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("entered");
    QTest::newRow("Р in cell 3") << 3 << "Р"
                                 << "Р";
    QTest::newRow("Е Ё in cell 4") << 4 << "Е Ё"
                                   << "Е";
    QTest::newRow("Е Ё in the last cell") << 7 << "Е Ё"
                                          << "Е";
}

void TestLessonWindow::fillFromTableIsSpoken()
{
    QFETCH(int, position);
    QFETCH(QString, caption);
    QFETCH(QString, entered);
    // Queried again at each call, so that the text is the current one and not a copy from before
    // the click.
    auto description = [this](int at) {
        return QAccessible::queryAccessibleInterface(answer(*form, at))
            ->text(QAccessible::Description);
    };
    answer(*form, position)->setFocus();
    clickThroughWindow(*form, letterCell(*form, caption));
    // The filled cell describes its own content whether or not the focus has moved on.
    QCOMPARE(description(position), QStringLiteral("вписано: ") + entered);
    if (position == 7) {
        // In the last cell the focus stays, and the cell's own content says what went in.
        QCOMPARE(focusedAnswer(*form), 7);
        return;
    }
    // Because the focus jumps on at once, the news of what was entered is carried by the next
    // cell. With Р clicked in cell 3, cell 4 says that Р went into cell 3 and then that it is
    // itself empty.
    QCOMPARE(focusedAnswer(*form), position + 1);
    QCOMPARE(description(position + 1),
             QStringLiteral("в клетку %1 вписано: %2. пусто").arg(position).arg(entered));
    // The note is said with the focus that follows the click, and then it goes.
    QTest::keyClick(answer(*form, position + 1), Qt::Key_Tab);
    QCOMPARE(description(position + 1), QStringLiteral("пусто"));
}

void TestLessonWindow::displayScale()
{
    // Run with QT_SCALE_FACTOR=2 as well: the layout stays in logical pixels, and the window
    // is drawn at twice as many device pixels, so it keeps its proportions.
    const qreal scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                            ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                            : 1.0;
    // Qt multiplies the screen's own ratio by QT_SCALE_FACTOR, so the comparison expects a screen
    // whose own ratio is 1.
    QCOMPARE(form->devicePixelRatioF(), scale);
    QCOMPARE(form->size(), QSize(700, 500));
    const QPixmap picture = form->grab();
    // With a factor of 2 the picture is 1400 x 1000 device pixels, while size() above still says
    // 700 x 500.
    QCOMPARE(picture.size(), QSize(qRound(700 * scale), qRound(500 * scale)));
    QCOMPARE(picture.devicePixelRatio(), scale);
}

void TestLessonWindow::fittedOnScreen_data()
{
    // Each row has the window's frame, the part of the screen free for windows, and the top-left
    // corner expected after fitting.
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("topLeft");

    // The frame's right edge is at 260 + 702 = 962 and its bottom at 162 + 521 = 683. The next row
    // but one uses exactly these numbers as the screen's size.
    const QRect design(260, 162, 702, 521);
    QTest::newRow("fits: stays") << design << QRect(0, 0, 1280, 1024) << QPoint(260, 162);
    QTest::newRow("fits exactly") << design << QRect(0, 0, 962, 683) << QPoint(260, 162);
    // The bottom at 683 is 83 below a screen of 600, so the top goes from 162 to 79. The left edge
    // fits and stays: the directions are handled separately.
    QTest::newRow("1024x600: up only") << design << QRect(0, 0, 1024, 600) << QPoint(260, 79);
    QTest::newRow("panel at the bottom") << design << QRect(0, 0, 1024, 576) << QPoint(260, 55);
    QTest::newRow("panel at the top")
        << QRect(260, 0, 702, 521) << QRect(0, 30, 1024, 570) << QPoint(260, 30);
    // The right edge at 962 is 162 past a screen of 800, so the left edge goes from 260 to 98.
    QTest::newRow("too narrow: left") << design << QRect(0, 0, 800, 1024) << QPoint(98, 162);
    // Moving back by the whole overlap would give negative coordinates. The top-left corner wins,
    // so the title bar stays within reach.
    QTest::newRow("larger than the screen: top-left corner shows")
        << design << QRect(0, 0, 640, 480) << QPoint(0, 0);
    QTest::newRow("second screen to the right")
        << QRect(1540, 162, 702, 521) << QRect(1280, 0, 1024, 600) << QPoint(1540, 79);
    // This screen ends at x 0, so the frame from -100 to 602 has to go left until its right edge
    // is at 0: 0 - 702 = -702.
    QTest::newRow("screen to the left of the origin")
        << QRect(-100, 162, 702, 521) << QRect(-1024, 0, 1024, 768) << QPoint(-702, 162);
}

void TestLessonWindow::fittedOnScreen()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, topLeft);
    // Only the calculation is tested, with made-up screens, so the result does not depend on the
    // screen the tests run on.
    QCOMPARE(fittedTopLeft(frame, available), topLeft);
}

void TestLessonWindow::qtTextsAreRussian()
{
    // The answer cells' context menu comes from Qt; the program carries Qt's Russian texts.
    std::unique_ptr<QMenu> menu(answer(*form, 1)->createStandardContextMenu());
    // Qt appends a shortcut after a tab in the action's text. It is cut off, because a name such
    // as Ctrl+Z would trip the search for Latin letters.
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
    // Undo, Redo, Cut, Copy, Paste, Delete and Select All. The exact count keeps an empty menu
    // from passing the loop below unnoticed.
    QCOMPARE(texts.size(), 7);
    for (const QString& text : texts) {
        // Two conditions, since a half-translated text could contain Cyrillic and Latin letters at
        // once.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\p{Cyrillic}"))),
                 qPrintable(texts.join(", ")));
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                 qPrintable(texts.join(", ")));
    }
}

void TestLessonWindow::clicksOnLetters_data()
{
    QTest::addColumn<int>("focus"); // answer position; 0: Button3 has the focus
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("focusAfter");

    const QStringList empty = {"", "", "", "", "", "", ""};
    // The Ж already in cell 3 is replaced, not kept beside the new letter, and the focus goes on
    // to cell 4.
    QTest::newRow("cell 3 replaced, focus on to 4")
        << 3 << QStringList{"У", "С", "Ж", "", "", "", ""} << "Р"
        << QStringList{"У", "С", "Р", "", "", "", ""} << 4;
    QTest::newRow("last cell keeps the focus")
        << 7 << empty << "В" << QStringList{"", "", "", "", "", "", "В"} << 7;
    // With the focus outside the answer row a letter has no cell to go to, so a finished answer
    // must survive the click.
    QTest::newRow("focus on a button: nothing") << 0 << rightAnswer << "А" << rightAnswer << 0;
    QTest::newRow("Е Ё enters Е") << 4 << empty << "Е Ё" << QStringList{"", "", "", "Е", "", "", ""}
                                  << 5;
}

void TestLessonWindow::clicksOnLetters()
{
    QFETCH(int, focus);
    QFETCH(QStringList, before);
    QFETCH(QString, letter);
    QFETCH(QStringList, after);
    QFETCH(int, focusAfter);

    // The texts are set before the focus, so the cell is entered with its content already there,
    // as when a student returns to a filled cell.
    setAnswers(*form, before);
    if (focus > 0)
        answer(*form, focus)->setFocus();
    else
        form->Button3->setFocus();
    StaticTextCell* cell = letterCell(*form, letter);
    QVERIFY(cell);
    clickThroughWindow(*form, cell);
    QCOMPARE(answerTexts(*form), after);
    QCOMPARE(focusedAnswer(*form), focusAfter);
    // A 0 says only that no answer cell has the focus. This adds that it is still on the button it
    // started from.
    if (focusAfter == 0)
        QCOMPARE(QApplication::focusWidget(), form->Button3);
}

void TestLessonWindow::everyLetterCellEntersItsLetter()
{
    for (int column = 1; column <= morse::MorseColumnCount; ++column) {
        // The qualified name is needed: inside its own declaration the variable cell already hides
        // the function of the same name.
        StaticTextCell* cell = fixture::cell(*form, QStringLiteral("bu2_%1").arg(column));
        QVERIFY(cell);
        // The previous click moved the focus to cell 2, so it is brought back each time. Cell 1
        // still holds the last letter, and each round proves again that it is replaced.
        answer(*form, 1)->setFocus();
        clickThroughWindow(*form, cell);
        // The first character of the caption is what goes in, so the shared cell "Е Ё" gives Е.
        QCOMPARE(answer(*form, 1)->text(), cell->text().left(1));
        QCOMPARE(focusedAnswer(*form), 2);
    }
}

void TestLessonWindow::codeAndMessageCellsDoNothing()
{
    // An answer cell has the focus, so a click taken for a letter would have somewhere to write
    // and would be noticed.
    answer(*form, 2)->setFocus();
    QStringList names;
    for (int column = 1; column <= morse::MorseColumnCount; ++column)
        names << QStringLiteral("bu1_%1").arg(column);
    for (int k = 1; k <= 7; ++k)
        names << QStringLiteral("uspeh%1").arg(k);
    for (const QString& name : names) {
        StaticTextCell* cell = fixture::cell(*form, name);
        QVERIFY2(cell, qPrintable(name));
        clickThroughWindow(*form, cell);
        // Joining the texts makes one comparison do for the whole row: the result is empty only if
        // each cell is.
        QVERIFY2(answerTexts(*form).join(QString()).isEmpty(), qPrintable(name));
        QCOMPARE(focusedAnswer(*form), 2);
    }
}

void TestLessonWindow::doubleClickEntersOnce()
{
    answer(*form, 1)->setFocus();
    // Press, release, double-click, release: the window system's own sequence.
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {},
                       centreInWindow(*form, letterCell(*form, "У")));
    // Were the second press taken too, cell 2 would also hold У and the focus would be on cell 3.
    QCOMPARE(answerTexts(*form), (QStringList{"У", "", "", "", "", "", ""}));
    QCOMPARE(focusedAnswer(*form), 2);
}

void TestLessonWindow::pressAndReleaseOnDifferentCells()
{
    // With the focus in cell 1, either letter would show up there if the press or the release
    // alone were enough.
    answer(*form, 1)->setFocus();
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {},
                      centreInWindow(*form, letterCell(*form, "А")));
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {},
                        centreInWindow(*form, letterCell(*form, "Б")));
    // Nor does a right click enter anything.
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {},
                      centreInWindow(*form, letterCell(*form, "В")));
    QCOMPARE(answerTexts(*form).join(QString()), QString());
    QCOMPARE(focusedAnswer(*form), 1);
}

void TestLessonWindow::clickLeavesFocusAlone()
{
    // A click on any static cell leaves the focus where it was, also on a button.
    form->Button2->setFocus();
    clickThroughWindow(*form, letterCell(*form, "Я"));
    clickThroughWindow(*form, cell(*form, "uspeh1"));
    QCOMPARE(QApplication::focusWidget(), form->Button2);
    QCOMPARE(answerTexts(*form).join(QString()), QString());
}

void TestLessonWindow::typing_data()
{
    // The entries of keys are typed one after another into the same cell. The last column is what
    // remains in it.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("lower case becomes capital") << QStringList{"е"} << "Е";
    QTest::newRow("ё becomes Ё") << QStringList{"ё"} << "Ё";
    QTest::newRow("latin capitalised") << QStringList{"q"} << "Q";
    // A full cell ignores a further letter. The combining mark in the next row but one... joins
    // the letter already there, since the two compose to a single character.
    QTest::newRow("second key is not taken") << QStringList{"а", "б"} << "А";
    QTest::newRow("combining diaeresis joins Е") << QStringList{"е", "\u0308"} << "Ё";
    QTest::newRow("emoji kept whole") << QStringList{"😀"} << "😀";
    QTest::newRow("emoji after a letter") << QStringList{"ж", "😀"} << "Ж";
    QTest::newRow("key with two letters") << QStringList{"жук"} << "Ж";
}

void TestLessonWindow::typing()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, shown);
    AnswerEdit* edit = answer(*form, 4);
    edit->setFocus();
    for (const QString& key : keys)
        typeText(edit, key);
    QCOMPARE(edit->text(), shown);
    // Typing leaves the focus in place, unlike a click on a letter, which moves it on.
    QCOMPARE(focusedAnswer(*form), 4);
}

void TestLessonWindow::textReachingTheCell_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");

    // Each text is longer than a cell may hold, needs composing or capitals, or is empty. A lone
    // surrogate is dropped and the character after it is taken, so 0xD83D followed by ж leaves Ж.
    const QList<std::pair<QString, QString>> cases = {
        {"привет", "П"},
        {"Е Ё", "Е"},
        {QStringLiteral("Е\u0308Ж"), "Ё"},
        {QStringLiteral("И\u0306"), "Й"},
        {"😀x", "😀"},
        {QString(QChar(0xD83D)) + "ж", "Ж"},
        {"ё", "Ё"},
        {"", ""},
    };
    // The outer value is how the text gets in: from the clipboard, by setText() on the widget, or
    // through the adapter used by the rules. The same rows show that the cell tidies its text
    // whatever the route.
    for (const QString how : {"paste", "setText", "rule"})
        for (const auto& [text, kept] : cases)
            // The rules hand over UTF-8, which cannot carry an unpaired surrogate.
            if (how != "rule" || !text.startsWith(QChar(0xD83D)))
                QTest::addRow("%s %s", qPrintable(how), qPrintable(text.toHtmlEscaped()))
                    << how << text << kept;
}

void TestLessonWindow::textReachingTheCell()
{
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    AnswerEdit* edit = answer(*form, 2);
    edit->setFocus();
    if (how == "paste") {
        QApplication::clipboard()->setText(text);
        QTest::keySequence(edit, QKeySequence::Paste);
    } else if (how == "setText") {
        edit->setText(text);
    } else {
        // The adapter speaks UTF-8 in std::string, hence the conversions here and in the last
        // comparison.
        AnswerEditCell(edit).setText(text.toStdString());
    }
    QCOMPARE(edit->text(), kept);
    // The expected texts are in composed form, so this makes sure that Й is one code point and not
    // И with a mark.
    QCOMPARE(edit->text().normalized(QString::NormalizationForm_C), kept);
    QCOMPARE(QString::fromStdString(AnswerEditCell(edit).text()), kept);
}

void TestLessonWindow::selectAllOnFocus_data()
{
    // Names the five ways the focus can arrive at cell 3. The content must be selected after each
    // of them.
    QTest::addColumn<QString>("how");
    QTest::newRow("tab") << "tab";
    QTest::newRow("backtab") << "backtab";
    QTest::newRow("mouse") << "mouse";
    QTest::newRow("program") << "program";
    QTest::newRow("letter click") << "letter click";
}

void TestLessonWindow::selectAllOnFocus()
{
    QFETCH(QString, how);
    // Seven different letters, so the selected В can have come from cell 3 alone.
    setAnswers(*form, {"А", "Б", "В", "Г", "Д", "Ж", "З"});
    AnswerEdit* target = answer(*form, 3);
    if (how == "tab") {
        answer(*form, 2)->setFocus();
        QTest::keyClick(answer(*form, 2), Qt::Key_Tab);
    } else if (how == "backtab") {
        answer(*form, 4)->setFocus();
        QTest::keyClick(answer(*form, 4), Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (how == "mouse") {
        // The focus starts elsewhere, so that the click has to bring it: the selection is tied to
        // the cell gaining the focus.
        form->Button2->setFocus();
        // Off centre, where the press would put the cursor after the letter.
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                          target->mapTo(form, QPoint(target->width() - 4, target->height() / 2)));
    } else if (how == "program") {
        AnswerEditCell(target).giveFocus();
    } else {
        answer(*form, 2)->setFocus();
        // Б is the letter cell 2 already holds, so the row's content stays the same and only the
        // move of the focus to cell 3 matters.
        clickThroughWindow(*form, letterCell(*form, "Б"));
    }
    QVERIFY(target->hasFocus());
    QCOMPARE(target->selectedText(), QStringLiteral("В"));
    // Shows why the selection is needed: a full cell takes no second letter, so without it ю would
    // be ignored and В would stay.
    typeText(target, "ю");
    QCOMPARE(target->text(), QStringLiteral("Ю"));
}

void TestLessonWindow::firstFocusAndTabChain()
{
    // A new window starts on the exit button, and the chain below is counted from there.
    QCOMPARE(QApplication::focusWidget(), form->Button2);
    QList<QWidget*> chain{form->Button3};
    for (int k = 1; k <= 7; ++k)
        chain << answer(*form, k);
    // Nine stops make the full circle. Button3 comes a second time to show that the chain closes
    // after the exit button.
    chain << form->Button2 << form->Button3;
    for (QWidget* expected : chain) {
        // The key goes to whichever widget has the focus now, so one wrong stop fails at once
        // instead of shifting the rest.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
    // And backwards: Button3, Button2, cell 7, ..., cell 1, Button3.
    QList<QWidget*> back{form->Button2};
    for (int k = 7; k >= 1; --k)
        back << answer(*form, k);
    back << form->Button3;
    for (QWidget* expected : back) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
}

void TestLessonWindow::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    // Return and the keypad's Enter are different keys in Qt, so both are tried on each button.
    QTest::addColumn<int>("key");
    QTest::newRow("Return on Проверить") << "Button3" << int(Qt::Key_Return);
    QTest::newRow("Enter on Проверить") << "Button3" << int(Qt::Key_Enter);
    QTest::newRow("Return on Выход") << "Button2" << int(Qt::Key_Return);
    QTest::newRow("Enter on Выход") << "Button2" << int(Qt::Key_Enter);
    // In the answer cells neither key may press a button, not even as a default button of the
    // window.
    QTest::newRow("Return in an answer cell") << "otvet_uspehov3" << int(Qt::Key_Return);
    QTest::newRow("Enter in an answer cell") << "otvet_uspehov7" << int(Qt::Key_Enter);
}

void TestLessonWindow::enterPressesTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    // The spies count clicks on both buttons, so a key that pressed the wrong one would be seen as
    // well.
    QSignalSpy checks(form->Button3, &QPushButton::clicked);
    QSignalSpy exits(form->Button2, &QPushButton::clicked);
    // Has to exist before the key press, as the box waits to be dismissed as soon as it opens.
    MessageBoxWatcher watcher(MessageBoxWatcher::pressReturn);

    auto* widget = form->findChild<QWidget*>(button);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key(key));
    // Lets queued events run, so that a closing window is really hidden before isVisible() is
    // compared.
    QCoreApplication::processEvents();

    QCOMPARE(checks.count(), button == "Button3" ? 1 : 0);
    QCOMPARE(watcher.seen.count, button == "Button3" ? 1 : 0);
    QCOMPARE(exits.count(), button == "Button2" ? 1 : 0);
    QCOMPARE(form->isVisible(), button != "Button2");
}

void TestLessonWindow::escapeDoesNothing()
{
    QSignalSpy checks(form->Button3, &QPushButton::clicked);
    QSignalSpy exits(form->Button2, &QPushButton::clicked);
    for (QWidget* widget : QList<QWidget*>{form->Button2, form->Button3, answer(*form, 1)}) {
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Escape);
        // Sent to the window itself too, because a dialog would treat Escape there as a request to
        // close.
        QTest::keyClick(form, Qt::Key_Escape);
    }
    // A button's shortcut clicks it after a short animation, and a close is queued: let both
    // happen before looking.
    QTest::qWait(400);
    QVERIFY(form->isVisible());
    QCOMPARE(checks.count(), 0);
    QCOMPARE(exits.count(), 0);
}

void TestLessonWindow::check_data()
{
    // The texts fill the row from cell 1, and dismissal names the way the box is closed. The
    // outcome after the box must be the same for all three ways.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focusAfter"); // answer position, 0 for Button3
    QTest::addColumn<QString>("dismissal");

    const QStringList empty = {"", "", "", "", "", "", ""};
    for (const QString dismissal : {"Return", "Escape", "close"}) {
        QTest::addRow("all right, %s", qPrintable(dismissal))
            << rightAnswer << "Молодец! Всё верно!" << 0 << dismissal;
        // An empty cell counts as wrong, and only the first mistake is reported: seven empty cells
        // give a message about letter 1.
        QTest::addRow("all empty, %s", qPrintable(dismissal))
            << empty << "Ошибка в 1 букве!" << 1 << dismissal;
    }
    // Ё is a letter of its own here, though it shares a table cell with Е, so it is an error at
    // position 4.
    QTest::newRow("Ё at 4") << QStringList{"У", "С", "П", "Ё", "Х", "О", "В"} << "Ошибка в 4 букве!"
                            << 4 << "Return";
    QTest::newRow("only 7 wrong") << QStringList{"У", "С", "П", "Е", "Х", "О", "Ж"}
                                  << "Ошибка в 7 букве!" << 7 << "Return";
}

void TestLessonWindow::check()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, message);
    QFETCH(int, focusAfter);
    QFETCH(QString, dismissal);

    setAnswers(*form, texts);
    // Set up before the click, since the box opened by the check needs someone to dismiss it.
    MessageBoxWatcher watcher(dismissal == "Return"   ? MessageBoxWatcher::pressReturn
                              : dismissal == "Escape" ? MessageBoxWatcher::pressEscape
                                                      : MessageBoxWatcher::closeBox,
                              form);
    clickThroughWindow(*form, form->Button3);

    QCOMPARE(watcher.seen.count, 1);
    QCOMPARE(watcher.seen.text, message);
    QCOMPARE(watcher.seen.title, QStringLiteral("Азбука Морзе"));
    QVERIFY(watcher.seen.modal);
    QCOMPARE(watcher.seen.buttons, 1);
    QVERIFY(watcher.seen.okIsDefault);
    // Wide enough that a title bar shows the whole title beside its icon and buttons.
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    // Bold is the wider case, so the estimate holds for a title bar drawn in bold. Four times the
    // title's height stands for the icon, the buttons and the gaps.
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    QVERIFY2(watcher.seen.width >= title.horizontalAdvance(watcher.seen.title) + 4 * title.height(),
             qPrintable(QString::number(watcher.seen.width)));
    QVERIFY(!watcher.seen.windowTookInput);
    QVERIFY(form->isVisible());
    // The focus returns to the window after the box has gone, which may take a few events, so the
    // comparison is repeated for a while. The cast gives both branches one type, as a cell and a
    // button have different ones.
    QTRY_COMPARE(QApplication::focusWidget(),
                 focusAfter ? static_cast<QWidget*>(answer(*form, focusAfter)) : form->Button3);
    // Checking must not alter what the student wrote, right or wrong.
    QCOMPARE(answerTexts(*form), texts);
}

void TestLessonWindow::clickAfterWrongCheckFillsWrongCell()
{
    // The first two letters are right, so Ж in cell 3 is the first mistake, ahead of the empty
    // cells after it.
    setAnswers(*form, {"У", "С", "Ж", "", "", "", ""});
    MessageBoxWatcher watcher(MessageBoxWatcher::pressReturn);
    clickThroughWindow(*form, form->Button3);
    QCOMPARE(watcher.seen.text, QStringLiteral("Ошибка в 3 букве!"));
    QTRY_COMPARE(focusedAnswer(*form), 3);
    // The check has put the focus on the wrong cell, so one click corrects it: П replaces Ж and
    // the focus goes on to cell 4.
    clickThroughWindow(*form, letterCell(*form, "П"));
    QCOMPARE(answerTexts(*form), (QStringList{"У", "С", "П", "", "", "", ""}));
    QCOMPARE(focusedAnswer(*form), 4);
}

void TestLessonWindow::typicalExercise()
{
    // Letters change nothing while the exit button has the focus.
    clickThroughWindow(*form, letterCell(*form, "А"));
    QCOMPARE(answerTexts(*form).join(QString()), QString());

    // A click into the answer row gives the letters that follow a place to go.
    clickThroughWindow(*form, answer(*form, 1));
    for (const char* letter : {"У", "С", "П"})
        clickThroughWindow(*form, letterCell(*form, QString::fromUtf8(letter)));
    QCOMPARE(focusedAnswer(*form), 4);
    typeText(answer(*form, 4), "е");
    QCOMPARE(answer(*form, 4)->text(), QStringLiteral("Е"));
    QCOMPARE(focusedAnswer(*form), 4);
    // Typing left the focus in cell 4. Without Tab the next letter clicked would replace the Е
    // just entered.
    QTest::keyClick(answer(*form, 4), Qt::Key_Tab);
    for (const char* letter : {"Х", "О", "В"})
        clickThroughWindow(*form, letterCell(*form, QString::fromUtf8(letter)));
    QCOMPARE(answerTexts(*form), rightAnswer);

    MessageBoxWatcher watcher(MessageBoxWatcher::pressReturn);
    clickThroughWindow(*form, form->Button3);
    QCOMPARE(watcher.seen.text, QStringLiteral("Молодец! Всё верно!"));
    // After a right answer there is no cell to correct, so the focus stays with the button that
    // was pressed.
    QTRY_COMPARE(QApplication::focusWidget(), form->Button3);
}

// Runs the application's event loop as main() does, with `action` as its first event, and
// gives what exec() returned; 99 when the loop did not end within five seconds.
static int runEventLoop(const std::function<void()>& action)
{
    // Queued with no delay, so it runs once exec() has started. A window closed before that could
    // not end a loop that was not yet running.
    QTimer::singleShot(0, qApp, action);
    QTimer guard;
    guard.setSingleShot(true);
    // 99 differs from the 0 of a normal end, so a window that fails to close gives a failed
    // comparison instead of a test that hangs.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    return QApplication::exec();
}

void TestLessonWindow::exitButtonCloses()
{
    // A 0 means that closing the window also ended the event loop, as the program needs in order
    // to exit. Visibility alone would not show that.
    QCOMPARE(runEventLoop([this] { clickThroughWindow(*form, form->Button2); }), 0);
    QVERIFY(!form->isVisible());
}

void TestLessonWindow::closeEventCloses()
{
    // What the title bar's close box sends.
    QCOMPARE(runEventLoop([this] { form->windowHandle()->close(); }), 0);
    QVERIFY(!form->isVisible());
}

int main(int argc, char* argv[])
{
    // Set before the window exists; windowFrame() compares the display name, and check() the
    // message box's title.
    QApplication::setApplicationDisplayName(TForm1::Title);
    QApplication app(argc, argv);
    // Stops the run at once, since the context menu's texts could not be Russian without the
    // translation.
    if (!installRussianQtTexts(app))
        qFatal("Qt's Russian texts are missing");
    // Created after the application object, which has to exist before any widget is made.
    TestLessonWindow test;
    // Records where this source file lies, which QTest uses to look up test data. QTEST_MAIN would
    // do this itself, but main() is written out here.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lessonwindow.moc"
