#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "lesson_window.h"
#include "png_pictures.h"
#include "qt_translation.h"
#include "startup_probe.h"

namespace
{

const char* programName = "morse-lesson";

// The display the session names for the window, empty when it names none.
QByteArray namedDisplay()
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(variable))
            return qgetenv(variable);
    return {};
}

// Without a display Qt would abort with a page about platform plugins; say it in one line.
bool displayNamed()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return !namedDisplay().isEmpty();
#else
    return true;
#endif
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
        const QByteArray display = namedDisplay();
        std::fprintf(stderr, "%s: cannot open the display %s.\n", programName,
                     display.isEmpty() ? "(default)" : display.constData());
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

// Title bars and taskbars need 64 px at most; the larger renderings are for the installed
// icon theme. Read as PNGs, the pictures load no image-format plugin.
QIcon lessonIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(
            readPng(QStringLiteral(":/icons/%1x%1/apps/" MORSE_APP_ID ".png").arg(size))));
    return icon;
}

// Runs `work` once, from the event loop, after the first frame of `window` has gone to the
// window system: Qt paints the window while it handles its first expose event, and sends what
// it painted when the event loop is next about to wait.
class AfterFirstFrame : public QObject
{
public:
    AfterFirstFrame(QWindow* window, std::function<void()> work)
        : QObject(window), work(std::move(work))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            connect(
                QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] {
                    // Woken again at once, the loop sends what `work` asks of the window system.
                    QTimer::singleShot(0, this, [this] {
                        work();
                        deleteLater();
                    });
                },
                Qt::SingleShotConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> work;
};

void runAfterFirstFrame(QWidget& window, std::function<void()> work)
{
    new AfterFirstFrame(window.windowHandle(), std::move(work));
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
    QGuiApplication::setDesktopFileName(QStringLiteral(MORSE_APP_ID));

    StartupProbe::installIfAsked();
    // Qt's Russian texts, read in place from the program's resources, before there is a widget
    // to tell: installed later, they would send every widget a language change, and the whole
    // window would be painted again (and 200 KiB more memory taken).
    installRussianQtTexts(app);
    TForm1 Form1;
    Form1.show();
    // The window icon, which the first frame does not show, waits until that frame has been
    // sent to the screen: decoding its images took 3 % of the start-up.
    runAfterFirstFrame(Form1, [] { QApplication::setWindowIcon(lessonIcon()); });
    return app.exec();
}
