#include "default_font.h"

#include <QFontDatabase>
#include <QGuiApplication>

DefaultFontStandIn::DefaultFontStandIn(const QFont& standIn)
    : systemDefault(QGuiApplication::font())
{
    if (QFontDatabase::hasFamily(systemDefault.family()))
        return;
    QGuiApplication::setFont(standIn);
    replaced = true;
}

DefaultFontStandIn::~DefaultFontStandIn()
{
    if (replaced)
        QGuiApplication::setFont(systemDefault);
}
