#include "Controls.h"

#include <QFocusEvent>
#include <QPainter>
#include <QStyle>

namespace forms {
namespace {

void raiseClick(const std::function<void()>& handler) {
    // A copy, so a handler may replace the handler while it runs.
    if (const auto copy = handler) {
        copy();
    }
}

// The selected button of an exclusive group refuses to clear itself.
void clearButton(QAbstractButton& button) {
    const bool exclusive = button.autoExclusive();
    button.setAutoExclusive(false);
    button.setChecked(false);
    button.setAutoExclusive(exclusive);
}

} // namespace

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
    // Selection by the user or by setValue alike; a clear raises nothing.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked) {
            raiseClick(onClick);
        }
    });
}

void OptionButton::setValue(bool value) {
    if (!value) {
        clearButton(*this);
    } else if (isChecked()) {
        // Qt emits nothing for a button that stays selected, yet the write is a Click.
        raiseClick(onClick);
    } else {
        setChecked(true);
    }
}

// Tab stops at the selected button of a group only; the arrow keys move
// within the group. Qt stops at every button when the key comes from the
// windowing system, so an unselected button passes the focus on.
void OptionButton::focusInEvent(QFocusEvent* event) {
    const bool tabbed =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (tabbed && !isChecked()) {
        focusNextPrevChild(event->reason() == Qt::TabFocusReason);
        return;
    }
    QRadioButton::focusInEvent(event);
}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    connect(this, &QAbstractButton::toggled, this, [this] { raiseClick(onClick); });
}

Label::Label(const QString& caption, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(caption);
}

void Label::setCaption(const QString& caption) {
    setText(caption);
}

Frame::Frame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void Frame::paintEvent(QPaintEvent* /*event*/) {
    constexpr int captionIndent = 6;
    constexpr int captionPadding = 2;
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QRect border = rect().adjusted(0, metrics.height() / 2, -1, -1);
    // An etched line: dark, with a light line just inside it.
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(border.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(border.adjusted(1, 1, 0, 0));
    const QString caption = title();
    if (caption.isEmpty()) {
        return;
    }
    const QRect captionRect(captionIndent, 0,
                            metrics.horizontalAdvance(caption) + 2 * captionPadding,
                            metrics.height());
    painter.fillRect(captionRect, palette().color(QPalette::Window));
    style()->drawItemText(&painter, captionRect, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), caption, QPalette::WindowText);
}

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

} // namespace forms
