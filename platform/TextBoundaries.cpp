#include "TextBoundaries.h"

#include <QList>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <optional>

namespace forms {
namespace {

std::optional<QTextBoundaryFinder::BoundaryType>
FinderType(QAccessible::TextBoundaryType boundary) {
    switch (boundary) {
    case QAccessible::CharBoundary:
        return QTextBoundaryFinder::Grapheme;
    case QAccessible::WordBoundary:
        return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary:
        return QTextBoundaryFinder::Sentence;
    default: // one line, one paragraph: the whole text
        return std::nullopt;
    }
}

// Where each item starts, then the text's end. Only ever forward from the
// start: toNextBoundary() answers -1 once past the last boundary.
QList<int> ItemStarts(const QString& text, QAccessible::TextBoundaryType boundary) {
    const auto length = static_cast<int>(text.size());
    QList<int> starts{0};
    if (const auto type = FinderType(boundary)) {
        QTextBoundaryFinder finder(*type, text);
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < length;
             at = finder.toNextBoundary()) {
            // A word's end is no item's start: the white space after it is the word's.
            if (boundary != QAccessible::WordBoundary ||
                finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem)) {
                starts << static_cast<int>(at);
            }
        }
    }
    starts << length;
    return starts;
}

} // namespace

TextItem TextItemNear(const QString& text, QAccessible::TextBoundaryType boundary, int offset,
                      TextItemPlace place) {
    const auto length = static_cast<int>(text.size());
    if (offset == -1) {
        offset = length;
    }
    if (offset < 0 || offset > length) {
        return {};
    }
    if (length == 0) {
        return {QString(), 0, 0};
    }
    const QList<int> starts = ItemStarts(text, boundary);
    const auto count = static_cast<int>(starts.size()) - 1;
    // The item holding the offset; at the end, none for a character and the last for the rest.
    int index = count;
    if (offset < length) {
        index = static_cast<int>(std::upper_bound(starts.begin(), starts.end(), offset) -
                                 starts.begin()) -
                1;
    } else if (boundary != QAccessible::CharBoundary) {
        index = count - 1;
    }
    if (place == TextItemPlace::Before) {
        --index;
    } else if (place == TextItemPlace::After) {
        ++index;
    }
    if (index < 0) {
        return {QString(), 0, 0};
    }
    if (index >= count) {
        return {QString(), length, length};
    }
    const int start = starts.at(index);
    const int end = starts.at(index + 1);
    return {text.mid(start, end - start), start, end};
}

} // namespace forms
