/*
 * Checks the Morse table and the UTF-8 letter functions with Qt Test. A slot ending in _data lists
 * the rows, and the slot of the same name runs once for each row and reads its values with QFETCH.
 * The expected values are typed out here or rebuilt by encode, so a slip in the table shows as a
 * difference. Core texts pass through bytes() so that both sides of a comparison are QByteArray.
 */
#include <QTest>

#include "bytes.h"

#include "morse_alphabet.h"

using namespace morse;

namespace
{

// Writes a sequence of dots and dashes as the table does: one space between two equal
// neighbours, nothing between a dot and a dash.
QByteArray encode(const QByteArray& symbols)
{
    // The symbols "__." become "_ _.", with a space between the two dashes and none before the
    // dot.
    QByteArray text;
    for (qsizetype i = 0; i < symbols.size(); ++i) {
        // The test for i > 0 keeps the first symbol from looking at index -1.
        if (i > 0 && symbols[i] == symbols[i - 1])
            text += ' ';
        text += symbols[i];
    }
    return text;
}

} // namespace

class TestAlphabet : public QObject
{
    Q_OBJECT
private slots:
    void table_data();
    void table();
    void codesFollowTheSpacingRule_data();
    void codesFollowTheSpacingRule();
    void tableRejectsCellsOutsideIt();
    void findCode_data();
    void findCode();
    void lessonWordCodes();
    void letterCount_data();
    void letterCount();
    void letterAt_data();
    void letterAt();
};

void TestAlphabet::table_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QByteArray>("letters");
    QTest::addColumn<QByteArray>("code");
    // A second copy of the alphabet in column order, kept apart from MorseTable on purpose: a
    // change to an entry has to be made in both places.
    const QList<std::pair<QByteArray, QByteArray>> expected = {
        {"А", "._"},     {"Б", "_. . ."},  {"В", "._ _"},   {"Г", "_ _."},   {"Д", "_. ."},
        {"Е Ё", "."},    {"Ж", ". . ._"},  {"З", "_ _. ."}, {"И", ". ."},    {"Й", "._ _ _"},
        {"К", "_._"},    {"Л", "._. ."},   {"М", "_ _"},    {"Н", "_."},     {"О", "_ _ _"},
        {"П", "._ _."},  {"Р", "._."},     {"С", ". . ."},  {"Т", "_"},      {"У", ". ._"},
        {"Ф", ". ._."},  {"Х", ". . . ."}, {"Ц", "_._."},   {"Ч", "_ _ _."}, {"Ш", "_ _ _ _"},
        {"Щ", "_ _._"},  {"Ъ", "._ _._."}, {"Ы", "_._ _"},  {"Ь", "_. ._"},  {"Э", ". ._. ."},
        {"Ю", ". ._ _"}, {"Я", "._._"},
    };
    // Guards the indexing below: on a mismatch QCOMPARE leaves the function before the loop can
    // run past the list.
    QCOMPARE(expected.size(), MorseColumnCount);
    for (int column = 1; column <= MorseColumnCount; ++column) {
        // Columns count from 1 and the list from 0.
        const auto& [letters, code] = expected[column - 1];
        QTest::addRow("%d %s", column, letters.constData()) << column << letters << code;
    }
}

void TestAlphabet::table()
{
    QFETCH(int, column);
    QFETCH(QByteArray, letters);
    QFETCH(QByteArray, code);
    QCOMPARE(bytes(MorseText(LetterRow, column)), letters);
    QCOMPARE(bytes(MorseText(CodeRow, column)), code);
    QVERIFY(MorseText(LetterRow, column).size() <= MorseTextMaxBytes);
    QVERIFY(MorseText(CodeRow, column).size() <= MorseTextMaxBytes);
}

void TestAlphabet::codesFollowTheSpacingRule_data()
{
    QTest::addColumn<QByteArray>("code");
    for (int column = 1; column <= MorseColumnCount; ++column)
        QTest::addRow("%d", column) << bytes(MorseText(CodeRow, column));
}

