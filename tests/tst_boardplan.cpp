/*
 * Checks the board plan as plain data, before any widget exists: which cells it holds, where they
 * stand, what they say and which words are refused. The tests rely on a fixed order of cells. The
 * table comes first, column by column with the code before its letter, and then a message cell and
 * an answer cell for each letter of the word. Most tests build the plan for the lesson word, pick
 * a cell by index and take the expected variant type from it.
 */
#include <QRect>
#include <QSet>
#include <QTest>

#include "bytes.h"

#include "board_plan.h"
#include "morse_alphabet.h"

using namespace morse;

// Lets the two enums be used as data columns, stored with addColumn and read back with QFETCH.
Q_DECLARE_METATYPE(morse::CellKind)
Q_DECLARE_METATYPE(morse::Area)

namespace
{

// Client sizes of the window and of the two group boxes the cells are placed in.
QRect areaRect(Area area)
{
    // The message and answer boxes have the same size. A cell's left and top are measured inside
    // its own area, so each rectangle starts at 0, 0.
    return area == Area::Table ? QRect(0, 0, 700, 500) : QRect(0, 0, 676, 42);
}

} // namespace

class TestBoardPlan : public QObject
{
    Q_OBJECT
private slots:
    void lessonPlanCells_data();
    void lessonPlanCells();
    void lessonPlanShape();
    void cellsFitTheirAreas();
    void isClickable_data();
    void isClickable();
    void wordsThatAreRefused_data();
    void wordsThatAreRefused();
    void longestWordThatFits();
    void emptyWordGivesTheTableOnly();
    void spokenCode_data();
    void spokenCode();
    void cellSpeech_data();
    void cellSpeech();
    void answerSpeech();
    void messageSpeechNeverNamesTheLetter();
};

// Samples the corners and row ends of the table, then lists the cells of the word in full. Table
// column c has its code at index 2 * (c - 1) and its letter right after: column 6 is at 10 and 11.
// A table line holds 11 columns, 60 apart, so column 12 starts again at left 20, with its top 60
// lower.
void TestBoardPlan::lessonPlanCells_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<CellKind>("kind");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<Area>("area");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("clickable");

    // The name serves both as the row's title and as the expected cell name. Being clickable
    // follows from the kind, so it is not passed in.
    const auto table = [](int index, CellKind kind, const char* name, const char* caption, int left,
                          int top) {
        QTest::newRow(name) << index << kind << QByteArray(name) << QByteArray(caption)
                            << Area::Table << left << top << (kind == CellKind::Letter);
    };
    table(0, CellKind::Code, "bu1_1", "._", 20, 264);
    table(1, CellKind::Letter, "bu2_1", "А", 20, 294);
    table(10, CellKind::Code, "bu1_6", ".", 320, 264);
    table(11, CellKind::Letter, "bu2_6", "Е Ё", 320, 294);
    table(20, CellKind::Code, "bu1_11", "_._", 620, 264);
    table(21, CellKind::Letter, "bu2_11", "К", 620, 294);
    table(22, CellKind::Code, "bu1_12", "._. .", 20, 324);
    table(23, CellKind::Letter, "bu2_12", "Л", 20, 354);
    table(36, CellKind::Code, "bu1_19", "_", 440, 324);
    table(43, CellKind::Letter, "bu2_22", "Х", 620, 354);
    table(44, CellKind::Code, "bu1_23", "_._.", 20, 384);
    table(45, CellKind::Letter, "bu2_23", "Ц", 20, 414);
    table(62, CellKind::Code, "bu1_32", "._._", 560, 384);
    table(63, CellKind::Letter, "bu2_32", "Я", 560, 414);

    const QByteArrayList codes = {". ._", ". . .", "._ _.", ".", ". . . .", "_ _ _", "._ _"};
    // The word's cells follow the 64 of the table in pairs. For k = 3 the message is at index 68
    // and the answer at 69, both at left 4 + 60 * 2 = 124.
    for (int k = 1; k <= 7; ++k) {
        const QByteArray name = "uspeh" + QByteArray::number(k);
        QTest::newRow(name) << 64 + 2 * (k - 1) << CellKind::Message << name << codes[k - 1]
                            << Area::Message << 4 + 60 * (k - 1) << 6 << false;
        // The empty name and caption only fill their columns: the test compares the left of an
        // answer cell and nothing else.
        QTest::addRow("answer %d", k)
            << 65 + 2 * (k - 1) << CellKind::Answer << QByteArray() << QByteArray() << Area::Answer
            << 4 + 60 * (k - 1) << 6 << false;
    }
}

