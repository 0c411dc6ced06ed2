// The 16x16 artwork, stored with the program, drawn at the sizes asked for.
#include "shell/window_icon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

// Resources of a static library are registered by hand.
static void init_shell_resources()
{
    Q_INIT_RESOURCE(shell);
}

namespace shell {

namespace {

// Draws the 16x16 artwork at a size asked for, pixel for pixel, only when a
// window system asks (an offscreen window never does), and no larger than
// the largest hicolor size.
class PixelArtIcon final : public QIconEngine {
public:
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return size.boundedTo(QSize(kLargest, kLargest));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (art_.isNull())
            art_ = QImage(QStringLiteral(":/varnokt/varnokt.xpm"))
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return QPixmap::fromImage(art_.scaled(
            actualSize(size, mode, state), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return { { 16, 16 }, { 32, 32 }, { 48, 48 }, { 64, 64 }, { 128, 128 },
            { kLargest, kLargest } };
    }
    QIconEngine* clone() const override { return new PixelArtIcon(*this); }

private:
    static constexpr int kLargest = 256;
    QImage art_;
};

}  // namespace

QIcon window_icon()
{
    init_shell_resources();
    // Every size the desktop's icon theme gets, so a title bar or a task
    // switcher at 2x picks a crisp one instead of smearing the 16x16 one.
    return QIcon(new PixelArtIcon);
}

}  // namespace shell
