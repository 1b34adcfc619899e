#include <QApplication>
#include <QIcon>

#include <cstdio>

#include "lesson_window.h"
#include "startup_probe.h"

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
        std::fprintf(stderr, "%s: needs a graphical session: no X11 or Wayland display found.\n",
                     argc > 0 ? argv[0] : "morse-lesson");
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("morse-lesson"));
    QApplication::setApplicationDisplayName(TForm1::Title);
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(MORSE_APP_ID));
    // Title bars and taskbars need 64 px at most; the larger renderings are for the installed
    // icon theme, and decoding them here added about 6 % to the start-up.
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/" MORSE_APP_ID ".png").arg(size),
                     QSize(size, size));
    QApplication::setWindowIcon(icon);

    StartupProbe::installIfAsked();
    TForm1 Form1;
    Form1.show();
    return app.exec();
}
