// The colour handed out of the window: Ctrl+C on the swatch or the map copies
// "#RRGGBB", and a drag from the swatch carries it as a colour and as
// "#RRGGBB" text. Every colour handed out goes into the history.
#pragma once

#include "desktop/window/ColourHistory.h"
#include "desktop/window/WindowRoutines.h"

#include <QObject>
#include <QPoint>
#include <functional>

class QMouseEvent;

class ColourCopy : public QObject {
public:
    ColourCopy(frmMain& window, ColourHistory& history);

    // The text onto the clipboard, and the window's colour into the history;
    // then `told` hears what was copied.
    void handOut(const QString& text) const;
    void setToldOfCopy(std::function<void(const QString&)> told) { told_ = std::move(told); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startDragIfFar(const QMouseEvent& move);

    WindowRoutines routines_;
    ColourHistory& history_;
    QPoint pressPosition_;
    bool pressed_ = false;
    std::function<void(const QString&)> told_;
};
