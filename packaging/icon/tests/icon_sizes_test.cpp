// The icon tool: every size it writes, as a PNG or as each entry of a
// Windows .ico, is the 16x16 artwork pixel for pixel (no row upside down,
// no colour channel swapped, the transparent pixels transparent); what it
// cannot write it refuses, writing nothing.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// Nearest neighbour from the artwork, as the tool scales; a transparent
// pixel's colour does not count.
bool is_art(const QImage& art, const QImage& image, QString* where)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Integer division picks the source pixel: at 48 px, x = 47 gives 47 * 16 / 48 = 15,
            // the last column.
            const QRgb want = art.pixel(x * art.width() / image.width(), y * art.height() / image.height());
            const QRgb got = image.pixel(x, y);
            // Both must be transparent to be skipped; if only one is, the comparison below fails.
            if (qAlpha(want) == 0 && qAlpha(got) == 0)
                continue;
            if (want != got) {
                *where = QStringLiteral("%1,%2: %3, not %4").arg(x).arg(y).arg(got, 8, 16).arg(want, 8, 16);
                return false;
            }
        }
    }
    return true;
}

} // namespace

// Runs the real tool as a separate process and reads its output back through Qt. The test rows
// share one temporary directory, so each needs a file name of its own, or a refusal row could find
// another row's output.
class IconSizesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Loaded when the test object is built, before any slot runs; artwork that fails to load is a
    // null image, which the size check in initTestCase() catches.
    const QImage art_ = QImage(QStringLiteral(VARNOKT_ICON_ART)).convertToFormat(QImage::Format_ARGB32);

    // Returns the tool's exit code, or -1 if it did not start, crashed or ran past 30 seconds.
    // Keeping -1 apart from the tool's own codes stops a crash from counting as a refusal.
    int run(const QString& art, const QString& out, const QList<int>& sizes, const QString& mode = {})
    {
        QStringList args{art, out};
        for (int size : sizes)
            args << QString::number(size);
        // The mode goes last because the tool looks for it only as its fourth argument, after a
        // single size.
        if (!mode.isEmpty())
            args << mode;
        QProcess tool;
        tool.start(QStringLiteral(VARNOKT_ICON_TOOL), args);
        if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit)
            return -1;
        return tool.exitCode();
    }

