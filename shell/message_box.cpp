// The modal message box of the deaths and the win: one OK button, no icon,
// over the main window when that is the active one.
#include "shell/event_source.h"
#include "shell/main_window.h"
#include "shell/qt_text.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace shell {

void QtWindow::show_message(std::string_view title, std::string_view text)
{
    events_->message_opening();
    QWidget* owner = QApplication::activeWindow() == widget() ? widget() : nullptr;
    presenter_(owner, to_qstring(title), to_qstring(text));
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

}  // namespace shell
