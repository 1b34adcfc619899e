#include "png_pictures.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>

namespace
{

// QPixmap::load's cache key for a file (Qt 6): "qt_pixmap", the absolute path, the
// modification time in seconds, the size and the pixmap type, each number as the hex digits
// of its bytes in memory order, low digit of each byte first.
template <typename Number> QString bytesInHex(Number value)
{
    static constexpr char digits[] = "0123456789abcdef";
    QString text;
    const auto* byte = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof value; ++i) {
        text += QLatin1Char(digits[byte[i] & 0xf]);
        text += QLatin1Char(digits[byte[i] >> 4]);
    }
    return text;
}

QString pixmapCacheKey(const QFileInfo& file)
{
    constexpr unsigned pixmapType = 0;
    return QStringLiteral("qt_pixmap") + file.absoluteFilePath() +
           bytesInHex(static_cast<unsigned>(file.lastModified().toSecsSinceEpoch())) +
           bytesInHex(static_cast<quint64>(file.size())) + bytesInHex(pixmapType);
}

} // namespace

QImage readPng(const QString& fileName)
{
    QImageReader reader(fileName, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

void preloadStylePictures(const QStyle* style)
{
    // Qt's Fusion style draws a group box's frame from this PNG, loaded with QPixmap(path).
    // Read here and cached under QPixmap's key, the picture is found there instead. Were the
    // key ever to change, QPixmap would load the file as before.
    if (!style || style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return;
    const QFileInfo frame(
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    const QString key = pixmapCacheKey(frame);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return;
    const QImage image = readPng(frame.filePath());
    if (!image.isNull())
        QPixmapCache::insert(key, QPixmap::fromImage(image));
}
