// What assistive tools read of the colour menu's items. Qt's own item tells
// neither that 最近の色 opens a submenu nor what an entry's ratio is, and
// has no description at all: this one is Qt's item as it is (name, state,
// place, Press and ShowMenu), with the submenu's item expandable (collapsed
// until it is open, and described) and each entry of the history described
// as its colour and its contrast with the current colour.
#pragma once

class QAccessibleInterface;
class QObject;

// For Qt's list of accessibility factories: an item of a menu named
// "colourCopyMenu" or "colourHistoryMenu", else nothing.
QAccessibleInterface* ColourMenuItemAccessibleFor(QObject* object);
