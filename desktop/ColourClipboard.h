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
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMouseEvent;

class ColourClipboard : public QObject {
public:
    ColourClipboard(frmMain& window, ColourHistory& history, const ColourIntake& intake);
    ~ColourClipboard() override;
    ColourClipboard(const ColourClipboard&) = delete;
    ColourClipboard& operator=(const ColourClipboard&) = delete;

    // Added to the menu after its own entries.
    void addMenuAction(QAction* action) { menuActions_.push_back(action); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillMenu();
    void showMenu(QWidget* box, QPoint globalPosition);
    void handOut(const QString& text) const;
    void startDragIfFar(const QMouseEvent& move);

    WindowRoutines routines_;
    ColourHistory& history_;
    const ColourIntake& intake_;
    QPoint pressPosition_;
    bool pressed_ = false;
    std::vector<QAction*> menuActions_; // owned by the window
    // One menu, filled again at each opening: assistive tools keep an item's
    // interface for the action, tied to the first menu that showed it, so a
    // shared action must never outlive the menu it was shown in.
    std::unique_ptr<QMenu> menu_; // a child of the window, gone before it
    QMenu* recent_;               // owned by menu_
};
