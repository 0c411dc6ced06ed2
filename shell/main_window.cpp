// The main window and its controls on Qt widgets, and the window operations
// the rules use. Positions come from the control table; the window has a
// fixed size, so no layouts.
#include "shell/main_window.h"

#include "shell/event_source.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextCursor>

#include <algorithm>
#include <cassert>

// Resources of a static library are registered by hand.
static void init_shell_resources()
{
    Q_INIT_RESOURCE(shell);
}

namespace shell {

// The top-level widget: turns the close box into the game's close request
// and centres itself again once the window manager's frame is known.
class MainWidget final : public QWidget {
public:
    MainWidget()
        // Windows gives a fixed-size window a sizing border unless asked for
        // a dialog frame; other platforms ignore that hint.
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                               | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                               | Qt::MSWindowsFixedSizeDialogHint)
    {
    }

    EventSource* events = nullptr;
    std::function<void()> on_font_change;
    // The control that had the focus when it was hidden or disabled, while
    // the window itself holds the focus: Tab goes on from its place.
    QPointer<QWidget> tab_from;

    void centre()
    {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(centred_position(frameGeometry().size(), screen->geometry()));
    }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // Only the end of the program closes the window.
        e->ignore();
        if (events)
            events->raise({game::EventKind::Close, 0});
    }

    // Keys the controls leave alone come up here: Ctrl+Tab moves the focus
    // like Tab (in the journal too, where a plain Tab types), and a held
    // modifier shows the focus indicators.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && handle_key(static_cast<QKeyEvent*>(e)))
            return true;
        if (e->type() == QEvent::WindowDeactivate)
            set_focus_cues(false);
        // The player picked another font while the game runs: fit anew,
        // once the controls have taken it.
        if (e->type() == QEvent::ApplicationFontChange && on_font_change) {
            const bool handled = QWidget::event(e);
            on_font_change();
            return handled;
        }
        // A window manager adds its frame only after mapping, and the first
        // centring could count only the client area: centre the frame once.
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize
            || e->type() == QEvent::WindowActivate)
            centre_once_framed();
        return QWidget::event(e);
    }

public:
    // Where the system draws the frame itself (Windows), it is known as soon
    // as the window is shown, active or not.
    void centre_once_framed()
    {
        if (!frame_known_ && isVisible() && frameGeometry().size() != size()) {
            frame_known_ = true;
            centre();
        }
    }

    bool focusNextPrevChild(bool next) override
    {
        if (focusWidget() == this && tab_from && tab_from->parentWidget() == this) {
            for (QWidget* w = step(tab_from, next); w != tab_from; w = step(w, next)) {
                if (w->parentWidget() == this && (w->focusPolicy() & Qt::TabFocus)
                    && w->isEnabled() && !w->isHidden()) {
                    w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                    return true;
                }
            }
        }
        return QWidget::focusNextPrevChild(next);
    }

private:
    static QWidget* step(QWidget* w, bool next)
    {
        return next ? w->nextInFocusChain() : w->previousInFocusChain();
    }

    bool handle_key(QKeyEvent* k)
    {
        const int key = k->key();
        if (key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt) {
            set_focus_cues(true);
            return false;
        }
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab)
            && (k->modifiers() & Qt::ControlModifier)) {
            set_focus_cues(true);
            focusNextPrevChild(key == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
            return true;
        }
        return false;
    }

    void set_focus_cues(bool on)
    {
        if (testAttribute(Qt::WA_KeyboardFocusChange) == on)
            return;
        setAttribute(Qt::WA_KeyboardFocusChange, on);
        if (QWidget* f = focusWidget())
            f->update();
    }

    bool frame_known_ = false;
};

namespace {

// The journal reports its focus changes before it handles them. Tab goes in
// as a character; Shift+Tab is ignored by the editor and so reaches the
// window, which moves the focus back.
class JournalEdit final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    std::function<void(bool)> on_focus;

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        if (on_focus)
            on_focus(true);
        QPlainTextEdit::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        if (on_focus)
            on_focus(false);
        QPlainTextEdit::focusOutEvent(e);
    }
};

