// The journal box: a plain text editor that does not wrap, takes Tab as a
// character, reports its focus changes, and takes the game's lines at the
// top without moving the player's view.
#pragma once

#include <QPlainTextEdit>
#include <QString>

#include <functional>

namespace shell {

class JournalEdit final : public QPlainTextEdit {
public:
    explicit JournalEdit(QWidget* parent);
    // Told of a focus change before the editor handles it.
    std::function<void(bool in)> on_focus;

    // The text and one line break before the first character, whatever the
    // box holds and wherever the caret is; the caret ends after the break.
    void insert_top_line(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

}  // namespace shell
