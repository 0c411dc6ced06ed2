// The page around the game in the browser (see web_page.h). The page's own
// parts, the title's heading and the live region, are in packaging/web.
#include "shell/web_page.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include <emscripten.h>

// The live region is a log: each announcement is one entry, so a reader
// speaks every one, even two in a row with the same text. Entries are
// numbered and say what they tell of (journal lines, the focus, a box).
EM_JS(void, varnokt_page_say, (const char* kind, const char* text), {
    const region = document.getElementById('announcements');
    if (!region)
        return;
    const entry = document.createElement('p');
    entry.textContent = UTF8ToString(text);
    entry.dataset.kind = UTF8ToString(kind);
    region.dataset.count = entry.dataset.n = Number(region.dataset.count || 0) + 1;
    region.appendChild(entry);
    // What a reader has long spoken need not stay in the page.
    while (region.childElementCount > 200)
        region.removeChild(region.firstElementChild);
});

EM_JS(void, varnokt_page_title, (const char* text), {
    const title = UTF8ToString(text);
    document.title = title;
    const heading = document.getElementById('title');
    if (heading)
        heading.textContent = title;
});

namespace shell::web {
namespace {

constexpr int kNoDrag = 1'000'000;  // pixels: farther than any pointer goes

void say(const char* kind, const QString& text)
{
    varnokt_page_say(kind, text.toUtf8().constData());
}

QString kind_of(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
        return QStringLiteral("кнопка");
    case QAccessible::EditableText:
        return QStringLiteral("текстовое поле");
    case QAccessible::PopupMenu:
        return QStringLiteral("меню");
    default:
        return {};
    }
}

// A control's caption as a reader gives it (no mnemonic marks) and its kind.
void say_focus(QWidget* now)
{
    // Behind an open box the window only flickers active (see adopt).
    const QWidget* box = QApplication::activeModalWidget();
    if (now && box && now->window() != box)
        return;
    QAccessibleInterface* a = now ? QAccessible::queryAccessibleInterface(now) : nullptr;
    if (!a)
        return;
    const QString name = a->text(QAccessible::Name);
    const QString kind = kind_of(a->role());
    if (kind.isEmpty())
        say("focus", name);
    else
        say("focus", name.isEmpty() ? kind : name + QStringLiteral(", ") + kind);
}

// Qt's browser platform gives a new window the keyboard only when it is
// clicked; a message box takes it as it opens, on its OK button, and is
// read out. A context menu opened by the mouse opens on the button's
// release: opened on the press, the platform closes it again while it
// still handles that press. The platform gives Tab no text, so the journal
// would let a plain Tab move the focus instead of typing it: it gets the
// desktop's.
class PageWatch final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && watched->isWidgetType()) {
            const auto* k = static_cast<QKeyEvent*>(e);
            const auto held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
            if (k->key() == Qt::Key_Tab && k->text().isEmpty() && !(k->modifiers() & held)) {
                QKeyEvent typed(QEvent::KeyPress, Qt::Key_Tab, k->modifiers(), QStringLiteral("\t"),
                    k->isAutoRepeat(), static_cast<quint16>(k->count()));
                QCoreApplication::sendEvent(watched, &typed);
                e->setAccepted(typed.isAccepted());
                return true;
            }
        }
        if (e->type() == QEvent::ContextMenu && !reissuing_
            && static_cast<QContextMenuEvent*>(e)->reason() == QContextMenuEvent::Mouse
            && watched->isWidgetType()) {
            menu_for_ = static_cast<QWidget*>(watched);
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease && menu_for_ && watched == menu_for_
            && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            const auto* release = static_cast<QMouseEvent*>(e);
            QContextMenuEvent menu(QContextMenuEvent::Mouse, release->position().toPoint(),
                release->globalPosition().toPoint(), release->modifiers());
            QPointer<QWidget> target = menu_for_;
            menu_for_ = nullptr;
            reissuing_ = true;
            QCoreApplication::sendEvent(target, &menu);
            reissuing_ = false;
            return false;
        }
        if (e->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                say("box", box->windowTitle() + QStringLiteral(". ") + box->text());
                box->activateWindow();
                if (QAbstractButton* ok = box->defaultButton())
                    ok->setFocus(Qt::ActiveWindowFocusReason);
            }
        }
        return false;
    }

private:
    QPointer<QWidget> menu_for_;
    bool reissuing_ = false;
};

}  // namespace

void adopt(QWidget* main)
{
    main->setWindowFlag(Qt::FramelessWindowHint);
    // Dragging the journal's selected text would wait in a loop of its own
    // inside the browser's mouse event, where nothing can wait: the page
    // would stop. No drag starts; selecting with the mouse works as ever.
    QApplication::setStartDragDistance(kNoDrag);
    varnokt_page_title(main->windowTitle().toUtf8().constData());
    QObject::connect(
        qApp, &QApplication::focusChanged, main, [](QWidget*, QWidget* now) { say_focus(now); });
    // A click on the window behind an open box activates it on this
    // platform; the box keeps the keyboard, as the window is disabled.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, main, [](QWindow* now) {
        QWidget* box = QApplication::activeModalWidget();
        if (box && box->windowHandle() && now != box->windowHandle())
            box->activateWindow();
    });
    qApp->installEventFilter(new PageWatch(main));
}

void announce(const QString& text)
{
    say("lines", text);
}

}  // namespace shell::web
