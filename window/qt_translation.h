#pragma once

class QCoreApplication;

// Makes Qt's own texts (context menus, standard buttons) Russian like the rest of the lesson,
// whatever the system's locale: Qt's Russian translation is compiled into the program. Gives
// false if it could not be loaded.
bool installRussianQtTexts(QCoreApplication& application);
