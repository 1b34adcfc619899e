#pragma once

#include <QImage>
#include <QString>

class QStyle;

// Reads a PNG picture with Qt's own PNG reader alone. Given a file name, QImageReader offers it
// to every image-format plugin before its own PNG reader, which loads every plugin installed
// (gif, ico, jpeg with libjpeg, and more on some systems): for the lesson's few PNGs, 2 % of
// the work before the first frame, and the plugins' code in memory.
QImage readPng(const QString& fileName);

// Reads the pictures `style` draws the window's first frame with, so that the style finds them
// in QPixmapCache instead of loading them through the plugins. Call before the window is shown.
void preloadStylePictures(const QStyle* style);
