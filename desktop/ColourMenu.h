// The parts of the swatch's and the map's context menu beyond the eyedropper:
// the colour copied in each of its spellings, the clipboard's colour text
// pasted, and the session's history of colours.
#pragma once

#include "ColourHistory.h"
#include "ColourIntake.h"

#include <QString>
#include <QStringList>
#include <functional>

class QMenu;

// Every text the menu copies of a colour, in the menu's order: "#RRGGBB",
// "RRGGBB", "rgb()", "hsl()", "hwb()", "oklch()" and its CSS name if it has one.
QStringList CopyTexts(colour::Rgb8 colour);
// "コピー: TEXT" for each of CopyTexts, handing the text to `copy`.
void AddCopyItems(QMenu& menu, colour::Rgb8 colour,
                  const std::function<void(const QString&)>& copy);

// The clipboard's text as the paste item shows it: without the white space
// around it, cut with "…" past 32 characters.
QString PastedTextCaption(const QString& text);
// "貼り付け: TEXT" taking in the colour the text names, or a greyed
// "貼り付け" when it names none.
void AddPasteItem(QMenu& menu, const QString& clipboardText, const ColourIntake& intake);

// "#RRGGBB  N.NN:1": an entry and its contrast against the current colour.
QString HistoryEntryText(colour::Rgb8 entry, colour::Rgb8 current);
// The submenu "最近の色" filled anew: one item per entry, newest first, each
// taking its colour in again, then "履歴を消去"; greyed while the history is
// empty.
void FillHistoryMenu(QMenu& recent, ColourHistory& history, colour::Rgb8 current,
                     const ColourIntake& intake, qreal ratio);
