#include "lesson_window.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "answer_rules.h"
#include "default_font.h"
#include "lesson_accessibility.h"
#include "lesson_config.h"
#include "lesson_look.h"
#include "morse_alphabet.h"
#include "png_pictures.h"
#include "screen_fit.h"

const QString TForm1::Title = QStringLiteral("Азбука Морзе");

namespace
{

using lesson_look::arial;
using lesson_look::CellWhite;
using lesson_look::PanelGrey;
using lesson_look::TextBlue;

QFont cellFont(const QWidget* area)
{
    return lesson_look::cellFont(area->font());
}

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void fillWith(QWidget* widget, const QColor& colour)
{
    setColour(widget, QPalette::Window, colour);
    widget->setAutoFillBackground(true);
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                  const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    return label;
}

// Widens a label whose text is wider than its design width, to the right or about its centre:
// font metrics differ a little between systems, and a cut text looks broken.
void growToText(QLabel* label, bool keepCentre = false)
{
    const int needed = label->fontMetrics().horizontalAdvance(label->text()) +
                       label->contentsMargins().left() + label->contentsMargins().right();
    if (needed <= label->width())
        return;
    const QRect old = label->geometry();
    const int extra = needed - old.width();
    label->setGeometry(old.left() - (keepCentre ? (extra + 1) / 2 : 0), old.top(), needed,
                       old.height());
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text,
                        const QRect& geometry)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setFocusPolicy(Qt::StrongFocus);
    // Enter and Return press the focused button, as on a dialog; this is not a default button.
    button->setAutoDefault(true);
    return button;
}

// A group box whose cells are placed in a 676 x 42 client area inside its frame and title,
// starting at TForm1::AreaOrigin. The cells are the box's own children: a screen reader then
// meets the box's title as the context of the cells.
QGroupBox* makeArea(QWidget* parent, const QString& name, const QString& title, int top)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    box->setAccessibleName(title);
    box->setGeometry(10, top, 680, 60);
    box->setFocusPolicy(Qt::NoFocus);
    fillWith(box, PanelGrey);
    return box;
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void styleCell(QWidget* cell, QWidget* area, const QString& name)
{
    cell->setObjectName(name);
    cell->setFont(cellFont(area));
    cell->setFixedSize(morse::CellWidth, morse::CellHeight);
}

// A white, single-bordered static text cell with its text centred.
StaticTextCell* makeStaticCell(QWidget* area, const QString& name, const QString& caption)
{
    auto* cell = new StaticTextCell(area);
    styleCell(cell, area, name);
    fillWith(cell, CellWhite);
    cell->setFrameStyle(QFrame::Box | QFrame::Plain);
    cell->setLineWidth(1);
    cell->setAlignment(Qt::AlignCenter);
    cell->setText(caption);
    return cell;
}

// A message box is as narrow as its message, and title bars then cut the title short. This
// widens it to the title's width in the title-bar font plus room for the bar's icon and
// buttons (about six line heights on the usual themes).
void widenForTitle(QMessageBox& box)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(box.windowTitle()) + 6 * metrics.height();
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    installLessonAccessibility();
    preloadStylePictures(style());
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Title);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(lesson_look::windowFont());
    setFixedSize(700, 500);
    // Placed before the window exists, the position is the frame's, and a window manager
    // then shifts the window by its frame, which refits it (moveEvent).
    fitOnScreen();

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 700, 500);
    fillWith(Panel1, PanelGrey);

    Button2 = makeButton(Panel1, QStringLiteral("Button2"), QStringLiteral("Выход"),
                         QRect(607, 456, 83, 28));
    Button3 = makeButton(Panel1, QStringLiteral("Button3"), QStringLiteral("Проверить"),
                         QRect(319, 456, 83, 28));

    Label1 = makeLabel(Panel1, QStringLiteral("Label1"), QStringLiteral("Тема урока: В мире кодов"),
                       QRect(10, 16, 220, 22), arial(18));
    setColour(Label1, QPalette::WindowText, TextBlue);
    QString credit = QStringLiteral("Автор: учитель информатики");
    if (const QString more = QString::fromUtf8(morse::AuthorCredit); !more.isEmpty())
        credit += QLatin1Char(' ') + more;
    Label3 = makeLabel(Panel1, QStringLiteral("Label3"), credit, QRect(10, 48, 436, 17), arial(14));
    Label4 = makeLabel(Panel1, QStringLiteral("Label4"),
                       QStringLiteral("Задание: декодируйте сообщение, записанное азбукой Морзе"),
                       QRect(10, 80, 618, 25), arial(20, true));
    for (QLabel* label : {Label1, Label3, Label4})
        growToText(label);

    GroupBox1 = makeArea(Panel1, QStringLiteral("GroupBox1"),
                         QStringLiteral("Закодированное сообщение"), 115);
    GroupBox2 = makeArea(Panel1, QStringLiteral("GroupBox2"),
                         QStringLiteral("Декодированное сообщение"), 176);

    Label2 = makeLabel(Panel1, QStringLiteral("Label2"), Title, QRect(304, 240, 94, 18), arial(15));
    setColour(Label2, QPalette::WindowText, TextBlue);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    growToText(Label2, true);

    // Samples of a message cell and an answer cell, kept from the design and never shown.
    StaticText1 =
        makeStaticCell(GroupBox1, QStringLiteral("StaticText1"), QStringLiteral("._ _._ _."));
    StaticText1->move(AreaOrigin + QPoint(4, 3));
    StaticText1->hide();
    connect(StaticText1, &StaticTextCell::clicked, this, [this] { StaticText1Click(StaticText1); });

    // Until the constructor ends: the sample below and the answer cells FormCreate() makes
    // are line edits.
    const DefaultFontStandIn standIn(font());
    Edit1 = new AnswerEdit(GroupBox2);
    styleCell(Edit1, GroupBox2, QStringLiteral("Edit1"));
    Edit1->move(AreaOrigin + QPoint(4, 6));
    Edit1->setFocusPolicy(Qt::NoFocus);
    Edit1->hide();

    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);

    FormCreate();
    Button2->setFocus();
}