void TestBoardPlan::lessonPlanCells()
{
    QFETCH(int, index);
    QFETCH(CellKind, kind);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, caption);
    QFETCH(Area, area);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(bool, clickable);

    const BoardPlan plan = BuildBoard(LessonWord);
    // 2 * 32 table cells and 2 * 7 for the word. It is checked before indexing, so a shorter plan
    // fails here and is not read past its end.
    QCOMPARE(plan.cells.size(), 78u);
    const CellSpec& cell = plan.cells[static_cast<std::size_t>(index)];
    // Answer cells have their own type in the variant, so the text cell checks below do not apply
    // to them.
    if (kind == CellKind::Answer) {
        QVERIFY(std::holds_alternative<AnswerCellSpec>(cell));
        QCOMPARE(std::get<AnswerCellSpec>(cell).left, left);
        return;
    }
    // Checked first because std::get throws when the variant holds the other type.
    QVERIFY(std::holds_alternative<TextCellSpec>(cell));
    const auto& text = std::get<TextCellSpec>(cell);
    QCOMPARE(text.kind, kind);
    QCOMPARE(bytes(text.name), name);
    QCOMPARE(bytes(text.caption), caption);
    QCOMPARE(text.area, area);
    QCOMPARE(text.left, left);
    QCOMPARE(text.top, top);
    // The plan stores a caption and a flag, and IsClickable works out the result from both.
    QCOMPARE(IsClickable(text.caption, text.clickableTest), clickable);
}

// Goes over the whole plan where the previous test takes samples, and checks how neighbouring
// cells relate as well as the totals.
void TestBoardPlan::lessonPlanShape()
{
    const BoardPlan plan = BuildBoard(LessonWord);
    QCOMPARE(plan.answerCount, 7);

    QSet<QByteArray> names;
    int codeCells = 0, letterCells = 0, messageCells = 0, answerCells = 0, clickable = 0;
    for (std::size_t i = 0; i < plan.cells.size(); ++i) {
        const CellSpec& cell = plan.cells[i];
        if (std::holds_alternative<AnswerCellSpec>(cell)) {
            ++answerCells;
            // Each answer cell follows its message cell, at the same left.
            QVERIFY(i > 0);
            const auto& message = std::get<TextCellSpec>(plan.cells[i - 1]);
            QCOMPARE(message.kind, CellKind::Message);
            QCOMPARE(std::get<AnswerCellSpec>(cell).left, message.left);
            continue;
        }
        const auto& text = std::get<TextCellSpec>(cell);
        // A repeated name fails with that name as the message.
        QVERIFY2(!names.contains(bytes(text.name)), text.name.c_str());
        names.insert(bytes(text.name));
        // Here a clickable cell must be a letter cell. Together with the totals of 32 letter cells
        // and 32 clickable ones at the end, this means that each letter cell can be clicked.
        if (IsClickable(text.caption, text.clickableTest)) {
            ++clickable;
            QCOMPARE(text.kind, CellKind::Letter);
        }
        switch (text.kind) {
        case CellKind::Code:
            ++codeCells;
            // Column by column: code cell, then the letter cell of the same column below it.
            QVERIFY(i % 2 == 0 && i < 64);
            break;
        case CellKind::Letter: {
            ++letterCells;
            // The cell just before must be the code of the same column, at the same left and 30
            // higher.
            const auto& code = std::get<TextCellSpec>(plan.cells[i - 1]);
            QCOMPARE(code.kind, CellKind::Code);
            QCOMPARE(text.left, code.left);
            QCOMPARE(text.top, code.top + 30);
            break;
        }
        case CellKind::Message:
            ++messageCells;
            // The flag must be off, so that a message cell is not clickable whatever its caption
            // is.
            QVERIFY(!text.clickableTest);
            QVERIFY(i >= 64);
            break;
        case CellKind::Answer:
            QFAIL("text cell of answer kind");
        }
    }
    QCOMPARE(codeCells, 32);
    QCOMPARE(letterCells, 32);
    QCOMPARE(messageCells, 7);
    QCOMPARE(answerCells, 7);
    // Totals catch what the checks inside the loop cannot, such as a missing pair of cells.
    QCOMPARE(clickable, 32);
}

