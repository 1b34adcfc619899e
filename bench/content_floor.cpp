/*
 * Paints the lesson window's first frame in a single paint event, without child widgets: labels,
 * two titled boxes, the cells of the board plan and two buttons. paintEvent decides the order, and
 * each helper draws one element at coordinates meant for a 700 x 500 window. The helpers share one
 * painter and its state: text comes out in the font set last, and drawLabel leaves its own font
 * behind, so paintEvent sets the font again before the boxes, the cells and the buttons. Cell
 * positions come from BuildBoard as offsets within an area, which paintEvent turns into window
 * coordinates.
 */
#include "content_floor.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <qdrawutil.h>

#include <array>

#include "board_plan.h"
#include "lesson_config.h"
#include "lesson_look.h"
#include "morse_alphabet.h"

using namespace lesson_look;

namespace
{

// Where the lesson places its cells inside a box: below its frame's top and title.
constexpr QPoint AreaOrigin{2, 16};
// The boxes stack with one free pixel row between them: this one covers y 115 to 174 and the next
// starts at 176. Taking AreaOrigin's 2 px off both sides of 680 leaves the 676 px on which
// AnswerCapacity is based.
const QRect MessageBox(10, 115, 680, 60);
const QRect AnswerBox(10, 176, 680, 60);

QString fromUtf8(std::string_view text)
{
    // A string_view need not end in a null byte, so the length is passed along; Qt counts in a
    // signed type, hence the cast.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt's Fusion style draws box frames as a nine-part picture; these are its corners, 6 x 6
// each, and one pixel of each edge and of the middle, which are stretched between them.
QPixmap boxFramePicture()
{
    // Stored row by row. Each side is 6 + 1 + 6 = 13 pixels, which has to agree with the margins
    // of 6 that drawBox passes to qDrawBorderPixmap.
    static constexpr std::array<QRgb, 13 * 13> argb = {
        0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff,
        0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, //
        0x00ffffff, 0x0d272727, 0x345d5d5d, 0x346c6c6c, 0x32757575, 0x32757575, 0x32757575,
        0x32757575, 0x32757575, 0x32757575, 0x346c6c6c, 0x37666666, 0x0c151515, //
        0x00ffffff, 0x39626262, 0x1f5a5a5a, 0x0a000000, 0x08000000, 0x07000000, 0x07000000,
        0x07000000, 0x07000000, 0x08000000, 0x0a000000, 0x1e5e5e5e, 0x355b5b5b, //
        0x00ffffff, 0x346c6c6c, 0x09000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
        0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x09000000, 0x346c6c6c, //
        0x00ffffff, 0x32757575, 0x08000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
        0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x08000000, 0x32757575, //
        0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
        0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575, //
        0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
        0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575, //
        0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
        0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575, //
        0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
        0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575, //
        0x00ffffff, 0x32757575, 0x08000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
        0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x08000000, 0x32757575, //
        0x00ffffff, 0x346c6c6c, 0x09000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000,
        0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x09000000, 0x346c6c6c, //
        0x00ffffff, 0x355b5b5b, 0x1e5e5e5e, 0x0a000000, 0x08000000, 0x07000000, 0x07000000,
        0x07000000, 0x07000000, 0x08000000, 0x0a000000, 0x1f5a5a5a, 0x39626262, //
        0x00ffffff, 0x0c151515, 0x37666666, 0x346c6c6c, 0x32757575, 0x32757575, 0x32757575,
        0x32757575, 0x32757575, 0x32757575, 0x346c6c6c, 0x345d5d5d, 0x0d272727,
    };
    // This QImage constructor uses the array in place, so the array must outlive the image; being
    // static, it does. A row takes 13 * 4 = 52 bytes, as ARGB32 holds four bytes per pixel.
    const QImage image(reinterpret_cast<const uchar*>(argb.data()), 13, 13, 13 * 4,
                       QImage::Format_ARGB32);
    return QPixmap::fromImage(image);
}

// A box with its title, as Fusion draws a group box: the frame below the title's line.
void drawBox(QPainter& painter, const QPixmap& frame, const QRect& box, const QString& title,
             const QPalette& palette)
{
    const QFontMetrics metrics = painter.fontMetrics();
    // Depends on the painter's current font, so the caller sets the window font first. A font up
    // to 14 px high puts the frame 17 px below the box's top, which is y 132 for MessageBox; a 16
    // px font makes it 19.
    const int frameTop = std::max(14, metrics.height()) + 3;
    qDrawBorderPixmap(&painter, box.adjusted(0, frameTop, 0, 0), QMargins(6, 6, 6, 6), frame);
    painter.setPen(palette.color(QPalette::WindowText));
    const QRect titleRect(box.topLeft() + QPoint(0, 1),
                          metrics.boundingRect(title).size() + QSize(2, 2));
    painter.drawText(titleRect, Qt::AlignLeft | Qt::TextShowMnemonic, title);
}

// A bordered white cell with its text centred.
void drawTextCell(QPainter& painter, const QRect& cell, const QString& text,
                  const QPalette& palette)
{
    // The fill covers the whole cell, so the one-pixel border must come after it. The text then
    // gets the area inside that border.
    painter.fillRect(cell, CellWhite);
    qDrawPlainRect(&painter, cell, palette.color(QPalette::WindowText), 1);
    painter.setPen(palette.color(QPalette::WindowText));
    painter.drawText(cell.adjusted(1, 1, -1, -1), Qt::AlignCenter, text);
}

// An empty one-letter line edit, as Fusion draws it: white, with a rounded outline and a faint
// shadow under its top edge.
void drawAnswerCell(QPainter& painter, const QRect& cell, const QPalette& palette)
{
    // The fill stays one pixel inside the cell, so that the panel colour still shows at the
    // corners outside the rounded outline.
    painter.fillRect(cell.adjusted(1, 1, -1, -1), palette.color(QPalette::Base));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // With antialiasing, a one-pixel line on whole coordinates would smear over two pixel rows;
    // half a pixel of shift centres it on one. The outline is made 1 px smaller each way to match:
    // 56 x 26 plus the pen fills the 57 x 27 cell.
    painter.translate(0.5, 0.5);
    painter.setPen(palette.color(QPalette::Window).darker(140));
    painter.drawRoundedRect(cell.adjusted(0, 0, -1, -1), 2, 2);
    painter.setPen(QColor(0, 0, 0, 18));
    painter.drawLine(QPoint(cell.left() + 2, cell.top() + 1),
                     QPoint(cell.right() - 2, cell.top() + 1));
    painter.restore();
}

// A push button of an inactive window, as Fusion draws it: a light vertical gradient in a
// rounded outline, with a faint inner line, and its text centred.
void drawButton(QPainter& painter, const QRect& button, const QString& text,
                const QPalette& palette)
{
    QColor face = palette.color(QPalette::Button);
    // Dark faces are lightened more than light ones: a grey value of 120 gives (180 - 120) / 6 =
    // 10, so 110 %, while anything above 174 falls back to the minimum of 101 %.
    face = face.lighter(100 + std::max(1, (180 - qGray(face.rgb())) / 6));
    // A pure grey has hue -1 in Qt, which setHsv accepts, so a colourless button face passes
    // through unchanged here.
    face.setHsv(face.hue(), static_cast<int>(face.saturation() * 0.75), face.value());
    const QColor shaded = face.darker(104);
    QLinearGradient gradient(button.center().x(), button.top(), button.center().x(),
                             button.bottom());
    gradient.setColorAt(0, shaded.lighter(124));
    gradient.setColorAt(1, shaded.lighter(102));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The shift up works together with the outline's top, moved down by 1: for a button at y 456
    // with height 28 the outline runs from 456.5 to 483.5, the centres of its first and last pixel
    // rows.
    painter.translate(0.5, -0.5);
    const QRect outline = button.adjusted(0, 1, -1, 0);
    // The gradient is laid down first with an invisible pen. The dark outline and the faint white
    // line inside it follow without a brush, since a later fill would cover them.
    painter.setPen(Qt::transparent);
    painter.setBrush(gradient);
    painter.drawRoundedRect(outline, 2.0, 2.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(palette.color(QPalette::Window).darker(140));
    painter.drawRoundedRect(outline, 2.0, 2.0);
    painter.setPen(QColor(255, 255, 255, 30));
    painter.drawRoundedRect(outline.adjusted(1, 1, -1, -1), 2.0, 2.0);
    painter.restore();

    // Drawn after restore(), so the half-pixel shift does not blur or move the text.
    painter.setPen(palette.color(QPalette::ButtonText));
    painter.drawText(button.adjusted(1, 1, -1, -1),
                     Qt::AlignVCenter | Qt::AlignHCenter | Qt::TextShowMnemonic, text);
}

// A label's text in its design rectangle, widened to the text as the lesson widens it.
void drawLabel(QPainter& painter, QRect rect, const QString& text, const QFont& font,
               const QColor& colour, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    painter.setFont(font);
    const int extra = painter.fontMetrics().horizontalAdvance(text) - rect.width();
    if (extra > 0) {
        // A centred label grows on both sides to keep its middle: 5 px too narrow, it starts 3 px
        // further left and ends 2 px further right. A left-aligned one grows only to the right. A
        // text that fits leaves the rectangle alone.
        const int left = alignment & Qt::AlignHCenter ? rect.left() - (extra + 1) / 2 : rect.left();
        rect = QRect(left, rect.top(), rect.width() + extra, rect.height());
    }
    painter.setPen(colour);
    painter.drawText(rect, static_cast<int>(alignment), text);
}

} // namespace

ContentFloor::ContentFloor()
{
    setWindowTitle(QStringLiteral("Азбука Морзе"));
    // paintEvent places everything by constants, so nothing would follow a change of size.
    setFixedSize(700, 500);
    setFont(windowFont());
}

// Ignores the event's region and repaints the whole window each time, from the background forward.
void ContentFloor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPalette look = palette();
    // Changed in a local copy, so the widget's own palette stays as it is. The helpers derive
    // their outline colours from this entry by darkening it, and so match the panel.
    look.setColor(QPalette::Window, PanelGrey);
    painter.fillRect(rect(), PanelGrey);

    const QColor black = look.color(QPalette::WindowText);
    drawLabel(painter, QRect(10, 16, 220, 22), QStringLiteral("Тема урока: В мире кодов"),
              arial(18), TextBlue);
    QString credit = QStringLiteral("Автор: учитель информатики");
    if (const QString more = QString::fromUtf8(morse::AuthorCredit); !more.isEmpty())
        credit += QLatin1Char(' ') + more;
    drawLabel(painter, QRect(10, 48, 436, 17), credit, arial(14), black);
    drawLabel(painter, QRect(10, 80, 618, 25),
              QStringLiteral("Задание: декодируйте сообщение, записанное азбукой Морзе"),
              arial(20, true), black);

    // The labels above left their own font on the painter; drawBox both measures and draws with
    // the current one.
    painter.setFont(windowFont());
    const QPixmap frame = boxFramePicture();
    drawBox(painter, frame, MessageBox, QStringLiteral("Закодированное сообщение"), look);
    drawBox(painter, frame, AnswerBox, QStringLiteral("Декодированное сообщение"), look);

    drawLabel(painter, QRect(304, 240, 94, 18), QStringLiteral("Азбука Морзе"), arial(15), TextBlue,
              Qt::AlignHCenter | Qt::AlignTop);

    painter.setFont(cellFont(windowFont()));
    const QSize cellSize(morse::CellWidth, morse::CellHeight);
    // The loop's reference to `cells` keeps the whole temporary plan alive until the loop ends.
    // The cells are drawn in creation order, with the cell font set above.
    for (const morse::CellSpec& cell : morse::BuildBoard(morse::LessonWord).cells) {
        if (const auto* text = std::get_if<morse::TextCellSpec>(&cell)) {
            // Table cells already count from the window's corner and need no offset. The first
            // code of the word, at (4, 6) in its box, lands at (10 + 2 + 4, 115 + 16 + 6) = (16,
            // 137).
            QPoint where(text->left, text->top);
            if (text->area == morse::Area::Message)
                where += MessageBox.topLeft() + AreaOrigin;
            else if (text->area == morse::Area::Answer)
                where += AnswerBox.topLeft() + AreaOrigin;
            drawTextCell(painter, QRect(where, cellSize), fromUtf8(text->caption), look);
        } else {
            // An answer cell's plan holds only its left edge. The top of 6 repeats the RowTop of
            // the codes in board_plan.cpp and has to stay equal to it for the two rows to match.
            const int left = std::get<morse::AnswerCellSpec>(cell).left;
            drawAnswerCell(
                painter, QRect(AnswerBox.topLeft() + AreaOrigin + QPoint(left, 6), cellSize), look);
        }
    }

    // Back from the cell font, which drawButton would otherwise use for its text.
    painter.setFont(windowFont());
    drawButton(painter, QRect(319, 456, 83, 28), QStringLiteral("Проверить"), look);
    drawButton(painter, QRect(607, 456, 83, 28), QStringLiteral("Выход"), look);
}
