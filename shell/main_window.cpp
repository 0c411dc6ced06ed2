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
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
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
            events->raise({game::EventKind::Close, 0}, static_cast<int>(EventSource::Sub::None));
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

private:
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

// A caption on a button has no mnemonic: an ampersand is shown as itself.
QString button_text(const QString& caption)
{
    QString t = caption;
    t.replace(u'&', QStringLiteral("&&"));
    return t;
}

}  // namespace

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
    main_->setObjectName(QStringLiteral("main_window"));
    main_->setWindowTitle(title);
    main_->setWindowIcon(QIcon(QStringLiteral(":/varnokt/varnokt.xpm")));
    main_->setFixedSize(width, height);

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
        auto* b = new QPushButton(button_text(caption), main_.get());
        // Enter presses nothing: no button is a default one.
        b->setAutoDefault(false);
        b->setDefault(false);
        group_->addButton(b, row.id);
        w = b;
        break;
    }
    case game::ControlKind::Label: {
        auto* l = new QLabel(main_.get());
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
    if (main_->focusWidget() == w)
        main_->setFocus(Qt::OtherFocusReason);
}

void QtWindow::insert_top_line(int id, const QString& text)
{
    if (id != game::id(game::Control::Journal) || !journal_)
        return;
    EventSource::Mute mute(*events_);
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
}

void QtWindow::show_message(const QString& title, const QString& text)
{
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
    std::unique_ptr<QtWindow> w(new QtWindow(width, height, QStringLiteral("Varnokt ") + version));
    for (const game::ControlSpec& row : game::kControlTable)
        w->create(row);
    // The hint is wider than the gap left of the Win button at common fonts;
    // drawn on top it stays readable, and it takes no clicks from the button.
    w->control(game::id(game::Control::LabelHint))->raise();

    MainWidget& main = *w->main_;
    // No control has the focus at start; Tab from here goes to the first.
    main.setFocus(Qt::OtherFocusReason);
    main.centre();
    main.show();
    main.centre_once_framed();
    main.activateWindow();
    return w;
}

}  // namespace shell