void TestAlphabet::codesFollowTheSpacingRule()
{
    QFETCH(QByteArray, code);
    QByteArray symbols = code;
    // Drops the spaces so that encode has to put them back. The code "_. ._" becomes "_.._" and
    // returns as "_. ._", whereas a stray space in "_ ." would be lost and the comparison would
    // fail.
    symbols.replace(' ', "");
    // Without this an entry made of spaces would pass the symbol loop without a single check.
    QVERIFY(!symbols.isEmpty());
    for (char symbol : symbols)
        QVERIFY2(symbol == '.' || symbol == '_', code.constData());
    QCOMPARE(encode(symbols), code);
}

void TestAlphabet::tableRejectsCellsOutsideIt()
{
    // Tries the nearest values outside each edge: columns 0 and 33, then rows 0 and 3.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, MorseText(CodeRow, 0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, MorseText(LetterRow, 33));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, MorseText(0, 1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, MorseText(3, 1));
}

void TestAlphabet::findCode_data()
{
    QTest::addColumn<QByteArray>("letter");
    QTest::addColumn<int>("column"); // 0: not found
    QTest::addColumn<QByteArray>("code");
    QTest::newRow("Е") << QByteArray("Е") << 6 << QByteArray(".");
    QTest::newRow("Ё shares Е's entry") << QByteArray("Ё") << 6 << QByteArray(".");
    QTest::newRow("Й") << QByteArray("Й") << 10 << QByteArray("._ _ _");
    QTest::newRow("А") << QByteArray("А") << 1 << QByteArray("._");
    QTest::newRow("Я") << QByteArray("Я") << 32 << QByteArray("._._");
    QTest::newRow("latin Q") << QByteArray("Q") << 0 << QByteArray();
    // Letters are compared byte for byte, without folding case, so small letters are not found.
    QTest::newRow("lower-case е") << QByteArray("е") << 0 << QByteArray();
    QTest::newRow("empty") << QByteArray() << 0 << QByteArray();
    QTest::newRow("the space inside Е Ё") << QByteArray(" ") << 0 << QByteArray();
    // This text does stand in the table, but it counts as three letters, and FindCode takes
    // exactly one.
    QTest::newRow("a whole entry text") << QByteArray("Е Ё") << 0 << QByteArray();
    QTest::newRow("two letters") << QByteArray("АБ") << 0 << QByteArray();
    // A lone 0xD0 counts as one letter and so passes the count check. It is still not found,
    // because the search compares it with whole two-byte letters and not with their first bytes.
    QTest::newRow("first byte of А") << QByteArray("\xD0") << 0 << QByteArray();
}

void TestAlphabet::findCode()
{
    QFETCH(QByteArray, letter);
    QFETCH(int, column);
    QFETCH(QByteArray, code);
    const std::optional<int> found = FindCode(letter.toStdString());
    // Rows with column 0 expect no result, so there is no code to compare and the test ends early.
    if (column == 0) {
        QVERIFY2(!found, qPrintable(QString::number(found.value_or(0))));
        return;
    }
    // Must come before the optional is dereferenced below.
    QVERIFY(found);
    QCOMPARE(*found, column);
    QCOMPARE(bytes(MorseText(CodeRow, *found)), code);
}

void TestAlphabet::lessonWordCodes()
{
    const QByteArrayList expected = {". ._", ". . .", "._ _.", ".", ". . . .", "_ _ _", "._ _"};
    // Keeps the word and the list equally long, so expected[k - 1] stays in range.
    QCOMPARE(LetterCount(LessonWord), int(expected.size()));
    for (int k = 1; k <= LetterCount(LessonWord); ++k) {
        const std::optional<int> column = FindCode(LetterAt(LessonWord, k));
        QVERIFY(column);
        QCOMPARE(bytes(MorseText(CodeRow, *column)), expected[k - 1]);
    }
}

