#pragma once

#include <QWidget>

// The content floor of the start-up benchmark: one widget that paints the lesson window's first
// frame itself with QPainter (the same texts, fonts, colours, cell frames, box frames and
// buttons, at the same places) and has no child widgets, layouts or style calls. What the lesson
// takes to its first frame beyond this is what its widgets cost, not its pixels. A test keeps
// its first frame equal to the lesson's.
class ContentFloor : public QWidget
{
public:
    ContentFloor();

protected:
    void paintEvent(QPaintEvent* event) override;
};
