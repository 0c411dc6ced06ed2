// Fitting a caption to its control and drawing it smaller where it must be.
#include "shell/caption_fit.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace shell {

namespace {

// A caption on a button has no mnemonic: an ampersand is shown as itself.
QString button_text(const QString& caption)
{
    QString t = caption;
    t.replace(u'&', QStringLiteral("&&"));
    return t;
}

// Where a caption's text may go inside its control: a button's inside its
// frame and padding, a label's contents rectangle (the hint's ends before
// the Win button).
QSize text_room(const QWidget* control)
{
    if (const auto* b = qobject_cast<const QPushButton*>(control)) {
        // Inside the frame, and as far from it as the style's own size hint
        // keeps a caption: text up to the frame reads as run into it.
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.rect = b->rect();
        const QRect inside = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, b);
        const int pad = std::max(0, margin - (b->width() - inside.width())) / 2;
        return inside.adjusted(pad, 0, -pad, 0).size();
    }
    if (const auto* l = qobject_cast<const QLabel*>(control)) {
        const int m = l->margin();
        return l->contentsRect().adjusted(m, m, -m, -m).size();
    }
    return {};
}

// How much smaller than the platform's font the text must be drawn to fit
// its control whole: 1 where it fits. Text drawn at a scale keeps the font
// and its layout, so the width shrinks exactly by the factor, and no other
// font size has to be loaded (each costs more than the whole fit).
qreal fitting_scale(const QWidget* control, const QString& text)
{
    const QFontMetricsF fm(control->font());
    const QSize room = text_room(control);
    const qreal width = fm.horizontalAdvance(text);
    if (width <= room.width() && fm.height() <= room.height())
        return 1.0;
    // Drawn smaller, glyphs land between pixels: keep one clear across for
    // the edge of the last one, and down one at the size drawn and one at
    // the font's, whose whole pixels the line is placed on (with less,
    // Cantarell's «g» ended a pixel below its room at 144 dpi).
    return std::min(room.width() / (width + 1), std::max(room.height() - 1, 0) / (fm.height() + 1));
}

// Draws a control's text smaller by `scale` about `anchor`, aligned in
// `room` as the style would align it there at full size.
void draw_scaled_text(QPainter& p, const QWidget* control, const QRectF& room, QPointF anchor,
    qreal scale, int flags, const QPalette& palette, const QString& text, QPalette::ColorRole role)
{
    p.translate(anchor);
    p.scale(scale, scale);
    p.translate(-anchor);
    const QRectF unscaled(anchor + (room.topLeft() - anchor) / scale, room.size() / scale);
    control->style()->drawItemText(
        &p, unscaled.toAlignedRect(), flags, palette, control->isEnabled(), text, role);
}

}  // namespace

void FittedCaption::fit(const QWidget* control, const QString& shown)
{
    if (!unfitted_)
        return;
    unfitted_ = false;
    text_scale_ = fitting_scale(control, shown);
}

void FittedCaption::changed(const QEvent* e)
{
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange
        || e->type() == QEvent::ContentsRectChange)
        refit();
}

CaptionButton::CaptionButton(const QString& caption, QWidget* parent)
    : QPushButton(button_text(caption), parent)
    , caption_(caption)
{
}

void CaptionButton::set_caption(const QString& caption)
{
    caption_ = caption;
    setText(button_text(caption));
    refit();
}

void CaptionButton::paintEvent(QPaintEvent* e)
{
    fit(this, caption_);
    if (text_scale_ >= 1.0) {
        QPushButton::paintEvent(e);
        return;
    }
    // The button as the style draws it, without its text; then the text
    // centred on the contents, smaller.
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString shown = opt.text;
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButton, opt);
    const QRectF inside = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
    draw_scaled_text(p, this, inside, inside.center(), text_scale_,
        Qt::AlignCenter | Qt::TextShowMnemonic, opt.palette, shown, QPalette::ButtonText);
}

void CaptionButton::changeEvent(QEvent* e)
{
    QPushButton::changeEvent(e);
    changed(e);
}

void CaptionLabel::changeEvent(QEvent* e)
{
    QLabel::changeEvent(e);
    changed(e);
}

void CaptionLabel::paintEvent(QPaintEvent* e)
{
    fit(this, text());
    if (text_scale_ >= 1.0) {
        QLabel::paintEvent(e);
        return;
    }
    // Left-aligned and centred in height, as the label draws it: smaller
    // about the middle of its left edge.
    QPainter p(this);
    const int m = margin();
    const QRectF inside = contentsRect().adjusted(m, m, -m, -m);
    draw_scaled_text(p, this, inside, QPointF(inside.left(), inside.center().y()), text_scale_,
        static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
        text(), foregroundRole());
}

}  // namespace shell
