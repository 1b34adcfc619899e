#pragma once

#include <QPoint>
#include <QRect>

// Where a window whose frame covers `frame` goes so that all of it lies inside `available`
// (the screen less its panels): where it is when it fits, else moved as little as needed. A
// frame larger than the area keeps its top-left corner inside it.
QPoint fittedTopLeft(const QRect& frame, const QRect& available);
