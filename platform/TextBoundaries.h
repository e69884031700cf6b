// The characters, words, sentences and lines of a text box as assistive tools
// ask for them. Qt 6.4's own answers (QAccessibleTextInterface's defaults)
// loop for ever when asked for the word or the sentence at the text's end, and
// a screen reader asks for the word there whenever the caret moves to it; so
// every answer is worked out here, from a list of the items' starts made by
// walking the text forward once.
#pragma once

#include <QAccessible>
#include <QString>

namespace forms {

// One item of a text: its characters, from start up to (not including) end.
struct TextItem {
    QString text;
    int start = -1;
    int end = -1;
    bool operator==(const TextItem&) const = default;
};

enum class TextItemPlace { At, Before, After };

// The item of `boundary` at, before or after `offset` (-1: the text's end).
// A character is a grapheme; a word runs from its start to the next word's,
// the punctuation and white space after it included; a line, a paragraph and no boundary at
// all are the whole text. At the end of the text there is no character, and
// the word, sentence or line there is the last one. Where there is no such
// item, the empty text at the start (before the first) or at the end (after
// the last); past either end of the text, the empty text at -1, -1.
TextItem TextItemNear(const QString& text, QAccessible::TextBoundaryType boundary, int offset,
                      TextItemPlace place);

} // namespace forms
