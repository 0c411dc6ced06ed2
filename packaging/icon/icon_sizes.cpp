// Build-time tool: writes the 16x16 game icon at larger sizes, pixel for
// pixel (nearest neighbour), so every size is the same artwork: one size as
// a PNG (the desktop's hicolor theme, the page's icon), or several in one
// Windows .ico (the program's resources, the installer). A PNG may instead
// be the artwork at a whole multiple on a square of its frame's colour:
// --opaque as large as fits (a phone's home screen, which shows no
// transparency), --maskable inside the circle a launcher's mask keeps.
#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// An .ico entry as Windows reads it at every size: 32-bit BGRA rows bottom
// up, then the 1-bit transparency mask, each row padded to 4 bytes. 256 px
// and over are stored as PNG, as Windows stores them.
QByteArray ico_image(const QImage& image)
{
    QByteArray data;
    if (image.width() >= 256) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return data;
    }
    const int w = image.width();
    const int h = image.height();
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint32(40) << qint32(w) << qint32(2 * h) << quint16(1) << quint16(32) << quint32(0)
        << quint32(0) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = image.pixel(x, y);
            out << quint8(qBlue(p)) << quint8(qGreen(p)) << quint8(qRed(p)) << quint8(qAlpha(p));
        }
    }
    const int mask_row = (w + 31) / 32 * 4;
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(mask_row, '\0');
        for (int x = 0; x < w; ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.writeRawData(row.constData(), int(row.size()));
    }
    return data;
}

bool write_ico(const std::vector<QImage>& images, const QString& path)
{
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    std::vector<QByteArray> data;
    quint32 offset = quint32(6 + 16 * images.size());
    for (const QImage& image : images) {
        data.push_back(ico_image(image));
        const auto side = quint8(image.width() >= 256 ? 0 : image.width());  // 0 stands for 256
        out << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32)
            << quint32(data.back().size()) << offset;
        offset += quint32(data.back().size());
    }
    for (const QByteArray& d : data)
        out.writeRawData(d.constData(), int(d.size()));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(file) == file.size();
}

// The artwork at the largest whole multiple whose square fits in `fits`
// pixels, centred on a size x size square of the frame's colour.
QImage padded(const QImage& icon, int size, double fits)
{
    const int scale = int(fits / icon.width());
    QImage out(size, size, QImage::Format_ARGB32);
    out.fill(icon.pixel(0, 0));
    QPainter painter(&out);
    const int side = icon.width() * scale;
    painter.drawImage((size - side) / 2, (size - side) / 2,
                      icon.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ICON.xpm OUT.png SIZE [--opaque | --maskable] | OUT.ico SIZE...\n", argv[0]);
        return 2;
    }
    const char* mode = argc == 5 ? argv[4] : "";
    const bool opaque = !std::strcmp(mode, "--opaque"), maskable = !std::strcmp(mode, "--maskable");
    if (opaque || maskable)
        --argc;
    const QImage icon = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    const QString out = QString::fromLocal8Bit(argv[2]);
    const bool ico = out.endsWith(QLatin1String(".ico"));
    if (icon.isNull() || (!ico && argc != 4) || (ico && (opaque || maskable))) {
        std::fprintf(stderr, "cannot read %s, or more than one size for a PNG, or a padded .ico\n", argv[1]);
        return 1;
    }
    // An .ico holds at most 256 px; a PNG may be larger, as a web app's 512.
    const int largest = ico ? 256 : 1024;
    std::vector<QImage> images;
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < icon.width() || size > largest) {
            std::fprintf(stderr, "size %s is not between %d and %d\n", argv[i], icon.width(), largest);
            return 1;
        }
        // The mask keeps a circle of 0.4 of the side around the centre.
        if (opaque || maskable)
            images.push_back(padded(icon, size, opaque ? size : 0.8 * size / std::sqrt(2.0)));
        else
            images.push_back(icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    if (ico ? !write_ico(images, out) : !images.front().save(out, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