QWidget* TForm1::areaWidget(morse::Area area) const
{
    switch (area) {
    case morse::Area::Table:
        return Panel1;
    case morse::Area::Message:
        return GroupBox1;
    case morse::Area::Answer:
        return GroupBox2;
    }
    return Panel1;
}

void TForm1::FormCreate()
{
    const morse::BoardPlan plan = morse::BuildBoard(morse::LessonWord);
    Tag = 0;
    for (const morse::CellSpec& cell : plan.cells) {
        if (const auto* text = std::get_if<morse::TextCellSpec>(&cell))
            CreateCell(fromUtf8(text->name), fromUtf8(text->caption), areaWidget(text->area),
                       text->left, text->top, text->clickableTest, text->speech);
        else
            CreateAnswerCell(std::get<morse::AnswerCellSpec>(cell).left);
    }
    QWidget* previous = Button3;
    for (int position = 1; position <= Tag; ++position) {
        AnswerEdit* cell = AnswerCells[static_cast<std::size_t>(position - 1)];
        cell->setAccessibleName(fromUtf8(morse::AnswerName(position, Tag)));
        setTabOrder(previous, cell);
        previous = cell;
    }
}

StaticTextCell* TForm1::CreateCell(const QString& name, const QString& caption, QWidget* area,
                                   int left, int top, bool clickableTest,
                                   const morse::CellSpeech& speech)
{
    StaticTextCell* cell = makeStaticCell(area, name, caption);
    if (!speech.name.empty())
        cell->setAccessibleName(fromUtf8(speech.name));
    if (!speech.description.empty())
        cell->setAccessibleDescription(fromUtf8(speech.description));
    cell->move(QPoint(left, top) + (area == Panel1 ? QPoint() : AreaOrigin));
    if (morse::IsClickable(caption.toStdString(), clickableTest)) {
        cell->setCursor(Qt::PointingHandCursor);
        connect(cell, &StaticTextCell::clicked, this, [this, cell] { StaticText1Click(cell); });
    }
    return cell;
}

AnswerEdit* TForm1::CreateAnswerCell(int left)
{
    // The board plan refuses words longer than the list, so this never runs past it.
    Q_ASSERT(Tag < morse::AnswerCapacity);
    if (Tag >= morse::AnswerCapacity)
        return nullptr;
    ++Tag;
    auto* cell = new AnswerEdit(GroupBox2);
    AnswerCells[static_cast<std::size_t>(Tag - 1)] = cell;
    styleCell(cell, GroupBox2, QStringLiteral("otvet_uspehov%1").arg(Tag));
    // Not redundant on an empty cell: clear() gives the new line edit's text cursor its first
    // position. Without it, the first time the focus comes in, Orca says only the key pressed
    // and not the cell.
    cell->clear();
    cell->move(AreaOrigin + QPoint(left, 6));
    answerPointers.push_back(&cell->rulesCell());
    return cell;
}

morse::AnswerCells TForm1::answerList() const
{
    return answerPointers;
}

void TForm1::StaticText1Click(StaticTextCell* sender)
{
    // The focus moves on to the next cell, whose announcement then says what went where.
    const std::string letter = OneCapitalLetter(sender->text()).toStdString();
    for (int position = 1; position < Tag; ++position)
        if (AnswerCells[static_cast<std::size_t>(position - 1)]->hasFocus())
            AnswerCells[static_cast<std::size_t>(position)]->setSpokenNote(
                fromUtf8(morse::FilledSpeech(position, letter)));
    morse::FillFocusedCell(answerList(), sender->text().toStdString());
}

void TForm1::Button3Click()
{
    morse::CheckAnswers(answerList(), [this](std::string_view message) {
        QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                        fromUtf8(message), QMessageBox::Ok, this);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        widenForTitle(box);
        box.exec();
        // Not every platform hands activation back to the window when the box goes.
        activateWindow();
    });
}

void TForm1::Button2Click()
{
    close();
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // A window manager frames the window after it is shown, and the window is fitted again
    // once the frame is known. While it frames the window, Qt may report a passing position,
    // so the fit starts from the design position, not from the current one.
    if (isVisible() && windowHandle() && windowHandle()->frameMargins() != fittedMargins)
        fitOnScreen();
}

void TForm1::fitOnScreen()
{
    fittedMargins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QRect frame(DesignPosition, size().grownBy(fittedMargins));
    QScreen* where = QGuiApplication::screenAt(frame.center());
    if (!where)
        where = screen();
    move(fittedTopLeft(frame, where->availableGeometry()));
}
