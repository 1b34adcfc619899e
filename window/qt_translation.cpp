/*
 * Loads the translation from the program's resources; the application owns the translator, which
 * must outlive its use.
 */
#include "qt_translation.h"

#include <QCoreApplication>
#include <QTranslator>

bool installRussianQtTexts(QCoreApplication& application)
{
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral(":/i18n/qtbase_ru.qm"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
