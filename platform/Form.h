// A top-level form: Load before the first show, GotFocus/LostFocus between
// its own controls only, twips placement, tab order and MsgBox.
#pragma once

#include "Numbers.h"
#include "PointerPacer.h"

#include <QIcon>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

namespace forms {

class PictureBox;
class TextBox;

inline constexpr int TwipsPerPixel = 15;
inline constexpr Integer vbOKOnly = 0;
inline constexpr Integer vbCritical = 16;
inline constexpr Integer vbOK = 1;

// Place and size in twips to logical pixels.
QRect TwipsRect(int left, int top, int width, int height);

struct MsgBoxRequest {
    QString prompt;
    Integer style = 0;
    QString title;
};

class Form : public QWidget {
public:
    // Answers a message box instead of showing one; the default shows a real box.
    using MsgBoxHandler = std::function<Integer(const MsgBoxRequest&)>;

    explicit Form(QWidget* parent = nullptr);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Raises Load the first time, then shows the form.
    void Show();
    // Raises Load once without showing the form.
    void Load();

    // Modal box; an empty title shows the application title.
    Integer MsgBox(const QString& prompt, Integer style = vbOKOnly, const QString& title = {});
    void setMsgBoxHandler(MsgBoxHandler handler) { msgBoxHandler_ = std::move(handler); }

    // The window icon, made and set once the form's first frame has been
    // painted: decoding every size for the window manager need not delay it.
    void setWindowIconAfterFirstFrame(std::function<QIcon()> makeIcon) {
        iconAfterFirstFrame_ = std::move(makeIcon);
    }
    // The control that has the focus as far as this form's events go.
    QWidget* focusedControl() const { return focused_; }
    // Gives control the focus and raises LostFocus and GotFocus now, also while
    // the form is inactive (a colour from the desktop may arrive then, and the
    // desktop need not activate the form): the form's later activation then
    // focuses control without raising them again.
    void moveFocusTo(QWidget& control);
    // Writes text into the box as if the user had moved to it, typed the text
    // and moved back: the focused control's LostFocus, the box's GotFocus, the
    // write (and its Change), the box's LostFocus, the control's GotFocus. The
    // focus itself stays where it is, so nothing on the screen or for
    // assistive tools moves. Into the focused box itself, the write alone.
    void typeAside(TextBox& box, const QString& text);

    // Paces the moves of a button held on the form's picture boxes to its
    // screen's frames (PointerPacer.h); on unless the environment variable
    // TINTWELL_POINTER_PACING is "off".
    PointerPacer& pointerPacer() { return pointerPacer_; }

    // A picture box has drawn and asked for the window's next frame: its
    // drawing's bounds reach update() as that frame begins (PictureBox.h),
    // with no event posted per box.
    void oweFrameTo(PictureBox& box);

protected:
    virtual void Form_Load() {}
    // Raised when the form's display ratio changes after Load (the window moved
    // to a screen with another ratio, or its screen's ratio changed), once every
    // picture box has been fitted to the new ratio; the pictures are blank or
    // stretched until the form redraws them.
    virtual void Form_DisplayRatioChange() {}
    bool event(QEvent* event) override;
    // Whatever else reaches the form's window applies a pending move first.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Chains the tab order by tab index (the pairs need not be sorted).
    void setTabOrderByIndex(std::vector<std::pair<int, QWidget*>> controls);

private:
    void trackFocus(QWidget* now);
    void followInactiveFocus();
    void watchScreen(QScreen* screen);
    void checkDisplayRatio();
    void fitPictureBoxes();

    bool reachesThisWindow(const QObject& watched) const;

    PointerPacer pointerPacer_;
    std::vector<QPointer<PictureBox>> owingFrame_;
    MsgBoxHandler msgBoxHandler_;
    std::function<QIcon()> iconAfterFirstFrame_;
    QPointer<QWidget> focused_;
    // The newest focus target while GotFocus/LostFocus handlers run.
    QPointer<QWidget> focusTarget_;
    bool raisingFocusEvents_ = false;
    // Set while moveFocusTo raises the pair on an inactive form, whose focus
    // moves without focusChanged.
    bool movingInactiveFocus_ = false;
    bool loaded_ = false;
    QMetaObject::Connection focusConnection_;
    double displayRatio_ = 0; // the ratio of the last Load or DisplayRatioChange
    bool watchingWindow_ = false;
    QMetaObject::Connection logicalDpiConnection_;
    QMetaObject::Connection physicalDpiConnection_;
};

} // namespace forms
