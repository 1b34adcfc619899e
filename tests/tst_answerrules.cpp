/*
 * Checks how a clicked letter is entered into a row of answer cells and how the row is judged.
 * FakeRow stands in for the window: a test sets its texts and focus, passes cells() to the rule,
 * then looks at the texts, focus, read counts and log. Messages and focus moves go into the same
 * log, which lets a test check their order.
 */
#include <QTest>

#include "bytes.h"

#include "answer_rules.h"

#include <vector>

using namespace morse;

namespace
{

// A row of answer cells without widgets. Like the window's cells, each keeps only the first
// letter of a text set into it; the row logs focus moves and reads so tests can see the order.
class FakeRow
{
public:
    // Holds a reference to its row, where the focus number, read counts and log live. A FakeRow
    // must therefore stay where it was built: the cells of a copy would still report to the first
    // row.
    class Cell : public AnswerCell
    {
    public:
        Cell(FakeRow& row, int position) : row(row), position(position) {}
        bool isFocused() const override { return row.focused == position; }
        std::string text() const override
        {
            // Allowed in a const method because the count belongs to the row, reached by
            // reference, and not to the cell.
            ++row.reads[static_cast<std::size_t>(position - 1)];
            return value;
        }
        void setText(std::string_view text) override { value = std::string(LetterAt(text, 1)); }
        void giveFocus() override
        {
            row.focused = position;
            row.log << "focus " + QByteArray::number(position);
        }

        FakeRow& row;
        int position;
        std::string value;
    };

    // Starts with one read count of zero for each text.
    explicit FakeRow(const QByteArrayList& texts) : reads(static_cast<std::size_t>(texts.size()))
    {
        storage.reserve(static_cast<std::size_t>(texts.size()));
        for (qsizetype i = 0; i < texts.size(); ++i) {
            storage.emplace_back(*this, static_cast<int>(i) + 1);
            // Sets the value directly, so a starting text is not cut to its first letter as
            // setText would do.
            storage.back().value = texts[i].toStdString();
        }
        // A separate pass, after storage has its final size, so the pointers stay valid.
        for (Cell& cell : storage)
            pointers.push_back(&cell);
    }

    AnswerCells cells() const { return pointers; }
    // Reads the values directly and not through text(), so that looking at the row does not add to
    // the read counts.
    QByteArrayList texts() const
    {
        QByteArrayList result;
        for (const Cell& cell : storage)
            result << bytes(cell.value);
        return result;
    }

    int focused = 0; // position of the focused cell, 0 when focus is elsewhere
    // Calls of text() by cell: reads[0] belongs to position 1.
    std::vector<int> reads;
    QByteArrayList log;

private:
    std::vector<Cell> storage;
    std::vector<AnswerCell*> pointers;
};

// Both rows have seven cells, one for each letter of the lesson word.
const QByteArrayList emptyRow = {"", "", "", "", "", "", ""};
const QByteArrayList rightRow = {"У", "С", "П", "Е", "Х", "О", "В"};

} // namespace

class TestAnswerRules : public QObject
{
    Q_OBJECT
private slots:
    void fillFocusedCell_data();
    void fillFocusedCell();
    void clicksWalkAlongTheRow();
    void checkAnswers_data();
    void checkAnswers();
    void wrongLetterMessage_data();
    void wrongLetterMessage();
    void emptyListIsLeftAlone();
};

void TestAnswerRules::fillFocusedCell_data()
{
    QTest::addColumn<QByteArrayList>("before");
    QTest::addColumn<int>("focus");
    QTest::addColumn<QByteArray>("letter");
    QTest::addColumn<QByteArrayList>("after");
    QTest::addColumn<int>("focusAfter");

    QTest::newRow("first cell") << emptyRow << 1 << QByteArray("У")
                                << QByteArrayList{"У", "", "", "", "", "", ""} << 2;
    QTest::newRow("middle cell replaces its text")
        << QByteArrayList{"У", "С", "Ж", "", "", "", ""} << 3 << QByteArray("Р")
        << QByteArrayList{"У", "С", "Р", "", "", "", ""} << 4;
    // There is no cell 8 to go to, so the focus stays on 7.
    QTest::newRow("last cell keeps the focus")
        << emptyRow << 7 << QByteArray("В") << QByteArrayList{"", "", "", "", "", "", "В"} << 7;
    // Without a focused cell a click has no target: texts and focus must both stay as they were.
    QTest::newRow("no focused cell") << rightRow << 0 << QByteArray("А") << rightRow << 0;
    // A click on the shared entry passes the whole text "Е Ё". The cell keeps its first letter, so
    // Ё cannot be entered this way.
    QTest::newRow("Е Ё enters Е") << emptyRow << 4 << QByteArray("Е Ё")
                                  << QByteArrayList{"", "", "", "Е", "", "", ""} << 5;
    QTest::newRow("single cell") << QByteArrayList{"Ж"} << 1 << QByteArray("Я")
                                 << QByteArrayList{"Я"} << 1;
    QTest::newRow("single cell, no focus")
        << QByteArrayList{"Ж"} << 0 << QByteArray("Я") << QByteArrayList{"Ж"} << 0;
}

