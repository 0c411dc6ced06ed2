// Captions that always read whole: a caption that does not fit its control
// at the control's font is drawn smaller in that same font, just enough;
// every other caption is drawn as the style draws it.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>

namespace shell {

// The fitting half of a caption control. The fit is measured right before
// the control is drawn, once after each change of the caption, or of the
// control's font, style or contents rectangle, from wherever it came:
// captions change on most presses, mostly of hidden controls, and measuring
// only what is drawn keeps a press's cost where it was.
class FittedCaption {
public:
    virtual ~FittedCaption() = default;
    // How much smaller than its font the caption was last drawn: 1 for not
    // at all, and for a control never drawn.
    qreal text_scale() const { return text_scale_; }
    // Measure again before the next drawing.
    void refit() { unfitted_ = true; }

protected:
    // Called with each change event of the control.
    void changed(const QEvent* e);
    // `shown` is the caption as the player reads it.
    void fit(const QWidget* control, const QString& shown);
    qreal text_scale_ = 1.0;

private:
    bool unfitted_ = true;
};

class CaptionButton final : public QPushButton, public FittedCaption {
public:
    CaptionButton(const QString& caption, QWidget* parent);
    // No mnemonic: an ampersand is shown as itself.
    void set_caption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QString caption_;
};

class CaptionLabel final : public QLabel, public FittedCaption {
public:
    using QLabel::QLabel;
    void set_caption(const QString& caption)
    {
        setText(caption);
        refit();
    }

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
};

}  // namespace shell
