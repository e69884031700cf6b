// The colour handed out of the window: Ctrl+C on the swatch or the map copies
// "#RRGGBB", and a drag from the swatch carries it as a colour and as
// "#RRGGBB" text. Every colour handed out goes into the history.
#pragma once

#include "desktop/window/ColourHistory.h"
#include "desktop/window/WindowRoutines.h"

#include <QObject>
#include <QPoint>

class QMouseEvent;

class ColourCopy : public QObject {
public:
    ColourCopy(frmMain& window, ColourHistory& history);

    // The text onto the clipboard, and the window's colour into the history.
    void handOut(const QString& text) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startDragIfFar(const QMouseEvent& move);

    WindowRoutines routines_;
    ColourHistory& history_;
    QPoint pressPosition_;
    bool pressed_ = false;
};
