#include "Form.h"

#include "FocusEvents.h"
#include "PictureBox.h"
#include "TextBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

namespace forms {
namespace {

int twipsToPixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / TwipsPerPixel));
}

// The icon bits of a message box's style.
constexpr Integer iconBits = 0x70;
constexpr Integer vbQuestion = 32;
constexpr Integer vbExclamation = 48;
constexpr Integer vbInformation = 64;

QMessageBox::Icon iconOf(Integer style) {
    switch (style & iconBits) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

void raiseGotFocus(QWidget* control) {
    if (auto* events = dynamic_cast<FocusEvents*>(control)) {
        events->raiseGotFocus();
    }
}

void raiseLostFocus(QWidget* control) {
    if (auto* events = dynamic_cast<FocusEvents*>(control)) {
        events->raiseLostFocus();
    }
}

// Events that may change what the handlers do or show, or end the drag.
bool AppliesPendingMove(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::Wheel:
    case QEvent::FocusAboutToChange:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::ContextMenu:
    case QEvent::Close:
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
    case QEvent::WindowStateChange:
    case QEvent::UngrabMouse:
    case QEvent::ScreenChangeInternal:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return true;
    default:
        return false;
    }
}

} // namespace

QRect TwipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

Form::Form(QWidget* parent)
    : QWidget(parent), pointerPacer_([this] {
          const QScreen* shownOn = screen();
          return shownOn != nullptr ? shownOn->refreshRate() : 0.0;
      }) {
    // Off only for measuring what pacing saves.
    pointerPacer_.setEnabled(qEnvironmentVariable("TINTWELL_POINTER_PACING") != u"off");
    // The application's filter sees every event before its widget does,
    // those sent straight to a control too.
    QCoreApplication::instance()->installEventFilter(this);
    focusConnection_ = connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget*, QWidget* now) { trackFocus(now); });
}

// Deleting the children moves the focus; the tracker must not see that
// happen to a half-destroyed form. Hiding it would end a drag, whose
// MouseUp handler belongs to the derived form already gone.
Form::~Form() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
    pointerPacer_.discard();
    disconnect(focusConnection_);
    // PictureBox has no meta-object of its own: findChildren<PictureBox*>
    // would match every widget.
    for (QWidget* child : findChildren<QWidget*>()) {
        if (auto* box = dynamic_cast<PictureBox*>(child)) {
            box->abandonDrag();
        }
    }
}

void Form::Show() {
    Load();
    show();
}

void Form::Load() {
    if (loaded_) {
        return;
    }
    // Set first: a Load handler that shows the form must not load it again.
    loaded_ = true;
    // The form may have been given another screen since its boxes were made.
    displayRatio_ = devicePixelRatioF();
    fitPictureBoxes();
    Form_Load();
}

Integer Form::MsgBox(const QString& prompt, Integer style, const QString& title) {
    if (msgBoxHandler_) {
        // A copy: the handler may install another one or open a box itself.
        const MsgBoxHandler handler = msgBoxHandler_;
        return handler(MsgBoxRequest{prompt, style, title});
    }
    const QString caption = title.isEmpty() ? QCoreApplication::applicationName() : title;
    QMessageBox box(iconOf(style), caption, prompt, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    // Qt leaves no focus widget after the box closes until the form is active again.
    activateWindow();
    return vbOK;
}

void Form::setTabOrderByIndex(std::vector<std::pair<int, QWidget*>> controls) {
    // QWidget::setTabOrder ignores links to a control that never takes the
    // focus, which would break the chain at every label or frame.
    std::erase_if(controls, [](const auto& control) {
        return control.second == nullptr || control.second->focusPolicy() == Qt::NoFocus;
    });
    std::stable_sort(controls.begin(), controls.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < controls.size(); ++i) {
        QWidget::setTabOrder(controls[i - 1].second, controls[i].second);
    }
}

void Form::oweFrameTo(PictureBox& box) {
    owingFrame_.emplace_back(&box);
}

bool Form::event(QEvent* event) {
    // The frame Qt is about to paint: the boxes' drawing joins it.
    if (event->type() == QEvent::UpdateRequest) {
        for (const QPointer<PictureBox>& box : std::exchange(owingFrame_, {})) {
            if (box != nullptr) {
                box->Refresh();
            }
        }
    }
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
        if (!watchingWindow_ && windowHandle() != nullptr) {
            watchingWindow_ = true;
            connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* screen) {
                watchScreen(screen);
                checkDisplayRatio();
            });
            watchScreen(windowHandle()->screen());
        }
        checkDisplayRatio();
        break;
    case QEvent::ScreenChangeInternal:
        checkDisplayRatio();
        break;
    case QEvent::Paint:
        // The form paints first in a frame; the timer fires once the frame is flushed.
        if (iconAfterFirstFrame_) {
            QTimer::singleShot(0, this, [this, makeIcon = std::exchange(iconAfterFirstFrame_, {})] {
                setWindowIcon(makeIcon());
            });
        }
        break;
    default:
        break;
    }
    return handled;
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (pointerPacer_.hasPendingMove() && AppliesPendingMove(event->type()) &&
        reachesThisWindow(*watched)) {
        pointerPacer_.flush();
    }
    return QWidget::eventFilter(watched, event);
}