void TestAlphabet::letterCount_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("letters");
    QTest::newRow("lesson word") << bytes(LessonWord) << 7;
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("ascii") << QByteArray("._ _") << 4;
    QTest::newRow("Е Ё") << QByteArray("Е Ё") << 3;
    QTest::newRow("emoji") << QByteArray("😀") << 1;
    // Counting goes by code points: the base letter and the combining mark U+0308 are two,
    // although they are drawn as one letter.
    QTest::newRow("decomposed Ё") << QByteArray("Е\xCC\x88") << 2;
    QTest::newRow("truncated А") << QByteArray("\xD0") << 1;
    QTest::newRow("word cut inside its last letter") << QByteArray("УСП\xD0") << 4;
    // 0xF0 asks for four bytes and finds three, so it counts alone. The two continuation bytes
    // left then count one by one, giving 3.
    QTest::newRow("truncated emoji") << QByteArray("\xF0\x9F\x98") << 3;
    QTest::newRow("stray continuation bytes") << QByteArray("\x80\xBF") << 2;
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << 2;
    // After 0xE0 the second byte must be at least 0xA0. 0x80 is below that, so all three bytes
    // count singly.
    QTest::newRow("overlong three-byte") << QByteArray("\xE0\x80\xAF") << 3;
    // After 0xED the second byte may be at most 0x9F, which keeps surrogates out; 0xA0 is just
    // above it.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << 3;
    // After 0xF4 the limit is 0x8F, so 0x90 is the first value refused.
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << 4;
    QTest::newRow("lead byte FF") << QByteArray("\xFF"
                                                "А")
                                  << 2;
    // The literal is split because "a" and "b" are hex digits and would be read as part of the
    // escape. 0xE2 has enough bytes after it, but "a" is no continuation byte, so the three count
    // singly.
    QTest::newRow("lead then ascii") << QByteArray("\xE2"
                                                   "ab")
                                     << 3;
}

void TestAlphabet::letterCount()
{
    QFETCH(QByteArray, text);
    QFETCH(int, letters);
    QCOMPARE(LetterCount(text.toStdString()), letters);
}

void TestAlphabet::letterAt_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("k");
    QTest::addColumn<QByteArray>("letter");
    QTest::newRow("first of word") << bytes(LessonWord) << 1 << QByteArray("У");
    QTest::newRow("4th of word") << bytes(LessonWord) << 4 << QByteArray("Е");
    QTest::newRow("7th of word") << bytes(LessonWord) << 7 << QByteArray("В");
    QTest::newRow("past the end") << bytes(LessonWord) << 8 << QByteArray();
    QTest::newRow("zero") << bytes(LessonWord) << 0 << QByteArray();
    QTest::newRow("negative") << bytes(LessonWord) << -1 << QByteArray();
    QTest::newRow("of empty") << QByteArray() << 1 << QByteArray();
    // The emoji is four bytes long, so a walk by bytes would return a fragment here and miss the
    // "b" of the next row.
    QTest::newRow("emoji whole") << QByteArray("a😀b") << 2 << QByteArray("😀");
    QTest::newRow("byte after emoji") << QByteArray("a😀b") << 3 << QByteArray("b");
    // The stray 0xD0 is followed by the lead byte of "Б", not by a continuation byte. It stands
    // alone and "Б" stays whole as letter 3.
    QTest::newRow("stray byte alone") << QByteArray("А\xD0Б") << 2 << QByteArray("\xD0");
    QTest::newRow("letter after stray byte") << QByteArray("А\xD0Б") << 3 << QByteArray("Б");
    QTest::newRow("truncated at end") << QByteArray("Б\xD0") << 2 << QByteArray("\xD0");
    QTest::newRow("truncated emoji, last byte")
        << QByteArray("\xF0\x9F\x98") << 3 << QByteArray("\x98");
}

void TestAlphabet::letterAt()
{
    QFETCH(QByteArray, text);
    QFETCH(int, k);
    QFETCH(QByteArray, letter);
    // A copy without a terminating NUL, so a read past the end is not hidden by one.
    const std::string owned = text.toStdString();
    // The view points into owned, which therefore has to be a named variable that lives through
    // the call.
    QCOMPARE(bytes(LetterAt(std::string_view(owned.data(), owned.size()), k)), letter);
}

// Runs without an application object, which these tests do not need. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestAlphabet)
#include "tst_alphabet.moc"
