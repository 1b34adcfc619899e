// The floor of the start-up benchmark: the least a Qt Widgets program of the lesson's size
// does, one 700 x 500 window with one label.
#include <QApplication>
#include <QLabel>

#include "startup_probe.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    StartupProbe::installIfAsked();
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.setFixedSize(700, 500);
    QLabel label(QStringLiteral("Азбука Морзе"), &window);
    label.move(10, 10);
    window.show();
    return app.exec();
}
