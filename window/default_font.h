#pragma once

#include <QFont>

// While it lives, Qt's default font is `standIn`, where the system's default font names no
// installed family and Qt finds one only by a search for a fallback: "Sans Serif", the default
// on desktops without a Qt theme. A QLineEdit lays out its empty text in the default font once,
// before it takes its own; with such a default that costs the search, and a font engine for a
// font the window never shows (about 4 % of the start-up, and 200 KiB). With a stand-in the
// window uses anyway, the layout costs nothing. Where the system names an installed family the
// default is left alone.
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
