// The colour out of the window: a context menu on the swatch and on the map
// copies it in three spellings, Ctrl+C on either copies "#RRGGBB", and a drag
// from the swatch carries it as a colour and as "#RRGGBB" text.
#pragma once

#include "WindowRoutines.h"

#include <QObject>
#include <QPoint>
#include <vector>

class QAction;
class QMenu;
class QMouseEvent;

class ColourClipboard : public QObject {
public:
    explicit ColourClipboard(frmMain& window);

    // The menu's entries, each copying one spelling of the current colour,
    // then the actions added here.
    QMenu* MakeMenu(QWidget* parent) const;
    void addMenuAction(QAction* action) { menuActions_.push_back(action); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMenu(QWidget* box, QPoint globalPosition) const;
    void startDragIfFar(const QMouseEvent& move);

    WindowRoutines routines_;
    QPoint pressPosition_;
    bool pressed_ = false;
    std::vector<QAction*> menuActions_; // owned by the window
};