void TestBoardPlan::cellsFitTheirAreas()
{
    const BoardPlan plan = BuildBoard(LessonWord);
    for (const CellSpec& cell : plan.cells) {
        // A null pointer here means an answer cell, which is then placed in the answer area.
        const auto* text = std::get_if<TextCellSpec>(&cell);
        const Area area = text ? text->area : Area::Answer;
        // The test supplies the top of 6 for answer cells itself.
        const QRect rect(text ? text->left : std::get<AnswerCellSpec>(cell).left,
                         text ? text->top : 6, CellWidth, CellHeight);
        // The whole rectangle must lie inside. In the 42 high boxes a cell at top 6 has 36 left
        // for its height.
        QVERIFY2(areaRect(area).contains(rect), text ? text->name.c_str() : "answer cell");
    }
}

// The expected result depends on the first character and the flag. A dot or underscore in front
// marks a code, and with the flag off even a letter is not clickable.
void TestBoardPlan::isClickable_data()
{
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<bool>("test");
    QTest::addColumn<bool>("clickable");
    QTest::newRow("letter") << QByteArray("А") << true << true;
    QTest::newRow("two letters") << QByteArray("Е Ё") << true << true;
    QTest::newRow("dot") << QByteArray(".") << true << false;
    QTest::newRow("dash") << QByteArray("_") << true << false;
    QTest::newRow("dot first") << QByteArray(". ._") << true << false;
    QTest::newRow("dash first") << QByteArray("_. . .") << true << false;
    QTest::newRow("letter, test off") << QByteArray("А") << false << false;
    QTest::newRow("code, test off") << QByteArray(".") << false << false;
    // There is no first character to look at, and the answer must be no.
    QTest::newRow("empty") << QByteArray() << true << false;
}

void TestBoardPlan::isClickable()
{
    QFETCH(QByteArray, caption);
    QFETCH(bool, test);
    QFETCH(bool, clickable);
    QCOMPARE(IsClickable(caption.toStdString(), test), clickable);
}

// The reason is a part of the error text: the letter count for a word that is too long, or the
// refused letter in quotes.
void TestBoardPlan::wordsThatAreRefused_data()
{
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<QByteArray>("reason");
    // One letter more than the row can hold. The letters themselves are valid, so the length alone
    // is the cause.
    QTest::newRow("12 letters") << QByteArray("АААААААААААА") << QByteArray("12 letters");
    QTest::newRow("latin letter") << QByteArray("УСПЕХQВ") << QByteArray("\"Q\"");
    QTest::newRow("lower case") << QByteArray("успехов") << QByteArray("\"у\"");
    // The space is in the table text "Е Ё" but is not a letter, so a phrase is refused at its
    // space.
    QTest::newRow("space") << QByteArray("ДА НЕТ") << QByteArray("\" \"");
    QTest::newRow("emoji") << QByteArray("ДА😀") << QByteArray("\"😀\"");
}

void TestBoardPlan::wordsThatAreRefused()
{
    QFETCH(QByteArray, word);
    QFETCH(QByteArray, reason);
    // Both ways of building from a word must refuse it for the same reason.
    for (const bool wholeBoard : {true, false}) {
        try {
            if (wholeBoard)
                BuildBoard(word.toStdString());
            else
                BuildMessage(word.toStdString());
            // Reached when nothing was thrown. It records the failure and leaves the test.
            QFAIL("the word was accepted");
        } catch (const BoardError& error) {
            QVERIFY2(QByteArray(error.what()).contains(reason), error.what());
        }
    }
}

void TestBoardPlan::longestWordThatFits()
{
    const std::string word = "ЯЯЯЯЯЯЯЯЯЯЯ";
    // Ties the typed word to the capacity: if that changes, this line fails first and shows that
    // the word needs a new length.
    QCOMPARE(LetterCount(word), AnswerCapacity);
    const BoardPlan plan = BuildBoard(word);
    QCOMPARE(plan.answerCount, AnswerCapacity);
    const auto& last = std::get<AnswerCellSpec>(plan.cells.back());
    // The eleventh cell starts at 4 + 60 * 10 = 604, which leaves 72 of the 676 for its width.
    QVERIFY(areaRect(Area::Answer).contains(QRect(last.left, 6, CellWidth, CellHeight)));
}