bool Form::reachesThisWindow(const QObject& watched) const {
    if (&watched == windowHandle()) {
        return true;
    }
    return watched.isWidgetType() && static_cast<const QWidget&>(watched).window() == this;
}

// A screen's ratio may change while the window stays on it.
void Form::watchScreen(QScreen* screen) {
    disconnect(logicalDpiConnection_);
    disconnect(physicalDpiConnection_);
    if (screen == nullptr) {
        return;
    }
    logicalDpiConnection_ =
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &Form::checkDisplayRatio);
    physicalDpiConnection_ =
        connect(screen, &QScreen::physicalDotsPerInchChanged, this, &Form::checkDisplayRatio);
}

void Form::checkDisplayRatio() {
    const double ratio = devicePixelRatioF();
    if (!loaded_ || ratio == displayRatio_) {
        return;
    }
    pointerPacer_.flush();
    displayRatio_ = ratio;
    fitPictureBoxes();
    Form_DisplayRatioChange();
}

// A box sees a new ratio by itself only in its next paint, and a hidden box
// never: the form fits them all before it draws.
void Form::fitPictureBoxes() {
    // PictureBox has no meta-object of its own, so findChildren cannot pick it out.
    for (QWidget* child : findChildren<QWidget*>()) {
        if (auto* box = dynamic_cast<PictureBox*>(child)) {
            box->fitToDisplay();
        }
    }
}

void Form::trackFocus(QWidget* now) {
    // Only moves between this form's own controls count: the focus going to a
    // message box, a popup or another window, or coming back, raises nothing.
    if (now == nullptr || now == this || now->window() != this) {
        return;
    }
    focusTarget_ = now;
    if (raisingFocusEvents_) {
        return; // a handler moved the focus; the loop below follows it
    }
    const QScopedValueRollback raising(raisingFocusEvents_, true);
    while (focusTarget_ != nullptr && focusTarget_ != focused_) {
        raiseLostFocus(focused_);
        followInactiveFocus();
        focused_ = focusTarget_;
        raiseGotFocus(focused_);
        followInactiveFocus();
    }
}

void Form::moveFocusTo(QWidget& control) {
    control.setFocus(Qt::OtherFocusReason);
    if (isActiveWindow() || control.window() != this) {
        return; // the tracker has followed focusChanged
    }
    // Qt only records the control an inactive form's activation will focus,
    // and tells no one.
    const QScopedValueRollback moving(movingInactiveFocus_, true);
    trackFocus(focusWidget());
}

void Form::typeAside(TextBox& box, const QString& text) {
    QWidget* held = focused_;
    if (held != &box) {
        raiseLostFocus(held);
        raiseGotFocus(&box);
    }
    box.setText(text);
    if (held != &box) {
        raiseLostFocus(&box);
        raiseGotFocus(held);
    }
}

// A handler that moves an inactive form's focus on does so silently too.
void Form::followInactiveFocus() {
    if (!movingInactiveFocus_) {
        return;
    }
    QWidget* now = focusWidget();
    if (now != nullptr && now != this && now->window() == this) {
        focusTarget_ = now;
    }
}

} // namespace forms