// Tells its owner that a control is about to be drawn.
class PaintHook final : public QObject {
public:
    PaintHook(QObject* parent, std::function<void(QObject*)> before_paint)
        : QObject(parent)
        , before_paint_(std::move(before_paint))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            before_paint_(watched);
        return false;
    }

private:
    std::function<void(QObject*)> before_paint_;
};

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
    // Drawn smaller, glyphs land between pixels: keep one clear for the edge
    // of the last one.
    return std::min(room.width() / (width + 1), room.height() / std::max(fm.height(), 1.0));
}

// A control whose caption may be drawn smaller than its font, never cut.
struct ScaledCaption {
    qreal text_scale = 1.0;
};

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

class CaptionButton final : public QPushButton, public ScaledCaption {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (text_scale >= 1.0) {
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
        draw_scaled_text(p, this, inside, inside.center(), text_scale,
            Qt::AlignCenter | Qt::TextShowMnemonic, opt.palette, shown, QPalette::ButtonText);
    }
};

class CaptionLabel final : public QLabel, public ScaledCaption {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (text_scale >= 1.0) {
            QLabel::paintEvent(e);
            return;
        }
        // Left-aligned and centred in height, as the label draws it: smaller
        // about the middle of its left edge.
        QPainter p(this);
        const int m = margin();
        const QRectF inside = contentsRect().adjusted(m, m, -m, -m);
        draw_scaled_text(p, this, inside, QPointF(inside.left(), inside.center().y()), text_scale,
            static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
            text(), foregroundRole());
    }
};

// Pixels kept clear between the hint's text and the Win button.
constexpr int kHintGap = 4;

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
    // Every size the desktop's icon theme gets, so a title bar or a task
    // switcher at 2x picks a crisp one instead of smearing the 16x16 one.
    return QIcon(new PixelArtIcon);
}

QPoint centred_position(QSize outer, QRect screen)
{
    const int x = (screen.width() - std::min(outer.width(), screen.width())) / 2;
    const int y = (screen.height() - std::min(outer.height(), screen.height())) / 2;
    return screen.topLeft() + QPoint(x, y);
}

QtWindow::QtWindow(int width, int height, const QString& title) : main_(std::make_unique<MainWidget>())
{
    events_ = std::make_unique<EventSource>(main_.get(), [this](int id) { return pressable(id); });
    main_->events = events_.get();
    events_->set_before_wait([this] { unspoken_.end_event(); });
    events_->set_when_quiet([this] { announce_new_lines(); });
    main_->setObjectName(QStringLiteral("main_window"));
    main_->setWindowTitle(title);
    main_->setWindowIcon(window_icon());
    main_->on_font_change = [this] { refit_all(); };
    main_->setFixedSize(width, height);

    paint_hook_
        = new PaintHook(main_.get(), [this](QObject* control) { fit_before_paint(control); });
    group_ = new QButtonGroup(main_.get());
    group_->setExclusive(false);
    QObject::connect(group_, &QButtonGroup::idClicked, main_.get(), [this](int id) {
        events_->raise_control(id, EventSource::Sub::Click);
    });
}

QtWindow::~QtWindow()
{
    events_->detach();
    main_.reset();
}

