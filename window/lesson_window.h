#pragma once

#include <QGroupBox>
#include <QMargins>
#include <QWidget>

#include <array>
#include <vector>

#include "board_plan.h"
#include "cell_widgets.h"

class QLabel;
class QPushButton;

// The lesson's one window: its fixed controls, the board cells built from the board plan when
// it is created, and the handlers that wire clicks and buttons to the answer rules.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    static const QString Title;
    // Where the window's frame opens when the screen has room for it there.
    static constexpr QPoint DesignPosition{260, 162};

    explicit TForm1(QWidget* parent = nullptr);

    // Fixed controls, named as on the lesson's design.
    QWidget* Panel1;
    QPushButton* Button2;
    QPushButton* Button3;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    StaticTextCell* StaticText1;
    AnswerEdit* Edit1;

    // The answer cells in creation order; Tag counts them.
    std::array<AnswerEdit*, morse::AnswerCapacity> AnswerCells{};
    int Tag = 0;

    // The areas the message and answer cells sit in, and where inside each the positions of
    // its cells are measured from: the top-left corner of the client area inside the box's
    // frame and title.
    QWidget* messageArea() const { return GroupBox1; }
    QWidget* answerArea() const { return GroupBox2; }
    static constexpr QPoint AreaOrigin{2, 16};

    void StaticText1Click(StaticTextCell* sender);
    void Button3Click();
    void Button2Click();

protected:
    void moveEvent(QMoveEvent* event) override;

private:
    void FormCreate();
    void fitOnScreen();
    StaticTextCell* CreateCell(const QString& name, const QString& caption, QWidget* area, int left,
                               int top, bool clickableTest, const morse::CellSpeech& speech);
    AnswerEdit* CreateAnswerCell(int left);
    QWidget* areaWidget(morse::Area area) const;
    morse::AnswerCells answerList() const;

    // The window frame's margins when the window was last fitted on its screen.
    QMargins fittedMargins;
    // AnswerCells as the answer rules take them.
    std::vector<morse::AnswerCell*> answerPointers;
};
