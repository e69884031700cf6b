// The colour out of the window and back: a context menu on the swatch and on
// the map (the right button, the Menu key or Shift+F10) copies it in each of
// its spellings, pastes a colour text from the clipboard and offers the
// session's history; Ctrl+C on either copies "#RRGGBB", and a drag from the
// swatch carries it as a colour and as "#RRGGBB" text. Every colour handed
// out goes into the history.
#pragma once

#include "ColourHistory.h"
#include "ColourIntake.h"
#include "WindowRoutines.h"

#include <QObject>
#include <QPoint>
#include <vector>

class QAction;
class QMenu;
class QMouseEvent;

class ColourClipboard : public QObject {
public:
    ColourClipboard(frmMain& window, ColourHistory& history, const ColourIntake& intake);

    // The menu's entries: the copies of the current colour, the paste, the
    // history, then the actions added here.
    QMenu* MakeMenu(QWidget* parent) const;
    void addMenuAction(QAction* action) { menuActions_.push_back(action); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMenu(QWidget* box, QPoint globalPosition) const;
    void handOut(const QString& text) const;
    void startDragIfFar(const QMouseEvent& move);

    WindowRoutines routines_;
    ColourHistory& history_;
    const ColourIntake& intake_;
    QPoint pressPosition_;
    bool pressed_ = false;
    std::vector<QAction*> menuActions_; // owned by the window
};