void QtWindow::create(const game::ControlSpec& row)
{
    assert(game::is_control_id(row.id) && !controls_[static_cast<std::size_t>(row.id)]);
    const QString caption = QString::fromUtf8(row.caption);
    QWidget* w = nullptr;
    switch (row.kind) {
    case game::ControlKind::Button: {
        auto* b = new CaptionButton(button_text(caption), main_.get());
        // Enter presses nothing: no button is a default one.
        b->setAutoDefault(false);
        b->setDefault(false);
        group_->addButton(b, row.id);
        w = b;
        break;
    }
    case game::ControlKind::Label: {
        auto* l = new CaptionLabel(main_.get());
        l->setTextFormat(Qt::PlainText);
        l->setText(caption);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setFocusPolicy(Qt::NoFocus);
        // The hint label lies over the Win button; every click there is the button's.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        w = l;
        break;
    }
    case game::ControlKind::TextBox: {
        EventSource::Mute mute(*events_);
        auto* j = new JournalEdit(main_.get());
        j->setLineWrapMode(QPlainTextEdit::NoWrap);
        j->setTabChangesFocus(false);
        j->setAccessibleName(QStringLiteral("Журнал"));
        // The player's selection stays visible while a button has the focus.
        QPalette p = j->palette();
        for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
            p.setBrush(QPalette::Inactive, role, p.brush(QPalette::Active, role));
        j->setPalette(p);
        const int id = row.id;
        j->on_focus = [this, id](bool in) {
            events_->raise_control(id, in ? EventSource::Sub::FocusIn : EventSource::Sub::FocusOut);
        };
        // The game's insertions are muted, so what arrives here is the player's.
        QObject::connect(j, &QPlainTextEdit::textChanged, j, [this, id] {
            events_->raise_control(id, EventSource::Sub::Typing);
        });
        journal_ = j;
        w = j;
        break;
    }
    }
    w->setObjectName(QString::fromLatin1(row.name));
    w->setGeometry(row.x, row.y, row.width, row.height);
    controls_[static_cast<std::size_t>(row.id)] = w;
    captions_[static_cast<std::size_t>(row.id)] = caption;
    if (row.kind != game::ControlKind::TextBox) {
        w->installEventFilter(paint_hook_);
        refit(row.id);
    }
}

QWidget* QtWindow::widget() const
{
    return main_.get();
}

bool QtWindow::is_open() const
{
    return main_->windowHandle() && main_->isVisible();
}

QWidget* QtWindow::control(int id) const
{
    return game::is_control_id(id) ? controls_[static_cast<std::size_t>(id)].data() : nullptr;
}

bool QtWindow::pressable(int id) const
{
    const QWidget* w = control(id);
    return w && !w->isHidden() && w->isEnabled();
}

void QtWindow::set_caption(int id, const QString& text)
{
    QWidget* w = control(id);
    if (!w)
        return;
    EventSource::Mute mute(*events_);
    captions_[static_cast<std::size_t>(id)] = text;
    if (auto* b = qobject_cast<QPushButton*>(w))
        b->setText(button_text(text));
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    // The journal has no caption to show; its text is its lines.
    refit(id);
}

qreal QtWindow::caption_scale(int id) const
{
    const auto* scaled = dynamic_cast<const ScaledCaption*>(control(id));
    return scaled ? scaled->text_scale : 1.0;
}

void QtWindow::refit(int id)
{
    if (id != game::id(game::Control::Journal))
        unfitted_[static_cast<std::size_t>(id)] = true;
}

void QtWindow::refit_all()
{
    for (int id = 1; id <= game::kControlCount; ++id)
        refit(id);
}

void QtWindow::fit_before_paint(QObject* control)
{
    // Captions change on most presses, mostly of hidden controls: measuring
    // only what is drawn keeps a press's cost where it was.
    for (std::size_t id = 1; id < controls_.size(); ++id) {
        if (controls_[id] == control) {
            if (unfitted_[id]) {
                unfitted_[id] = false;
                if (auto* scaled = dynamic_cast<ScaledCaption*>(controls_[id].data()))
                    scaled->text_scale = fitting_scale(controls_[id], captions_[id]);
            }
            return;
        }
    }
}

QString QtWindow::get_caption(int id) const
{
    return game::is_control_id(id) ? captions_[static_cast<std::size_t>(id)] : QString();
}

void QtWindow::set_hidden(int id, bool hidden)
{
    QWidget* w = control(id);
    if (!w)
        return;
    EventSource::Mute mute(*events_);
    if (hidden)
        keep_focus_from(w);
    w->setHidden(hidden);
}

void QtWindow::set_disabled(int id, bool disabled)
{
    QWidget* w = control(id);
    if (!w)
        return;
    EventSource::Mute mute(*events_);
    if (disabled)
        keep_focus_from(w);
    w->setEnabled(!disabled);
}

