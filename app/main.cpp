#include <QApplication>

#include <cstdio>

#include "lesson_window.h"

namespace
{

// Without a display Qt would abort with a page about platform plugins; say it in one line.
bool displayAvailable()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

} // namespace

int main(int argc, char* argv[])
{
    if (!displayAvailable()) {
        std::fputs("morse-lesson needs a graphical session: no X11 or Wayland display found.\n",
                   stderr);
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("morse-lesson"));
    QApplication::setApplicationDisplayName(TForm1::Title);
    QApplication app(argc, argv);

    TForm1 Form1;
    Form1.show();
    return app.exec();
}
