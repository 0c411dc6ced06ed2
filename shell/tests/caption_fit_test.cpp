// Every caption and label of the fully revealed window reads whole at the
// fonts players' desktops give it, at the scale this run was started with
// (ctest starts one run per scale): the text, as drawn, stays inside its
// control's contents rectangle, the hint's ends before the Win button, every
// control keeps the platform's font, and a text that fits is drawn at it.
#include "shell/main_window.h"
#include "shell/middle/window_facts.h"
#include "shell/qt_text.h"

#include "game/controls.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using game::Control;
using game::ControlKind;
using game::kControlTable;

namespace {

struct Caption {
    Control control;
    const char* text;
};

// The widest captions the rules write during play.
const Caption kLateCaptions[] = {
    { Control::Text, "Text: 2147483647" },
    { Control::Html, "Html: 2147483647" },
    { Control::Design, "Design: 2147483647" },
    { Control::Backup, "Backup: Y" },
    { Control::Domain, "Domain: Y" },
    { Control::Hosting, "Hosting: Y" },
    { Control::Boost, "Boost: Y" },
};

QRect contents_rect(const QWidget* w)
{
    if (const auto* b = qobject_cast<const QPushButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.rect = b->rect();
        return b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    }
    return w->contentsRect();
}

void set_shown_text(QWidget* w, const QString& text)
{
    if (auto* b = qobject_cast<QPushButton*>(w))
        b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
}

// The pixels the text puts on the control, in device pixels: the control
// drawn with its text against the same control drawn without it.
QRect ink(QWidget* w, const QString& text)
{
    set_shown_text(w, QString());
    const QImage blank = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    set_shown_text(w, text);
    const QImage drawn = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int left = drawn.width(), right = -1, top = drawn.height(), bottom = -1;
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(blank.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            if (a[x] != b[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The size of the text's pixels drawn where nothing can cut it: on a label
// as large as the window, in the same font.
QSize whole_ink(QWidget* window, const QFont& font, const QString& text)
{
    QLabel canvas(window);
    canvas.setTextFormat(Qt::PlainText);
    canvas.setAlignment(Qt::AlignCenter);
    canvas.setFont(font);
    const QFontMetrics fm(font, window);
    canvas.resize(fm.horizontalAdvance(text) * 2 + 20, fm.height() * 3);
    return ink(&canvas, text).size();
}

QRect to_device(const QRect& r, qreal dpr)
{
    return QRect(QPoint(static_cast<int>(std::floor(r.left() * dpr)),
                     static_cast<int>(std::floor(r.top() * dpr))),
        QPoint(static_cast<int>(std::ceil((r.right() + 1) * dpr)) - 1,
            static_cast<int>(std::ceil((r.bottom() + 1) * dpr)) - 1));
}

}  // namespace

class CaptionFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void captions_read_whole_data();
    void captions_read_whole();
    void font_change_refits_data();
    void font_change_refits();
    void hidden_caption_fits_when_shown();

private:
    QFont start_font_;
};

void CaptionFitTest::initTestCase()
{
    start_font_ = QApplication::font();
    // The scale this run asked for is the one the window is drawn at.
    auto window = shell::build_main_window(game::kWindowWidth, game::kWindowHeight, game::version());
    const QString asked = qEnvironmentVariable("QT_SCALE_FACTOR");
    if (!asked.isEmpty())
        QCOMPARE(window->widget()->devicePixelRatioF(), asked.toDouble());
    qInfo("scale %g, logical dpi %d", window->widget()->devicePixelRatioF(),
        window->widget()->logicalDpiX());
}

void CaptionFitTest::cleanup()
{
    QApplication::setFont(start_font_);
}

void CaptionFitTest::captions_read_whole_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("points");  // negative: a pixel size, as some themes give
    QTest::addColumn<bool>("late");
    for (const char* family : { "DejaVu Sans", "Noto Sans", "Cantarell", "Liberation Sans" })
        for (const qreal points : { 9.0, 10.0, 11.0 })
            for (const bool late : { false, true })
                QTest::addRow("%s %g%s", family, points, late ? " late" : "")
                    << QString::fromLatin1(family) << points << late;
    // GNOME's Cantarell 11 as 15 px.
    QTest::newRow("Cantarell 15 px late") << QStringLiteral("Cantarell") << -15.0 << true;
}

void CaptionFitTest::captions_read_whole()
{
    QFETCH(QString, family);
    QFETCH(qreal, points);
    QFETCH(bool, late);
    // As a platform theme does it: the application's font, before the window.
    QFont platform(family);
    if (points > 0)
        platform.setPointSizeF(points);
    else
        platform.setPixelSize(static_cast<int>(-points));
    QApplication::setFont(platform);
    QVERIFY2(QFontInfo(QApplication::font()).family() == family,
        qPrintable(family + QStringLiteral(" is not installed (scripts/deps.sh installs it)")));

    auto window = shell::build_main_window(game::kWindowWidth, game::kWindowHeight, game::version());
    for (int id = 1; id <= game::kControlCount; ++id)
        window->set_hidden(id, false);
    if (late)
        for (const Caption& c : kLateCaptions)
            window->set_caption(game::id(c.control), c.text);
    // Fitted as they are drawn.
    window->widget()->grab();
    const qreal dpr = window->widget()->devicePixelRatioF();
    const QRect win = window->control(game::id(Control::Win))->geometry();

    QStringList reduced;
    for (const game::ControlSpec& row : kControlTable) {
        if (row.kind == ControlKind::TextBox)
            continue;
        QWidget* w = window->control(row.id);
        const QString text = shell::to_qstring(window->get_caption(row.id));
        const qreal scale = window->caption_scale(row.id);
        const QString what = QStringLiteral("«%1» (%2 pt %3 at %4)")
                                 .arg(text)
                                 .arg(w->font().pointSizeF())
                                 .arg(w->font().family())
                                 .arg(scale);
        QRect room = contents_rect(w);
        if (row.id == game::id(Control::LabelHint))
            room.setRight(std::min(room.right(), win.left() - w->x() - 1 - shell::facts::hint_gap));
        QVERIFY2(room.width() > 0, qPrintable(what));

        // The platform's font, untouched, on every control; the text drawn at
        // that size wherever it fits, else smaller, just enough.
        QVERIFY2(!w->testAttribute(Qt::WA_SetFont), qPrintable(what));
        QCOMPARE(w->font(), QApplication::font(w));
        const QFontMetricsF fm(w->font());
        const int margin = qobject_cast<QPushButton*>(w)
            ? w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w)
            : 0;
        // As the style's own size hint sees it: text up to the frame is not whole.
        const qreal snug = std::min(room.width(), w->width() - margin);
        const qreal width = fm.horizontalAdvance(text);
        const qreal height = fm.height();
        QVERIFY2(scale > 0 && scale <= 1, qPrintable(what));
        QVERIFY2(width * scale <= snug + 0.01 && height * scale <= room.height() + 0.01,
            qPrintable(what + QStringLiteral(" measures larger than its room")));
        if (scale < 1) {
            reduced << QStringLiteral("%1 %2").arg(row.name).arg(scale, 0, 'f', 2);
            // A pixel or two is kept clear for the edge of the last glyph.
            QVERIFY2(width * scale >= snug - 2 || height * scale >= room.height() - 2.01,
                qPrintable(what + QStringLiteral(" reduced more than needed")));
        } else {
            QVERIFY2(width <= snug && height <= room.height(), qPrintable(what));
        }

        // Drawn: about as many pixels wide and high as the same text drawn
        // at that size where nothing cuts it, all inside the room, and off its
        // side edges (text that runs into a frame or the Win button touches
        // them) but for a label's left one, where its text starts.
        const QRect drawn = ink(w, text);
        QVERIFY2(!drawn.isEmpty(), qPrintable(what + QStringLiteral(" draws nothing")));
        const QSize whole = whole_ink(window->widget(), w->font(), text);
        const qreal slack = scale < 1 ? 0.85 : 1.0;  // glyphs drawn smaller are hinted differently
        // Where a control's text starts between device pixels (a fractional
        // scale), Windows' FreeType hinting can take a pixel off either end
        // of the line; elsewhere the ink differs by a pixel at most.
        int edges = 1;
#ifdef Q_OS_WIN
        if (dpr != std::floor(dpr))
            edges = 2;
#endif
        QVERIFY2(drawn.width() >= whole.width() * scale * slack - edges
                && drawn.height() >= whole.height() * scale * slack - edges,
            qPrintable(what
                + QStringLiteral(" drawn %1x%2 of %3x%4 device px")
                      .arg(drawn.width())
                      .arg(drawn.height())
                      .arg(whole.width())
                      .arg(whole.height())));
        const int left = row.kind == ControlKind::Label ? 0 : 1;
        const QRect inside = to_device(room, dpr).adjusted(left, 0, -1, 0);
        QVERIFY2(inside.contains(drawn),
            qPrintable(what
                + QStringLiteral(" drawn at %1,%2 %3x%4, room %5,%6 %7x%8 (device px)")
                      .arg(drawn.x())
                      .arg(drawn.y())
                      .arg(drawn.width())
                      .arg(drawn.height())
                      .arg(inside.x())
                      .arg(inside.y())
                      .arg(inside.width())
                      .arg(inside.height())));
    }
    qInfo("reduced %lld of 32: %s", static_cast<long long>(reduced.size()),
        qPrintable(reduced.join(QStringLiteral(", "))));
}

// What changes under a control while the game runs.
enum class Change { AppFont, ClassFont, OwnFont, StyleSheet, Style };

// A style that keeps a button's caption far from its frame.
class WideMarginStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric m, const QStyleOption* opt, const QWidget* w) const override
    {
        return m == PM_ButtonMargin ? 90 : QProxyStyle::pixelMetric(m, opt, w);
    }
};