void QtWindow::keep_focus_from(QWidget* w)
{
    // Qt would hand the focus of a control that goes away to the next one,
    // where Space could press a button the player never chose; the window
    // keeps it instead, with no control focused.
    if (main_->focusWidget() == w) {
        main_->tab_from = w;
        main_->setFocus(Qt::OtherFocusReason);
    }
}

void QtWindow::insert_top_line(int id, const QString& text)
{
    if (id != game::id(game::Control::Journal) || !journal_)
        return;
    EventSource::Mute mute(*events_);
    // The player's place: at the top the new line shows; scrolled away to
    // read older lines, the view moves down with them. Moving the caret to
    // the top would otherwise scroll the view to it, on either axis.
    QScrollBar* down = journal_->verticalScrollBar();
    QScrollBar* across = journal_->horizontalScrollBar();
    const int view_top = down->value();
    const int view_left = across->value();
    const int lines_before = journal_->document()->blockCount();
    // One edit block: one undo step for the player, and one layout pass.
    // Inserted as two separate edits, the text would first widen the top
    // line and the layout would rescan every line for the widest one before
    // the break splits it off: linear in the journal, 30 ms at 10^6 lines.
    QTextCursor c(journal_->document());
    c.beginEditBlock();
    c.movePosition(QTextCursor::Start);
    c.insertText(text);
    c.insertText(QStringLiteral("\n"));
    c.endEditBlock();
    // The caret ends just after the new line break; a selection is gone.
    journal_->setTextCursor(c);
    // The box scrolls by lines and does not wrap, so the view stays on its
    // lines when it moves by as many lines as went in above them.
    down->setValue(
        view_top == 0 ? 0 : view_top + journal_->document()->blockCount() - lines_before);
    across->setValue(view_left);
    if (listening_())
        unspoken_.add_top_line(text);
}

void QtWindow::announce_new_lines()
{
    if (unspoken_.empty())
        return;
    const QString text = unspoken_.take();
    if (!listening_())
        return;
    // Showing a widget sends it its pending move and resize, deliveries the
    // game would count; they are the announcer's, not the player's.
    EventSource::Mute mute(*events_);
    if (!announcer_)
        announcer_ = new Announcer(main_.get());
    announcer_->announce(text);
}

void QtWindow::show_message(const QString& title, const QString& text)
{
    // What came before the box is told before the reader turns to the box.
    announce_new_lines();
    events_->message_opening();
    QWidget* owner = QApplication::activeWindow() == main_.get() ? main_.get() : nullptr;
    presenter_(owner, title, text);
    events_->message_closed();
}

void QtWindow::show_box(QWidget* owner, const QString& title, const QString& text)
{
    QMessageBox box(owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(title);
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    // Some styles put a tick on OK; the box shows no picture at all.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
}

std::unique_ptr<QtWindow> build_main_window(int width, int height, const QString& version)
{
    init_shell_resources();
    install_accessibility();
    std::unique_ptr<QtWindow> w(new QtWindow(width, height, QStringLiteral("Varnokt ") + version));
    for (const game::ControlSpec& row : game::kControlTable)
        w->create(row);
    // The hint's rectangle runs under the Win button: its text keeps to the
    // part left of the button, with a gap, so neither overprints the other.
    // It stays on top and takes no clicks, so all of Win is the button's.
    QWidget* hint = w->control(game::id(game::Control::LabelHint));
    const QRect win = w->control(game::id(game::Control::Win))->geometry();
    if (hint->geometry().intersects(win))
        hint->setContentsMargins(0, 0, hint->geometry().right() - win.left() + 1 + kHintGap, 0);
    hint->raise();

    MainWidget& main = *w->main_;
    // No control has the focus at start; Tab from here goes to the first.
    main.setFocus(Qt::OtherFocusReason);
    main.centre();
    main.show();
    main.centre_once_framed();
    main.activateWindow();
    return w;
}

std::unique_ptr<QtWindow> open_main_window()
{
    return build_main_window(game::kWindowWidth, game::kWindowHeight, game::version());
}

}  // namespace shell
