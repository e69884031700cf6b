// The swatch's and the map's context menu (the right button, the Menu key or
// Shift+F10): the colour copied in each of its spellings (the rarer ones in a
// submenu of their own), the clipboard's colour text pasted, the session's
// history of colours, and the actions added after them.
#pragma once

#include "ColourCopy.h"
#include "ReachableMenuStyle.h"
#include "desktop/window/ColourIntake.h"

#include <QObject>
#include <QPoint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;

class ColourMenu : public QObject {
public:
    ColourMenu(frmMain& window, ColourHistory& history, const ColourIntake& intake,
               const ColourCopy& copy);
    ~ColourMenu() override;
    ColourMenu(const ColourMenu&) = delete;
    ColourMenu& operator=(const ColourMenu&) = delete;

    // Added to the menu after its own entries.
    void addAction(QAction* action) { addedActions_.push_back(action); }
    // Told as the menu opens, with the box that opens it and the menu's name
    // and description, and as it closes, whatever closes it.
    void setOpening(std::function<void(QWidget&, const QString&)> opening) {
        opening_ = std::move(opening);
    }
    void setClosing(std::function<void(QWidget&)> closing) { closing_ = std::move(closing); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool triggerShortcut(const QKeyEvent& key);

private:
    void fill();
    // Opened by a key, the menu starts on its first item.
    void show(QWidget* box, QPoint globalPosition, bool byKey);
    void closeAll() const;

    WindowRoutines routines_;
    ColourHistory& history_;
    const ColourIntake& intake_;
    const ColourCopy& copy_;
    std::vector<QAction*> addedActions_; // owned by the window
    std::function<void(QWidget&, const QString&)> opening_;
    std::function<void(QWidget&)> closing_;
    QWidget* openedFrom_ = nullptr;
    ReachableMenuStyle style_; // outlives the menus that use it
    // One menu, filled again at each opening: assistive tools keep an item's
    // interface for the action, tied to the first menu that showed it, so a
    // shared action must never outlive the menu it was shown in.
    std::unique_ptr<QMenu> menu_; // a child of the window, gone before it
    QMenu* others_;               // owned by menu_: the formats beyond the menu's own
    QMenu* recent_;               // owned by menu_
};
