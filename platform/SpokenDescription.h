// A change of an object's description told to assistive tools with words of
// its own. Qt 6.4's bridge sends the description-change event with the
// object where the text belongs, so a screen reader has nothing to say; this
// sends the event with `spoken` on the bridge's own connection, as from the
// object, and then Qt's own, which makes the desktop read the description
// itself anew (and, carrying no text, is not spoken). So a short text is
// heard once while the long description stays for whoever asks for it.
#pragma once

#include <QString>

class QObject;

namespace forms {

// The two events in turn: `spoken` is heard (where the object has the focus)
// and the description is read anew. Nothing happens where no assistive tool
// listens.
void SpeakDescriptionChange(QObject& object, const QString& spoken);

// The first alone: the desktop takes `spoken` for the description until it
// is told to read it anew (a screen reader that presents the object then
// says `spoken`).
void SendDescriptionText(QObject& object, const QString& spoken);
// The second alone: the desktop reads the description anew, and nothing is spoken.
void RefreshDescription(QObject& object);

} // namespace forms