void TestBoardPlan::emptyWordGivesTheTableOnly()
{
    // An empty word is accepted and not treated as an error; it just adds no pairs after the 64
    // table cells.
    const BoardPlan plan = BuildBoard("");
    QCOMPARE(plan.cells.size(), 64u);
    QCOMPARE(plan.answerCount, 0);
}

void TestBoardPlan::spokenCode_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QByteArray>("spoken");
    QTest::newRow("dot") << QByteArray(".") << QByteArray("точка");
    QTest::newRow("dash") << QByteArray("_") << QByteArray("тире");
    // The space between equal symbols is only for the eye and is not spoken: ". ._" gives three
    // words.
    QTest::newRow("two dots and a dash") << QByteArray(". ._") << QByteArray("точка, точка, тире");
    QTest::newRow("longest") << QByteArray("._ _._.")
                             << QByteArray("точка, тире, тире, точка, тире, точка");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestBoardPlan::spokenCode()
{
    QFETCH(QByteArray, code);
    QFETCH(QByteArray, spoken);
    QCOMPARE(bytes(SpokenCode(code.toStdString())), spoken);
}

// A code cell says its code first and a letter cell its letter first, so the two cells of a column
// sound different from the start. In speech the space of "Е Ё" becomes the word for "or".
void TestBoardPlan::cellSpeech_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("description");
    QTest::newRow("code of А") << 0 << QByteArray("точка, тире, буква А") << QByteArray();
    QTest::newRow("letter А") << 1 << QByteArray("буква А, точка, тире")
                              << QByteArray("щелчок вписывает букву в ответ");
    QTest::newRow("code of Е Ё") << 10 << QByteArray("точка, буква Е или Ё") << QByteArray();
    QTest::newRow("letter Е Ё") << 11 << QByteArray("буква Е или Ё, точка")
                                << QByteArray("щелчок вписывает букву в ответ");
    QTest::newRow("code of Я") << 62 << QByteArray("точка, тире, точка, тире, буква Я")
                               << QByteArray();
    // Index 68 is the third letter of the word. Its place in the word is spoken and not the
    // letter, which would give away the answer.
    QTest::newRow("message 3") << 68 << QByteArray("буква 3 из 7: точка, тире, тире, точка")
                               << QByteArray("закодированная буква 3 из 7");
}

void TestBoardPlan::cellSpeech()
{
    QFETCH(int, index);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, description);
    const BoardPlan plan = BuildBoard(LessonWord);
    // Rows may name text cells only, as std::get throws for an answer cell.
    const auto& cell = std::get<TextCellSpec>(plan.cells[static_cast<std::size_t>(index)]);
    QCOMPARE(bytes(cell.speech.name), name);
    QCOMPARE(bytes(cell.speech.description), description);
}

void TestBoardPlan::answerSpeech()
{
    // The position comes first, then the length of the word.
    QCOMPARE(bytes(AnswerName(3, 7)), QByteArray("ответ, буква 3 из 7"));
    // An empty cell is announced with a word of its own, so it does not stay silent.
    QCOMPARE(bytes(AnswerContentSpeech("")), QByteArray("пусто"));
    QCOMPARE(bytes(AnswerContentSpeech("Ё")), QByteArray("вписано: Ё"));
    QCOMPARE(bytes(FilledSpeech(3, "У")), QByteArray("в клетку 3 вписано: У"));
}

void TestBoardPlan::messageSpeechNeverNamesTheLetter()
{
    // Every letter of the alphabet as a word of one letter, so each code is tried.
    for (int column = 1; column <= MorseColumnCount; ++column) {
        // The first letter stands for the entry. In column 6 that is Е, whose code Ё shares, so no
        // code is left out.
        const std::string_view letter = LetterAt(MorseText(LetterRow, column), 1);
        const std::vector<CellSpec> cells = BuildMessage(letter);
        const auto& message = std::get<TextCellSpec>(cells.front());
        // An empty name would pass the search below without proving anything.
        QVERIFY(!message.speech.name.empty());
        // The search compares bytes and so tells capitals from small letters. The table's capital
        // letter does not match the small letters of the spoken words around it.
        for (const std::string& said : {message.speech.name, message.speech.description})
            QVERIFY2(said.find(letter) == std::string::npos, said.c_str());
    }
}

// The geometry uses plain QRect values and no widgets, so the tests run without an application
// object.
QTEST_APPLESS_MAIN(TestBoardPlan)
#include "tst_boardplan.moc"
