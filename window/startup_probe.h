#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>

#include <chrono>
#include <cstdio>

// For start-up measurements: when MORSE_STARTUP_PROBE is set, the first paint of any widget is
// followed, once that frame is done, by a line "first-frame-ns N peak-rss-kb M" on standard
// output (N the wall clock in nanoseconds, M the process's peak resident memory), and the
// program quits. Without the variable nothing is installed.
class StartupProbe : public QObject
{
public:
    static void installIfAsked()
    {
        if (qEnvironmentVariableIsSet("MORSE_STARTUP_PROBE"))
            QCoreApplication::instance()->installEventFilter(new StartupProbe);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            QTimer::singleShot(0, this, &StartupProbe::report);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static long peakResidentKb()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong();
        return -1;
    }

    void report()
    {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("first-frame-ns %lld peak-rss-kb %ld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                    peakResidentKb());
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    bool seen = false;
};