void TestAnswerRules::fillFocusedCell()
{
    QFETCH(QByteArrayList, before);
    QFETCH(int, focus);
    QFETCH(QByteArray, letter);
    QFETCH(QByteArrayList, after);
    QFETCH(int, focusAfter);

    FakeRow row(before);
    // Set directly and not with giveFocus, so the starting focus is not logged as a move.
    row.focused = focus;
    FillFocusedCell(row.cells(), letter.toStdString());
    QCOMPARE(row.texts(), after);
    QCOMPARE(row.focused, focusAfter);
}

void TestAnswerRules::clicksWalkAlongTheRow()
{
    FakeRow row(emptyRow);
    row.focused = 1;
    // Nothing sets the focus between the clicks, so each one relies on the move made by the one
    // before: 1, 2, 3, then 4.
    for (const char* letter : {"У", "С", "П"})
        FillFocusedCell(row.cells(), letter);
    QCOMPARE(row.texts(), (QByteArrayList{"У", "С", "П", "", "", "", ""}));
    QCOMPARE(row.focused, 4);
}

void TestAnswerRules::checkAnswers_data()
{
    QTest::addColumn<QByteArrayList>("texts");
    QTest::addColumn<int>("wrongPosition");
    QTest::addColumn<QByteArray>("message");

    // Position 0 stands for a row without mistakes.
    QTest::newRow("all right") << rightRow << 0 << QByteArray("Молодец! Всё верно!");
    QTest::newRow("all empty") << emptyRow << 1 << QByteArray("Ошибка в 1 букве!");
    // The two letters share a table entry and a code, but the answer must be the exact letter of
    // the word.
    QTest::newRow("Ё is not Е") << QByteArrayList{"У", "С", "П", "Ё", "", "", ""} << 4
                                << QByteArray("Ошибка в 4 букве!");
    QTest::newRow("only the last wrong") << QByteArrayList{"У", "С", "П", "Е", "Х", "О", "Б"} << 7
                                         << QByteArray("Ошибка в 7 букве!");
    QTest::newRow("lower case is wrong") << QByteArrayList{"у", "С", "П", "Е", "Х", "О", "В"} << 1
                                         << QByteArray("Ошибка в 1 букве!");
    // The right letters after the gap do not matter, since the first wrong cell decides.
    QTest::newRow("one empty in the middle")
        << QByteArrayList{"У", "С", "П", "Е", "", "О", "В"} << 5 << QByteArray("Ошибка в 5 букве!");
}

void TestAnswerRules::checkAnswers()
{
    QFETCH(QByteArrayList, texts);
    QFETCH(int, wrongPosition);
    QFETCH(QByteArray, message);

    FakeRow row(texts);
    // The callback writes to the row's own log, next to the focus moves.
    const std::optional<CheckOutcome> outcome =
        CheckAnswers(row.cells(), [&](std::string_view m) { row.log << "message " + bytes(m); });
    // Has to pass before the result is dereferenced.
    QVERIFY(outcome);
    QCOMPARE(outcome->wrongPosition, wrongPosition);
    QCOMPARE(outcome->allRight(), wrongPosition == 0);
    QCOMPARE(bytes(outcome->message), message);

    // The message comes first; the focus moves only after it, and only on a wrong answer.
    QByteArrayList expectedLog{"message " + message};
    if (wrongPosition > 0)
        expectedLog << "focus " + QByteArray::number(wrongPosition);
    QCOMPARE(row.log, expectedLog);
    // The row starts with focus 0, so one comparison covers both cases: still 0 when all is right,
    // otherwise the wrong position.
    QCOMPARE(row.focused, wrongPosition);

    // Cells after the first wrong one are not examined.
    const int lastExamined = wrongPosition > 0 ? wrongPosition : int(texts.size());
    // With a mistake at 4, cells 1 to 4 must be read exactly once and cells 5 to 7 not at all.
    for (int position = 1; position <= int(texts.size()); ++position)
        QCOMPARE(row.reads[std::size_t(position - 1)], position <= lastExamined ? 1 : 0);
}

void TestAnswerRules::wrongLetterMessage_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("4") << 4 << QByteArray("Ошибка в 4 букве!");
    // Two digits, to show that the number is written out in full.
    QTest::newRow("11") << 11 << QByteArray("Ошибка в 11 букве!");
}

void TestAnswerRules::wrongLetterMessage()
{
    QFETCH(int, position);
    QFETCH(QByteArray, message);
    QCOMPARE(bytes(WrongLetterMessage(position)), message);
}

void TestAnswerRules::emptyListIsLeftAlone()
{
    FakeRow row({});
    FillFocusedCell(row.cells(), "А");
    bool shown = false;
    // An empty row gives no result at all, which differs from an all-right result: no message is
    // shown and no focus moves.
    QVERIFY(!CheckAnswers(row.cells(), [&](std::string_view) { shown = true; }));
    QVERIFY(!shown);
    QVERIFY(row.log.isEmpty());
}

// The cells are plain objects without widgets, so no application object is needed.
QTEST_APPLESS_MAIN(TestAnswerRules)
#include "tst_answerrules.moc"
