// The content floor of the start-up benchmark as a program: the lesson's first frame, painted by
// one widget.
#include <QApplication>

#include "content_floor.h"
#include "startup_probe.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    StartupProbe::installIfAsked();
    ContentFloor window;
    window.show();
    return app.exec();
}