private slots:
    // A failure here makes Qt Test skip the other test functions, so they can rely on the
    // directory and on 16x16 artwork.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QCOMPARE(art_.size(), QSize(16, 16));
    }

    void writes_each_size_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("png at the artwork's size") << "a.png" << QList<int>{16};
        QTest::newRow("png, three times") << "b.png" << QList<int>{48};
        QTest::newRow("png, an .ico's largest") << "c.png" << QList<int>{256};
        QTest::newRow("png, a web app's 512") << "e.png" << QList<int>{512};
        QTest::newRow("ico, Windows' four sizes") << "d.ico" << QList<int>{16, 32, 48, 256};
        QTest::newRow("ico, one size") << "e.ico" << QList<int>{64};
    }
    void writes_each_size()
    {
        QFETCH(QString, file);
        QFETCH(QList<int>, sizes);
        const QString out = dir_.filePath(file);
        QCOMPARE(run(QStringLiteral(VARNOKT_ICON_ART), out, sizes), 0);
        QImageReader reader(out);
        // A reader that reports no image count is taken to hold one image, as a single PNG does.
        QCOMPARE(reader.imageCount() > 0 ? reader.imageCount() : 1, sizes.size());
        for (int i = 0; i < sizes.size(); ++i) {
            // The first image is read without a jump; the later ones are expected in the order the
            // sizes were passed, which is the order the tool writes its entries.
            QVERIFY(i == 0 || reader.jumpToImage(i));
            const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(image.size(), QSize(sizes[i], sizes[i]));
            QString where;
            QVERIFY2(is_art(art_, image, &where), qPrintable(QStringLiteral("size %1 at %2").arg(sizes[i]).arg(where)));
        }
    }

    // The artwork at a whole multiple, centred on the frame's colour: the
    // whole square opaque, the artwork as large as fits or, for a launcher's
    // mask, wholly inside the circle of 0.4 of the side it keeps.
    void pads_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("scale");
        // 180 / 16 = 11.25, so the scale is 11: the artwork is 176 px wide with a margin of 2 px
        // on each side.
        QTest::newRow("a phone's home screen, 180") << "--opaque" << 180 << 11;
        // The square inside the circle has a side of 0.8 * 512 / sqrt(2), about 289.6 px; divided
        // by 16 that is 18.1, so 18.
        QTest::newRow("maskable 512") << "--maskable" << 512 << 18;
        // Here the square is about 108.6 px, or 6.79 times the artwork, rounded down to 6.
        QTest::newRow("maskable 192") << "--maskable" << 192 << 6;
    }
    void pads()
    {
        QFETCH(QString, mode);
        QFETCH(int, size);
        QFETCH(int, scale);
        // mid(2) drops the two dashes, giving names such as padded-opaque180.png.
        const QString out = dir_.filePath(QStringLiteral("padded-%1%2.png").arg(mode.mid(2)).arg(size));
        QCOMPARE(run(QStringLiteral(VARNOKT_ICON_ART), out, {size}, mode), 0);
        const QImage image = QImage(out).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(size, size));
        const QRgb ground = art_.pixel(0, 0);
        const int side = 16 * scale, at = (size - side) / 2;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const bool inside = x >= at && x < at + side && y >= at && y < at + side;
                const QRgb art = inside ? art_.pixel((x - at) / scale, (y - at) / scale) : 0;
                // Transparent artwork pixels must show the ground colour, as must everything
                // outside the centred square.
                const QRgb want = inside && qAlpha(art) ? art : ground;
                QVERIFY2(image.pixel(x, y) == want,
                         qPrintable(QStringLiteral("%1,%2: %3, not %4").arg(x).arg(y).arg(image.pixel(x, y), 8, 16).arg(want, 8, 16)));
            }
        }
        if (mode == QLatin1String("--maskable")) {
            // Half the diagonal is the farthest the artwork reaches from the centre. At 512 px the
            // side is 288 and the corner lies about 203.6 px out, within the limit of 204.8.
            const double corner = std::hypot(side / 2.0, side / 2.0);
            QVERIFY2(corner <= 0.4 * size, qPrintable(QStringLiteral("the artwork's corner %1 px from the centre").arg(corner)));
            // One scale step more has to break the limit: 19 at 512 px would put the corner at
            // about 215 px.
            QVERIFY(16 * (scale + 1) / 2.0 * std::sqrt(2.0) > 0.4 * size);  // and no smaller than it may be
        }
    }

    void refuses_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<int>>("sizes");
        const QString art = QStringLiteral(VARNOKT_ICON_ART);
        QTest::newRow("smaller than the artwork") << art << "small.png" << QList<int>{8};
        // The valid 16 comes first, to show that a bad later size still leaves no file behind: the
        // tool checks all sizes before it writes.
        QTest::newRow("larger than an icon's 256") << art << "large.ico" << QList<int>{16, 512};
        QTest::newRow("larger than a png's 1024") << art << "large.png" << QList<int>{2048};
        QTest::newRow("two sizes in one png") << art << "two.png" << QList<int>{16, 32};
        // Without a size the tool has too few arguments and stops at its usage message.
        QTest::newRow("no size") << art << "none.ico" << QList<int>{};
        QTest::newRow("no artwork") << dir_.filePath("missing.xpm") << "lost.png" << QList<int>{16};
        QTest::newRow("a padded .ico") << art << "padded.ico" << QList<int>{32, -1};
        // The tool does not strip a mode it does not know, so it counts as a second size for a PNG
        // and is refused.
        QTest::newRow("an unknown way") << art << "bogus.png" << QList<int>{32, -2};
    }
    void refuses()
    {
        QFETCH(QString, art);
        QFETCH(QString, file);
        QFETCH(QList<int>, sizes);
        const QString out = dir_.filePath(file);
        // A negative size stands for a way of padding: -1 --opaque, -2 one the tool does not know.
        QString mode;
        // takeLast() also removes the marker, so {32, -1} runs as size 32 with --opaque and no
        // negative number reaches the tool.
        if (!sizes.isEmpty() && sizes.last() < 0)
            mode = sizes.takeLast() == -1 ? QStringLiteral("--opaque") : QStringLiteral("--round");
        // Strictly above zero, since run() gives -1 when the tool never exited normally.
        QVERIFY(run(art, out, sizes, mode) > 0);
        QVERIFY(!QFile::exists(out));
    }
};

// Needs no display: the guiless main creates a QCoreApplication, which is enough for QImage and
// QProcess.
QTEST_GUILESS_MAIN(IconSizesTest)
#include "icon_sizes_test.moc"
