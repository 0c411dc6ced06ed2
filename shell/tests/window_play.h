// Playing in the real window on the offscreen platform with the program's
// own wiring and its own message box: a recorder in front of the window that
// keeps every line the rules insert, a player's hand that dismisses each
// modal box as it opens, and the pump that hands events to the rules.
#pragma once

#include "game/event_cycle.h"
#include "game/game_state.h"
#include "game/testing/window_model.h"
#include "journal/scramble.h"
#include "shell/event_source.h"
#include "shell/main_window.h"
#include "shell/qt_text.h"
#include "seam/testing/window_double.h"
#include "shell/session.h"

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace shell::testing {

// Forwards every operation to the real window and keeps the journal lines
// the rules inserted.
using RecordingWindow = seam::testing::WindowDouble;

// Watches the whole application for a dialog or modal window being shown
// and, once its own event loop runs, dismisses it the way `choose` says, as
// a player would: the OK button, Enter, Escape or the close box.
class BoxDismisser final : public QObject {
public:
    enum class Way { Ok, Enter, Escape, CloseBox };
    static constexpr int kWays = 4;

    struct Seen {
        QString title;
        QString text;
        QWidget* owner;
        bool modal;
        Way way;
    };

    BoxDismisser() { QCoreApplication::instance()->installEventFilter(this); }
    ~BoxDismisser() override { QCoreApplication::instance()->removeEventFilter(this); }
    BoxDismisser(const BoxDismisser&) = delete;
    BoxDismisser& operator=(const BoxDismisser&) = delete;

    std::function<Way()> choose = [] { return Way::Ok; };
    // Runs while the box is open, before it is dismissed.
    std::function<void(QMessageBox&)> while_open;

    std::vector<Seen> seen;
    // Boxes that were not message boxes, or that a way failed to close.
    QStringList failures;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && (w->isModal() || w->inherits("QDialog"))) {
                // Queued: the box's own loop must be running before it can end.
                QPointer<QWidget> box(w);
                QMetaObject::invokeMethod(this, [this, box] { dismiss(box); }, Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void dismiss(const QPointer<QWidget>& widget)
    {
        if (!widget || !widget->isVisible())
            return;
        auto* box = qobject_cast<QMessageBox*>(widget.data());
        if (!box) {
            failures.append(QStringLiteral("a %1, which is no message box")
                                .arg(QLatin1String(widget->metaObject()->className())));
            widget->close();
            return;
        }
        const Way way = choose();
        seen.push_back({box->windowTitle(), box->text(), box->parentWidget(), box->isModal(), way});
        if (while_open)
            while_open(*box);
        QWindow* handle = box->windowHandle();
        switch (way) {
        case Way::Ok: {
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            if (!ok) {
                failures.append(QStringLiteral("«%1» has no OK button").arg(box->windowTitle()));
                break;
            }
            QTest::mouseClick(handle, Qt::LeftButton, {}, ok->mapTo(box, ok->rect().center()));
            break;
        }
        case Way::Enter:
            QTest::keyClick(handle, Qt::Key_Return);
            break;
        case Way::Escape:
            QTest::keyClick(handle, Qt::Key_Escape);
            break;
        case Way::CloseBox:
            handle->close();
            break;
        }
        if (widget && widget->isVisible()) {
            failures.append(QStringLiteral("«%1» stayed open after way %2")
                                .arg(box->windowTitle())
                                .arg(static_cast<int>(way)));
            box->done(QMessageBox::Ok);  // a hang would hide every later check
        }
    }
};

// The program's start-up and loop on the offscreen platform, with the real
// message box. The loop drains what the toolkit has instead of blocking, so
// the test acts again once the game has caught up.
class WindowGame {
public:
    explicit WindowGame(std::uint64_t seed = 1)
        : random(seed),
          session(open_game(clock, random, error,
                            [](game::Window& narrated) { return std::make_unique<RecordingWindow>(&narrated); })),
          window(session->window.get()),
          recorder(static_cast<RecordingWindow&>(*session->front)),
          game(session->game)
    {
    }

    // Hands every pending event to the rules; false if they never stop
    // coming (a feedback loop would hang the program).
    bool drain(int limit = 10000)
    {
        for (int n = 0; n < limit; ++n) {
            if (!handle_next(game, window->events(), false))
                return true;
            ++handled;
        }
        return false;
    }

    // The offscreen platform has no window manager to give the activation
    // back to the main window once a box has closed; do what one does.
    bool reactivate()
    {
        if (QApplication::activeWindow() == main())
            return true;
        main()->activateWindow();
        return QTest::qWaitForWindowActive(main());
    }

    QWidget* main() const { return window->widget(); }
    QWindow* handle() const { return window->widget()->windowHandle(); }
    QPlainTextEdit* journal() const { return window->journal(); }

    BoxDismisser boxes;
    seam::FixedClock clock;
    seam::SeededRandom random;
    QString error;
    std::unique_ptr<Session> session;
    QtWindow* window;
    RecordingWindow& recorder;
    game::Game& game;
    long handled = 0;
};

// Where `needle`s appear in `haystack` one after the other, each after the
// end of the one before; the index of the first one missing, or -1.
inline int first_missing_in_order(std::string_view haystack, const std::vector<std::string>& needles)
{
    std::size_t at = 0;
    for (std::size_t i = 0; i < needles.size(); ++i) {
        const std::size_t found = haystack.find(needles[i], at);
        if (found == std::string_view::npos)
            return static_cast<int>(i);
        at = found + needles[i].size();
    }
    return -1;
}

}  // namespace shell::testing
