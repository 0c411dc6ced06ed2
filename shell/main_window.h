// The main window on Qt widgets: the controls of the control table under
// their identifiers, and seam::Window's operations on top of them. The
// adapter holds no rules.
#pragma once

#include "game/controls.h"
#include "game/game_state.h"

#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QButtonGroup;
class QPlainTextEdit;
class QWidget;

namespace shell {

class EventSource;
class JournalEdit;
class MainWidget;

class QtWindow final : public game::Window {
public:
    // Shows a modal box over `owner` (nullptr: no owner) and returns once the
    // player has dismissed it. Tests put a recorder in its place.
    using Presenter = std::function<void(QWidget* owner, const QString& title, const QString& text)>;

    ~QtWindow() override;
    QtWindow(const QtWindow&) = delete;
    QtWindow& operator=(const QtWindow&) = delete;

    // The window operations; texts cross from the core's UTF-8 here.
    void set_caption(int id, std::string_view text) override;
    std::string get_caption(int id) const override;
    void set_hidden(int id, bool hidden) override;
    void set_disabled(int id, bool disabled) override;
    void insert_top_line(int id, std::string_view text) override;
    void show_message(std::string_view title, std::string_view text) override;

    EventSource& events() { return *events_; }
    QWidget* widget() const;
    // Shown, with a window of the window system behind it.
    bool is_open() const;
    // The widget of a control, or nullptr for an identifier that names none.
    QWidget* control(int id) const;
    QPlainTextEdit* journal() const;
    // Visible and enabled: a press of it can still count.
    bool pressable(int id) const;
    // How much smaller than its font a control's caption was last drawn, so
    // as to fit it whole: 1 for not at all, and for a control never drawn.
    qreal caption_scale(int id) const;

    // The control with the keyboard focus, 0 for none.
    int focused_id() const;

    void set_presenter(Presenter p) { presenter_ = std::move(p); }
    // The box the game shows when no presenter was put in its place.
    static void show_box(QWidget* owner, const QString& title, const QString& text);

private:
    friend std::unique_ptr<QtWindow> build_main_window(int width, int height, std::string_view version);
    QtWindow(int width, int height, const QString& title);
    void create(const game::ControlSpec& row);

    // The destructor detaches the event source before the widgets go, so
    // their teardown raises nothing.
    std::unique_ptr<MainWidget> main_;
    std::unique_ptr<EventSource> events_;
    std::array<QPointer<QWidget>, game::kControlCount + 1> controls_;
    std::array<std::string, game::kControlCount + 1> captions_;
    JournalEdit* journal_ = nullptr;  // owned by the main widget, as is every control
    QButtonGroup* group_ = nullptr;  // owned by the main widget
    Presenter presenter_ = &QtWindow::show_box;
};

// Opens the main window "Varnokt " + version with a client area of the given
// size, creates the table's controls in its order and shows the window, centred.
std::unique_ptr<QtWindow> build_main_window(int width, int height, std::string_view version);
// The window as the program opens it: the table's size, the game's version.
std::unique_ptr<QtWindow> open_main_window();

}  // namespace shell
