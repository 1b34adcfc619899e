/*
 * Fits each axis separately with the same clamp.
 */
#include "screen_fit.h"

#include <algorithm>

namespace
{

int fitted(int start, int length, int areaStart, int areaLength)
{
    // The area's start is applied last: 700 long at 260 in 0 to 600 gives -100, then 0.
    return std::max(std::min(start, areaStart + areaLength - length), areaStart);
}

} // namespace

QPoint fittedTopLeft(const QRect& frame, const QRect& available)
{
    return {fitted(frame.x(), frame.width(), available.x(), available.width()),
            fitted(frame.y(), frame.height(), available.y(), available.height())};
}
