#include <QApplication>
#include <QIcon>
#include <QList>

#include <cstdio>
#include <cstdlib>

#include "lesson_window.h"
#include "qt_translation.h"
#include "startup_probe.h"

namespace
{

const char* programName = "morse-lesson";

// Without a display Qt would abort with a page about platform plugins; say it in one line.
bool displayNamed()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

QByteArray namedDisplay()
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(variable))
            return qgetenv(variable);
    return "(default)";
}

// While QApplication starts, Qt's messages are held back. When it cannot open the display it
// ends with a fatal message of several lines about platform plugins; that becomes one line
// and exit status 1. Once it has started, the held messages go out as usual.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage> heldMessages;
QtMessageHandler usualHandler = nullptr;

void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: cannot open the display %s.\n", programName,
                     namedDisplay().constData());
        std::_Exit(1);
    }
    heldMessages.append({type, QByteArray(context.category), text});
}

void releaseStartupMessages()
{
    qInstallMessageHandler(usualHandler);
    for (const HeldMessage& message : std::as_const(heldMessages)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 0)
        programName = argv[0];
    if (!displayNamed()) {
        std::fprintf(stderr, "%s: needs a graphical session: no X11 or Wayland display found.\n",
                     programName);
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("morse-lesson"));
    QApplication::setApplicationDisplayName(TForm1::Title);
    usualHandler = qInstallMessageHandler(holdStartupMessage);
    QApplication app(argc, argv);
    releaseStartupMessages();
    installRussianQtTexts(app);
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
