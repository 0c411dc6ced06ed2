// The main window and its controls on Qt widgets, and the window operations
// the rules use. Positions come from the control table; the window has a
// fixed size, so no layouts.
#include "shell/main_window.h"

#include "shell/accessibility.h"
#include "shell/caption_fit.h"
#include "shell/centring.h"
#include "shell/event_source.h"
#include "shell/focus.h"
#include "shell/journal_view.h"
#include "shell/middle/window_facts.h"
#include "shell/qt_text.h"
#include "shell/window_icon.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>

#include <cassert>

namespace shell {

// The top-level widget: turns the close box into the game's close request.
class MainWidget final : public FocusWindow {
public:
    MainWidget()
        // Windows gives a fixed-size window a sizing border unless asked for
        // a dialog frame; other platforms ignore that hint.
        : FocusWindow(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
    {
    }

    EventSource* events = nullptr;
    Centring* centring = new Centring(this);

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // Only the end of the program closes the window.
        e->ignore();
        if (events)
            events->raise({game::EventKind::Close, 0});
    }
};

QtWindow::QtWindow(int width, int height, const QString& title) : main_(std::make_unique<MainWidget>())
{
    events_ = std::make_unique<EventSource>(main_.get(), [this](int id) { return pressable(id); });
    main_->events = events_.get();
    main_->setObjectName(QStringLiteral("main_window"));
    main_->setWindowTitle(title);
    main_->setWindowIcon(window_icon());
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
        auto* b = new CaptionButton(caption, main_.get());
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
        l->set_caption(caption);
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
    captions_[static_cast<std::size_t>(row.id)] = row.caption;
}

QWidget* QtWindow::widget() const
{
    return main_.get();
}

QPlainTextEdit* QtWindow::journal() const
{
    return journal_;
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

void QtWindow::set_caption(int id, std::string_view text)
{
    QWidget* w = control(id);
    if (!w)
        return;
    EventSource::Mute mute(*events_);
    captions_[static_cast<std::size_t>(id)] = text;
    if (auto* b = dynamic_cast<CaptionButton*>(w))
        b->set_caption(to_qstring(text));
    else if (auto* l = dynamic_cast<CaptionLabel*>(w))
        l->set_caption(to_qstring(text));
    // The journal has no caption to show; its text is its lines.
}

qreal QtWindow::caption_scale(int id) const
{
    const auto* fitted = dynamic_cast<const FittedCaption*>(control(id));
    return fitted ? fitted->text_scale() : 1.0;
}

std::string QtWindow::get_caption(int id) const
{
    return game::is_control_id(id) ? captions_[static_cast<std::size_t>(id)] : std::string();
}

void QtWindow::set_hidden(int id, bool hidden)
{
    QWidget* w = control(id);
    if (!w)
        return;
    EventSource::Mute mute(*events_);
    if (hidden)
        main_->release_focus_of(w);
    w->setHidden(hidden);
}

void QtWindow::set_disabled(int id, bool disabled)
{
    QWidget* w = control(id);
    if (!w)
        return;
    EventSource::Mute mute(*events_);
    if (disabled)
        main_->release_focus_of(w);
    w->setEnabled(!disabled);
}

void QtWindow::insert_top_line(int id, std::string_view text)
{
    if (id != game::id(game::Control::Journal) || !journal_)
        return;
    EventSource::Mute mute(*events_);
    journal_->insert_top_line(to_qstring(text));
}

int QtWindow::focused_id() const
{
    const QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return 0;
    for (const game::ControlSpec& row : game::kControlTable) {
        if (controls_[static_cast<std::size_t>(row.id)] == focused)
            return row.id;
    }
    return 0;
}

std::unique_ptr<QtWindow> build_main_window(int width, int height, std::string_view version)
{
    install_accessibility();
    std::unique_ptr<QtWindow> w(new QtWindow(width, height, to_qstring(game::name_and_version(version))));
    for (const game::ControlSpec& row : game::kControlTable)
        w->create(row);
    // The hint's rectangle runs under the Win button: its text keeps to the
    // part left of the button, with a gap, so neither overprints the other.
    // It stays on top and takes no clicks, so all of Win is the button's.
    QWidget* hint = w->control(game::id(game::Control::LabelHint));
    const QRect win = w->control(game::id(game::Control::Win))->geometry();
    if (hint->geometry().intersects(win))
        hint->setContentsMargins(0, 0, hint->geometry().right() - win.left() + 1 + facts::hint_gap, 0);
    hint->raise();

    MainWidget& main = *w->main_;
    // No control has the focus at start; Tab from here goes to the first.
    main.setFocus(Qt::OtherFocusReason);
    main.centring->centre();
    main.show();
    main.centring->centre_once_framed();
    main.activateWindow();
    return w;
}

std::unique_ptr<QtWindow> open_main_window()
{
    return build_main_window(game::kWindowWidth, game::kWindowHeight, game::version());
}

}  // namespace shell
