/*
 * Fills context menus with items that send a colour out through a callback or bring one in through
 * ColourIntake::take. The texts are made while the menu is filled, and each item's lambda carries
 * its own copy of its text or colour, so a later change of the clipboard or the history leaves the
 * items as they are. The intake and the history are held by reference and must outlive the items.
 */
#include "ColourMenu.h"

#include "ColourSquare.h"
#include "ColourText.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>

QStringList CopyTexts(colour::Rgb8 colour) {
    const ChannelValues channels{colour.red, colour.green, colour.blue};
    QStringList texts{HashHexText(colour),
                      PlainHexText(colour),
                      CssRgbText(channels),
                      QString::fromStdString(colour::HslText(colour)),
                      QString::fromStdString(colour::HwbText(colour)),
                      QString::fromStdString(colour::OklchText(colour))};
    // Only some colours have a name, so the list holds six or seven texts.
    if (const auto name = colour::CssName(colour)) {
        texts << QString::fromStdString(*name);
    }
    return texts;
}

void AddCopyItems(QMenu& menu, colour::Rgb8 colour,
                  const std::function<void(const QString&)>& copy) {
    for (const QString& text : CopyTexts(colour)) {
        menu.addAction(QStringLiteral("コピー: ") + text, &menu, [copy, text] { copy(text); });
    }
}

QString PastedTextCaption(const QString& text) {
    constexpr qsizetype longest = 32;
    // Trimmed before it is measured, so outer white space never causes a cut: 32 characters stay
    // whole, 33 become the first 32 and "…".
    QString trimmed = text.trimmed();
    if (trimmed.size() <= longest) {
        return trimmed;
    }
    return trimmed.left(longest) + QStringLiteral("…");
}

void AddPasteItem(QMenu& menu, const QString& clipboardText, const ColourIntake& intake) {
    const auto colour = ColourOfText(clipboardText);
    QAction* paste = nullptr;
    if (colour) {
        paste = menu.addAction(QStringLiteral("貼り付け: ") + PastedTextCaption(clipboardText),
                               &menu, [&intake, taken = *colour] { intake.take(taken); });
    } else {
        paste = menu.addAction(QStringLiteral("貼り付け"));
        paste->setEnabled(false);
    }
    // Set on the enabled and the greyed item alike, so a lookup by this name finds either.
    paste->setObjectName(QStringLiteral("actPasteColour"));
}

QString HistoryEntryText(colour::Rgb8 entry, colour::Rgb8 current) {
    return HashHexText(entry) + QStringLiteral("  ") +
           QString::fromStdString(colour::ContrastText(colour::ContrastRatio(entry, current)));
}

void FillHistoryMenu(QMenu& recent, ColourHistory& history, colour::Rgb8 current,
                     const ColourIntake& intake, qreal ratio) {
    recent.clear();
    recent.menuAction()->setEnabled(!history.entries().empty());
    // An empty history leaves the submenu without items, not even the one that clears it.
    if (history.entries().empty()) {
        return;
    }
    const int side = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    for (const colour::Rgb8 entry : history.entries()) {
        const QIcon icon(ColourSquare(QColor(entry.red, entry.green, entry.blue), side, ratio));
        // The colour is captured by value because take reorders the very vector this loop reads.
        recent.addAction(icon, HistoryEntryText(entry, current), &recent,
                         [&intake, entry] { intake.take(entry); });
    }
    recent.addSeparator();
    QAction* clear =
        recent.addAction(QStringLiteral("履歴を消去"), &recent, [&history] { history.clear(); });
    clear->setObjectName(QStringLiteral("actClearColourHistory"));
}
