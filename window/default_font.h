#pragma once

#include <QFont>

// While it lives, Qt's default font is `standIn`, where the default is Qt's own "Sans Serif"
// (on desktops without a Qt theme), which Qt resolves only through a search for fallbacks. A
// QLineEdit lays out its empty text in the default font once, before it takes its own; with
// "Sans Serif" that costs the search, and a font engine for a font the window never shows
// (together 3 % of the start-up, and 200 KiB). With a stand-in the window uses anyway, the
// layout costs nothing. Only Qt's own default is stood in for: once a program has set a default
// font, Qt no longer follows the desktop's changes of it, and a desktop that names its font may
// change it while the lesson runs.
class DefaultFontStandIn
{
public:
    explicit DefaultFontStandIn(const QFont& standIn);
    ~DefaultFontStandIn();
    DefaultFontStandIn(const DefaultFontStandIn&) = delete;
    DefaultFontStandIn& operator=(const DefaultFontStandIn&) = delete;

private:
    QFont systemDefault;
    bool replaced = false;
};
