#include "EyedropperAction.h"

#include <QAction>
#include <QIcon>
#include <QPushButton>
#include <QShortcut>

namespace {

QString ShortcutText() {
    return EyedropperAction::Shortcut().toString(QKeySequence::NativeText);
}

QString ReadyToolTip(Eyedropper::Way way) {
    const QString what =
        QStringLiteral("スポイト: 画面のどこからでも色を取り込みます（%1）。").arg(ShortcutText());
    if (way == Eyedropper::Way::Portal) {
        return what +
               QStringLiteral("\nデスクトップの色選びで色をクリックして決定、Escで取り消します。");
    }
    return what + QStringLiteral("\nクリック・Enter・スペースで決定、矢印キーで1ピクセル"
                                 "（Shiftで10ピクセル）動かし、Esc・右クリックで取り消します。"
                                 "\nホイールか+・−でルーペの倍率を変え、Sで取る範囲（1画素・"
                                 "3×3平均・5×5平均）を切り替えます。");
}

} // namespace

QIcon EyedropperAction::Icon() {
    QIcon icon;
    // One image per display scale, drawn by scripts/make-resources.py.
    for (const char* file : {"eyedropper.png", "eyedropper@1.25x.png", "eyedropper@1.5x.png",
                             "eyedropper@2x.png", "eyedropper@3x.png"}) {
        icon.addFile(QStringLiteral(":/tintwell/") + QLatin1String(file));
    }
    return icon;
}

QKeySequence EyedropperAction::Shortcut() {
    return {Qt::CTRL | Qt::Key_P};
}

EyedropperAction::EyedropperAction(frmMain& window, Eyedropper& picker)
    : picker_(picker),
      action_(new QAction(Icon(), QStringLiteral("スポイト: 画面から色を取り込む"), &window)),
      button_(new QPushButton(&window)), escape_(new QShortcut(Qt::Key_Escape, &window)) {
    action_->setObjectName(QStringLiteral("actScreenPick"));
    action_->setShortcut(Shortcut());
    action_->setShortcutContext(Qt::WindowShortcut);
    // Through the portal the window waits, and the menu item stays checked
    // while it does; on X11 the grab holds every input.
    const bool waits = picker_.way() == Eyedropper::Way::Portal;
    action_->setCheckable(waits);
    window.addAction(action_);
    connect(action_, &QAction::triggered, this, [this] { triggered(); });

    // Beside the swatch, in the window's free margin: no control of the
    // design moves.
    button_->setObjectName(QStringLiteral("cmdScreenPick"));
    button_->setGeometry(forms::TwipsRect(5325, 2160, 330, 495));
    button_->setIcon(action_->icon());
    button_->setIconSize(QSize(16, 16));
    button_->setAccessibleName(QStringLiteral("スポイト"));
    button_->show();
    // A Tab stop after the swatch it stands beside.
    QWidget::setTabOrder(WindowRoutines(window).picSelectColor(), button_);
    // The button only forwards to the action. It stays a push button, shown
    // pressed while a pick lasts: assistive tools press it to start a pick
    // and again to cancel one, where a check box's toggle would start none.
    connect(button_, &QPushButton::clicked, this, [this] { triggered(); });

    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, [this] { picker_.cancel(); });
    connect(&picker_, &Eyedropper::pickingChanged, this, [this] { showState(); });
    // While the portal is looked for the action is disabled and says so; the
    // answer enables it or tells why not.
    connect(&picker_, &Eyedropper::availabilityChanged, this, [this] { showState(); });
    showState();
}

EyedropperAction::~EyedropperAction() {
    delete escape_;
    delete button_;
    delete action_;
}

void EyedropperAction::triggered() {
    if (picker_.picking()) {
        picker_.cancel();
    } else {
        picker_.start();
    }
    showState();
}

void EyedropperAction::showState() {
    const bool picking = picker_.picking();
    const QString unavailable = picker_.unavailableReason();
    QString tip = unavailable;
    if (picking) {
        tip = QStringLiteral("画面から色を選んでいます。もう一度押すかEscで取り消します。");
    } else if (unavailable.isEmpty()) {
        tip = ReadyToolTip(picker_.way());
    }
    action_->setEnabled(picking || unavailable.isEmpty());
    action_->setChecked(picking);
    action_->setToolTip(tip);
    button_->setEnabled(action_->isEnabled());
    button_->setDown(picking);
    button_->setToolTip(tip);
    button_->setAccessibleDescription(
        unavailable.isEmpty()
            ? QStringLiteral(
                  "画面のどこからでも色を取り込みます。ショートカットは%1、Escで取り消します。")
                  .arg(ShortcutText())
            : unavailable);
    // On X11 the grab holds the keyboard; the window sees Esc only while the portal picks.
    escape_->setEnabled(picking && picker_.way() == Eyedropper::Way::Portal);
}