void CaptionFitTest::font_change_refits_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<Change>("change");
    QTest::newRow("application font") << Control::Forum << Change::AppFont;
    QTest::newRow("application font, label") << Control::LabelFun << Change::AppFont;
    QTest::newRow("font of every button") << Control::Forum << Change::ClassFont;
    QTest::newRow("font of every label") << Control::LabelFun << Change::ClassFont;
    QTest::newRow("the button's own font") << Control::Forum << Change::OwnFont;
#if QT_CONFIG(style_stylesheet)  // the Windows build leaves style sheets out
    QTest::newRow("a style sheet's font") << Control::Forum << Change::StyleSheet;
#endif
    QTest::newRow("a style with wider margins") << Control::Forum << Change::Style;
}

// The player switches to a larger font, or another style, while the game
// runs, for the whole program or for one class of controls: the captions
// that no longer fit are drawn smaller, and back as before they are drawn at
// their font again.
void CaptionFitTest::font_change_refits()
{
    QFETCH(Control, control);
    QFETCH(Change, change);
    // Sized in pixels, which the font resolution does not change: 7 pt is
    // 14 px at 144 dpi, too wide for «Читать форум».
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(9);
    QApplication::setFont(small);
    auto window = shell::build_main_window(game::kWindowWidth, game::kWindowHeight, game::version());
    const int id = game::id(control);
    QWidget* w = window->control(id);
    const char* kind = qobject_cast<QPushButton*>(w) ? "QPushButton" : "QLabel";
    window->widget()->grab();
    QCOMPARE(window->caption_scale(id), 1.0);

    QFont large = small;
    large.setPixelSize(19);
    WideMarginStyle wide;
    switch (change) {
    case Change::AppFont:
        QApplication::setFont(large);
        break;
    case Change::ClassFont:
        QApplication::setFont(large, kind);
        break;
    case Change::OwnFont:
        w->setFont(large);
        break;
    case Change::StyleSheet:
#if QT_CONFIG(style_stylesheet)
        w->setStyleSheet(QStringLiteral("font-size: 19px"));
#endif
        break;
    case Change::Style:
        w->setStyle(&wide);
        break;
    }
    QCoreApplication::processEvents();  // the change reaches widgets as a posted event
    window->widget()->grab();
    if (change == Change::StyleSheet)
        QCOMPARE(w->font().pixelSize(), 19);
    else if (change != Change::Style)
        QCOMPARE(w->font(), large);
    const qreal scale = window->caption_scale(id);
    QVERIFY(scale < 1);
    QVERIFY(QFontMetricsF(w->font()).horizontalAdvance(shell::to_qstring(window->get_caption(id))) * scale
            < w->width());

    QApplication::setFont(small);  // also ends every font set for a class
    w->setFont(QFont());
#if QT_CONFIG(style_stylesheet)
    w->setStyleSheet(QString());
#endif
    w->setStyle(nullptr);
    QCoreApplication::processEvents();
    window->widget()->grab();
    QCOMPARE(w->font(), small);
    QCOMPARE(window->caption_scale(id), 1.0);
}

// A caption set while its control is hidden is fitted when it is shown.
void CaptionFitTest::hidden_caption_fits_when_shown()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    QApplication::setFont(font);
    auto window = shell::build_main_window(game::kWindowWidth, game::kWindowHeight, game::version());
    const int design = game::id(Control::Design);
    window->set_hidden(design, true);
    window->set_caption(design, "Design: 2147483647");
    window->widget()->grab();
    window->set_hidden(design, false);
    window->widget()->grab();
    const qreal scale = window->caption_scale(design);
    QVERIFY(scale < 1);
    QVERIFY(QFontMetricsF(font).horizontalAdvance(shell::to_qstring(window->get_caption(design))) * scale
        < window->control(design)->width());
}

QTEST_MAIN(CaptionFitTest)
#include "caption_fit_test.moc"
