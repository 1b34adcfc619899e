#include "default_font.h"

#include <QGuiApplication>

namespace
{

// Qt's own default font where the desktop names none, as on desktops without a Qt theme: a
// fontconfig alias, which Qt resolves only through a search for fallbacks. (Asking
// QFontDatabase::hasFamily() instead would cost 1 % of the start-up itself.)
bool isQtFallbackDefault(const QFont& font)
{
    return font.family() == QLatin1String("Sans Serif");
}

} // namespace

DefaultFontStandIn::DefaultFontStandIn(const QFont& standIn)
    : systemDefault(QGuiApplication::font())
{
    if (!isQtFallbackDefault(systemDefault))
        return;
    QGuiApplication::setFont(standIn);
    replaced = true;
}

DefaultFontStandIn::~DefaultFontStandIn()
{
    if (replaced)
        QGuiApplication::setFont(systemDefault);
}
