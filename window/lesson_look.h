#pragma once

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

// The lesson window's colours and fonts. The start-up benchmark's content floor paints the
// window's first frame with the same ones.
namespace lesson_look
{

inline const QColor PanelGrey(230, 230, 230);
inline const QColor TextBlue(0, 0, 255);
inline const QColor CellWhite(255, 255, 255);

// The lesson's fonts are Arial. Where Arial is not installed, Liberation Sans (which the
// package brings) has its metrics; asking for it by name spares Qt a failed lookup and a
// search for a fallback with each of the lesson's fonts, about 4 % of the start-up.
inline const QString& arialFamily()
{
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString& candidate :
             {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")})
            if (installed.contains(candidate, Qt::CaseInsensitive))
                return candidate;
        return QStringLiteral("Arial");
    }();
    return family;
}

inline QFont arial(int pixelHeight, bool bold = false)
{
    QFont font(arialFamily());
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

// The window's own font, which its boxes and buttons take.
inline QFont windowFont()
{
    return arial(15);
}

// The font of the board's cells, made from the font of the area they sit in.
inline QFont cellFont(QFont areaFont)
{
    areaFont.setPointSize(9);
    areaFont.setBold(true);
    return areaFont;
}

} // namespace lesson_look
