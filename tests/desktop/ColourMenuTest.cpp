// The context menu beyond its copies: the paste of a colour text from the
// clipboard, the session's history of colours, and reaching every item from
// the keyboard with its name on the accessibility bus.
#include "ColourMenuFixture.h"
#include "desktop/window/ChannelValues.h"

#include <QAccessible>
#include <QMimeData>
#include <QStyle>

namespace {

// Builds a colour that can stand inside an EXPECT macro without the extra parentheses a braced
// std::array with commas would need there.
std::array<forms::Integer, 3> Channels(forms::Integer red, forms::Integer green,
                                       forms::Integer blue) {
    return {red, green, blue};
}

} // namespace

// Pastes each text through the map's menu. The caption shows the clipboard's text trimmed, with a
// tab made a space and a long text cut with an ellipsis, while the colour comes from the whole
// text. In hsl(120 100% 25%) the green peak is half of 255, 127.5, rounded to 128. Neighbouring
// cases have different colours, so a paste that did nothing would fail.
TEST_F(ColourMenuTest, PasteShowsTheClipboardsColourTextAndTakesItInOnce) {
    int told = 0;
    countSwatchAnnouncements(told);
    const struct {
        const char* clipboard;
        const char* caption;
        std::array<forms::Integer, 3> colour;
    } cases[] = {
        {"#FF8800", "貼り付け: #FF8800", {255, 136, 0}},
        {"  hsl(120 100% 25%)\n", "貼り付け: hsl(120 100% 25%)", {0, 128, 0}},
        {"RebeccaPurple", "貼り付け: RebeccaPurple", {0x66, 0x33, 0x99}},
        {"rgb(1,                                 2, 3)",
         "貼り付け: rgb(1,                          …",
         {1, 2, 3}},
        {"#0a0b0c80", "貼り付け: #0a0b0c80", {10, 11, 12}},
        // A tab would split the caption into the shortcut column.
        {"rgb(255,\t136,\t0)", "貼り付け: rgb(255, 136, 0)", {255, 136, 0}},
        {"color: #00ff80;\r\n", "貼り付け: color: #00ff80;", {0, 255, 128}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard);
        // Set before the menu opens, as the caption is read from the menu as opened.
        setClipboard(QString::fromUtf8(c.clipboard));
        QMenu* menu = openMenu(map());
        ASSERT_NE(menu, nullptr);
        QAction* paste = pasteItem(*menu);
        ASSERT_NE(paste, nullptr);
        EXPECT_EQ(paste->text(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(paste->isEnabled());
        // Reset right before the trigger, so that earlier announcements do not count towards this
        // paste.
        told = 0;
        paste->trigger();
        menu->close();
        // Lets announcements that were queued arrive before the count is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(state().ColorValue, c.colour);
        // The field shows six digits without '#', whatever spelling was pasted.
        EXPECT_EQ(text(QStringLiteral("txtHex")), PlainHexText(Rgb8Of(c.colour)))
            << "taken in through the hex field";
        EXPECT_EQ(told, 1) << "announced once";
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.clipboard))
            << "the clipboard keeps its text";
    }
}

// Goes through texts that name no colour and expects the bare caption on a disabled item. The
// colour is set to orange first, so a paste that got through would show at the end.
TEST_F(ColourMenuTest, PasteIsGreyedWhenTheClipboardNamesNoColour) {
    pickOrange();
    for (const char* clipboard : {"", "hello", "#12", "rgb(1,2)", "hsl(a,b,c)", "F80"}) {
        setClipboard(QString::fromUtf8(clipboard));
        QMenu* menu = openMenu(swatch());
        ASSERT_NE(menu, nullptr);
        QAction* paste = pasteItem(*menu);
        ASSERT_NE(paste, nullptr);
        EXPECT_EQ(paste->text(), QStringLiteral("貼り付け")) << clipboard;
        EXPECT_FALSE(paste->isEnabled()) << clipboard;
        paste->trigger(); // a disabled action does nothing
        menu->close();
    }
    // A text far longer than any colour must be refused as well.
    setClipboard(QString(10000, QLatin1Char('a')));
    QMenu* menu = openMenu(swatch());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(pasteItem(*menu)->isEnabled()) << "a 10 kB text";
    menu->close();
    EXPECT_EQ(state().ColorValue, Channels(255, 136, 0));
}

TEST_F(ColourMenuTest, PasteSnapsInWebSafeModeAsTypedDigitsDo) {
    QTest::mouseClick(control<QWidget>(QStringLiteral("chkWebSafe")), Qt::LeftButton, {},
                      QPoint(8, 8));
    setClipboard(QStringLiteral("#FF8800"));
    QMenu* menu = openMenu(swatch());
    ASSERT_NE(menu, nullptr);
    // 136 lies between the levels 102 and 153 and is nearer to 153, so green becomes 99 in hex.
    pasteItem(*menu)->trigger();
    menu->close();
    EXPECT_EQ(state().ColorValue, Channels(255, 153, 0));
    EXPECT_EQ(channelText(1), QStringLiteral("153"));
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("FF9900"))
        << "the hex field shows the snapped colour, as after typing";
}

// Sends colours through four routes, a copy item, Ctrl+C, a drop and a paste, and reads the
// history after them. Typing by itself adds nothing: 777777 is typed but must not be listed.
TEST_F(ColourMenuTest, HistoryHoldsWhatWentOutAndCameInNewestFirst) {
    // This opens and closes the swatch's menu itself, so no other menu may be open at the time.
    EXPECT_TRUE(historyCaptions().isEmpty());
    {
        QMenu* menu = openMenu(swatch());
        ASSERT_NE(menu, nullptr);
        // The submenu's own action carries the enabled state, since that is the item the parent
        // menu shows.
        EXPECT_FALSE(historyMenu(*menu)->menuAction()->isEnabled()) << "greyed while empty";
        menu->close();
    }
    typeHex(QStringLiteral("FFFFFF"));
    // A copy item hands white out.
    QMenu* menu = openMenu(swatch());
    ASSERT_NE(menu, nullptr);
    // Entry 2 copies the rgb() form, yet the history lists the colour as '#' and six digits: it
    // holds colours, not the copied texts.
    menu->actions().at(2)->trigger();
    menu->close();
    // Ctrl+C on the map hands black out.
    typeHex(QStringLiteral("000000"));
    map()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(map(), Qt::Key_C, Qt::ControlModifier);
    // A drop takes a colour in.
    QMimeData dropped;
    dropped.setText(QStringLiteral("#336699"));
    // The drop needs an accepted enter before it, as in a real drag. Both events go to the form
    // and are delivered at once.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, {});
    QApplication::sendEvent(form.get(), &enter);
    QDropEvent release(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, {});
    QApplication::sendEvent(form.get(), &release);
    // A paste takes one in, as it was brought (gray, not the 777777 typed before).
    typeHex(QStringLiteral("777777"));
    setClipboard(QStringLiteral("gray"));
    // Opened on the map this time: both boxes add to one history.
    menu = openMenu(map());
    ASSERT_NE(menu, nullptr);
    pasteItem(*menu)->trigger();
    menu->close();
    // Asserted first, because the ratios below depend on it. Gray has a relative luminance of
    // about 0.2159, so against black the ratio is 0.2659 / 0.05 = 5.317, listed as 5.31, and
    // against white 1.05 / 0.2659 = 3.949, listed as 3.94. The digits are cut off, not rounded up.
    ASSERT_EQ(state().ColorValue, Channels(128, 128, 128));
    // Each entry's contrast is against the current colour, gray.
    EXPECT_EQ(historyCaptions(),
              (QStringList{QStringLiteral("#808080  1.00:1"), QStringLiteral("#336699  1.51:1"),
                           QStringLiteral("#000000  5.31:1"), QStringLiteral("#FFFFFF  3.94:1"),
                           QString(), QStringLiteral("履歴を消去")}));
    // Copying white again moves it to the front rather than adding it twice.
    typeHex(QStringLiteral("FFFFFF"));
    // With white now current, all the ratios change: white against itself is 1.00 and black
    // reaches the maximum of 21.00. The list still has four colours.
    swatch()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(swatch(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(historyCaptions(),
              (QStringList{QStringLiteral("#FFFFFF  1.00:1"), QStringLiteral("#808080  3.94:1"),
                           QStringLiteral("#336699  5.99:1"), QStringLiteral("#000000  21.00:1"),
                           QString(), QStringLiteral("履歴を消去")}));
}

// Pastes twenty reds from 0 to 190 in steps of 10, so the four oldest, 0 to 30, must have dropped
// out.
TEST_F(ColourMenuTest, HistoryKeepsSixteenAndEachShowsItsColour) {
    for (int index = 0; index < 20; ++index) {
        setClipboard(QStringLiteral("rgb(%1, 0, 0)").arg(index * 10));
        QMenu* menu = openMenu(swatch());
        ASSERT_NE(menu, nullptr);
        pasteItem(*menu)->trigger();
        menu->close();
    }
    QMenu* menu = openMenu(swatch());
    ASSERT_NE(menu, nullptr);
    QMenu* recent = historyMenu(*menu);
    ASSERT_NE(recent, nullptr);
    const QList<QAction*> items = recent->actions();
    // Sixteen colours, then a separator and the clearing item.
    ASSERT_EQ(items.size(), 16 + 2);
    for (int index = 0; index < 16; ++index) {
        // Newest first: item 0 is the last paste, 190, and item 15 is 40.
        const int red = (19 - index) * 10;
        // Compares just the start, because the contrast ratio follows the digits.
        EXPECT_TRUE(items.at(index)->text().startsWith(
            PlainHexText(colour::Rgb8{static_cast<std::uint8_t>(red), 0, 0})
                .prepend(QLatin1Char('#'))))
            << items.at(index)->text().toStdString();
        // The middle is taken from the image's real size, as a scaled display may return more than
        // 16 pixels a side, and the middle stays clear of any border.
        const QImage icon = items.at(index)->icon().pixmap(QSize(16, 16)).toImage();
        EXPECT_EQ(icon.pixel(icon.width() / 2, icon.height() / 2), qRgb(red, 0, 0))
            << "the icon is the colour";
    }
    EXPECT_TRUE(items.at(16)->isSeparator());
    EXPECT_EQ(items.at(17)->text(), QStringLiteral("履歴を消去"));
    menu->close();
}

// Pastes three colours, then picks the oldest from the submenu. It must be applied through the hex
// field, announced once and moved to the front without being listed twice.
TEST_F(ColourMenuTest, ChoosingAnEntryTakesItInOnceAndMovesItToTheFront) {
    int told = 0;
    countSwatchAnnouncements(told);
    for (const char* text : {"#102030", "#405060", "#708090"}) {
        setClipboard(QString::fromLatin1(text));
        QMenu* menu = openMenu(swatch());
        pasteItem(*menu)->trigger();
        menu->close();
    }
    // Delivers the announcements of the three pastes before the counter is zeroed; a late one
    // would be counted against the history entry.
    QCoreApplication::processEvents();
    told = 0;
    QMenu* menu = openMenu(map());
    ASSERT_NE(menu, nullptr);
    QMenu* recent = historyMenu(*menu);
    // Seven characters are '#' and the six digits, without the ratio. Index 2 is the first colour
    // pasted.
    ASSERT_EQ(recent->actions().at(2)->text().left(7), QStringLiteral("#102030"));
    recent->actions().at(2)->trigger();
    menu->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(state().ColorValue, Channels(0x10, 0x20, 0x30));
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("102030"));
    EXPECT_EQ(told, 1);
    const QStringList shown = historyCaptions();
    // Three colours, the separator and the clearing item: a duplicate would make it six.
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown.at(0), QStringLiteral("#102030  1.00:1"));
    EXPECT_EQ(shown.at(1).left(7), QStringLiteral("#708090"));
    EXPECT_EQ(shown.at(2).left(7), QStringLiteral("#405060"));
}

// Copies once to get an entry, clears, and opens the menu again to see the result.
TEST_F(ColourMenuTest, ClearingEmptiesTheHistoryAndGreysIt) {
    pickOrange();
    swatch()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(swatch(), Qt::Key_C, Qt::ControlModifier);
    QMenu* menu = openMenu(swatch());
    ASSERT_NE(menu, nullptr);
    QMenu* recent = historyMenu(*menu);
    ASSERT_TRUE(recent->menuAction()->isEnabled());
    item(*recent, QStringLiteral("履歴を消去"))->trigger();
    menu->close();
    // Read from a newly opened menu, so the check is on the history itself and not on items built
    // before it was cleared.
    menu = openMenu(swatch());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(historyMenu(*menu)->menuAction()->isEnabled());
    // The separator and the clearing item go as well; they are there only while there are colours.
    EXPECT_TRUE(historyMenu(*menu)->actions().isEmpty());
    menu->close();
    EXPECT_EQ(state().ColorValue, Channels(255, 136, 0)) << "clearing changes no colour";
}

// Shift+F10 and the Menu key open the same menu as the right button, and the
// arrow keys reach every item that can act, the submenu's too.
TEST_F(ColourMenuTest, TheKeyboardOpensTheMenuAndReachesEveryItem) {
    // Sets up a menu in which the paste and the history are both enabled: a colour on the
    // clipboard and one entry in the history.
    pickOrange();
    swatch()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(swatch(), Qt::Key_C, Qt::ControlModifier); // one history entry
    setClipboard(QStringLiteral("#00FF00"));
    for (forms::PictureBox* box : {swatch(), map()}) {
        for (const Opening how : {Opening::MenuKey, Opening::ShiftF10}) {
            SCOPED_TRACE(box->objectName().toStdString() +
                         (how == Opening::MenuKey ? " Menu key" : " Shift+F10"));
            QMenu* menu = openMenu(box, how);
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(captions(*menu).first(), QStringLiteral("コピー: #FF8800"));
            // What a Down key can land on: the style may let it rest on greyed items.
            const bool greyedToo = menu->style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled,
                                                            nullptr, menu) != 0;
            // Collects the captions the arrows should visit, in order. Separators are left out,
            // and greyed items count only if the style lets them become active.
            QStringList actionable;
            for (const QAction* action : menu->actions()) {
                if (!action->isSeparator() && (action->isEnabled() || greyedToo)) {
                    actionable << action->text();
                }
            }
            // Four entries from the last format on: with separators left out they are neighbours
            // here, though not in the menu.
            EXPECT_EQ(
                actionable.mid(5, 4),
                (QStringList{captions(*menu).at(5), QStringLiteral("その他の形式"),
                             QStringLiteral("貼り付け: #00FF00"), QStringLiteral("最近の色")}));
            ASSERT_NE(menu->activeAction(), nullptr) << "opened from the keyboard, on its first";
            QStringList reached{menu->activeAction()->text()};
            // As many steps as there are items, so the last one has to wrap round to the first.
            for (qsizetype step = 0; step < actionable.size(); ++step) {
                QTest::keyClick(menu, Qt::Key_Down);
                reached << (menu->activeAction() != nullptr ? menu->activeAction()->text()
                                                            : QString());
            }
            EXPECT_EQ(reached, actionable + QStringList{actionable.first()})
                << "down through every item and round again";
            // Into the history and back out, then Esc closes the menu.
            for (int step = 0; step < 8; ++step) {
                // The walk ended on the first item, so Up wraps to the bottom, near the history.
                // The limit of eight keeps a missing item from looping for ever.
                QTest::keyClick(menu, Qt::Key_Up);
                if (menu->activeAction() != nullptr &&
                    menu->activeAction()->text() == QStringLiteral("最近の色")) {
                    break;
                }
            }
            ASSERT_EQ(menu->activeAction()->text(), QStringLiteral("最近の色"));
            QTest::keyClick(menu, Qt::Key_Right);
            // An open submenu is the active popup in place of its parent, so this has to be the
            // history's menu.
            auto* recent = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(recent, nullptr);
            ASSERT_EQ(recent, historyMenu(*menu));
            ASSERT_NE(recent->activeAction(), nullptr) << "opened from the keyboard, on its first";
            EXPECT_EQ(recent->activeAction()->text(), QStringLiteral("#FF8800  1.00:1"));
            // One step passes over the separator and lands on the clearing item.
            QTest::keyClick(recent, Qt::Key_Down);
            EXPECT_EQ(recent->activeAction()->text(), QStringLiteral("履歴を消去"));
            // The first Esc closes just the submenu; the second closes the menu.
            QTest::keyClick(recent, Qt::Key_Escape);
            EXPECT_EQ(QApplication::activePopupWidget(), menu);
            QTest::keyClick(menu, Qt::Key_Escape);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        }
    }
    EXPECT_EQ(state().ColorValue, Channels(255, 136, 0));
}

// Back from the menu, however it closed, the box that opened it keeps the
// focus and its frame; what an item takes in changes the colour alone.
TEST_F(ColourMenuTest, TheFocusAndItsFrameStayOnTheBoxThroughTheMenu) {
    // Runs four ways of closing the menu on both boxes. Their order matters: the history way needs
    // the paste before it, and it ends on orange, which is the colour the next box starts from.
    pickOrange();
    swatch()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(swatch(), Qt::Key_C, Qt::ControlModifier); // one history entry: #FF8800
    const struct {
        const char* how;
        std::function<void(QMenu&)> close;
        std::array<forms::Integer, 3> colour;
    } ways[] = {
        {"Esc", [](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Escape); }, {255, 136, 0}},
        {"a copy",
         [](QMenu& menu) {
             menu.setActiveAction(menu.actions().first());
             QTest::keyClick(&menu, Qt::Key_Return);
         },
         {255, 136, 0}},
        {"a paste",
         [](QMenu& menu) {
             menu.setActiveAction(pasteItem(menu));
             QTest::keyClick(&menu, Qt::Key_Return);
         },
         {0, 255, 0}},
        {"a history entry",
         [](QMenu& menu) {
             // The paste before this put #00FF00 ahead of #FF8800, so Right opens the submenu on
             // the green and one Down reaches the orange.
             menu.setActiveAction(historyMenu(menu)->menuAction());
             QTest::keyClick(&menu, Qt::Key_Right); // onto the paste's #00FF00
             QTest::keyClick(historyMenu(menu), Qt::Key_Down);
             QTest::keyClick(historyMenu(menu), Qt::Key_Return); // #FF8800
         },
         {255, 136, 0}},
    };
    for (forms::PictureBox* box : {swatch(), map()}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(box->objectName().toStdString() + ", " + way.how);
            // Set in every round, because the copy way replaces the clipboard's text with orange.
            setClipboard(QStringLiteral("#00FF00"));
            // The focus starts elsewhere, so that opening the menu really moves it to the box as
            // Tab would, which is what brings up the frame.
            control<QWidget>(QStringLiteral("txtHex"))->setFocus(Qt::TabFocusReason);
            QMenu* menu = openMenu(box, Opening::ShiftF10); // Tab to the box first
            ASSERT_NE(menu, nullptr);
            // Checked with the menu open, so the later check shows that the frame stayed.
            ASSERT_TRUE(ShowsFocusFrame(box));
            way.close(*menu);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            // The window is active again as the popup goes.
            EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(form->focusedControl(), box);
            EXPECT_TRUE(ShowsFocusFrame(box)) << "the focus frame is drawn";
            EXPECT_EQ(state().ColorValue, way.colour);
            EXPECT_EQ(text(QStringLiteral("txtHex")), PlainHexText(Rgb8Of(way.colour)));
        }
    }
}

// Greyed items are where they are for the arrows too, and tell assistive
// tools that they are unavailable: a greyed 貼り付け and an empty 最近の色.
TEST_F(ColourMenuTest, TheArrowsRestOnGreyedItemsThatSayTheyAreUnavailable) {
    // This text names no colour, and nothing has been copied yet, so both the paste and the
    // history are greyed.
    setClipboard(QStringLiteral("hello"));
    QMenu* menu = openMenu(swatch(), Opening::ShiftF10);
    ASSERT_NE(menu, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(menu);
    for (QAction* greyed : {pasteItem(*menu), historyMenu(*menu)->menuAction()}) {
        SCOPED_TRACE(greyed->text().toStdString());
        ASSERT_FALSE(greyed->isEnabled());
        // Steps down until the greyed item is active, at most twelve times, so an item the arrows
        // skip fails the check below rather than hanging the test.
        for (int step = 0; step < 12 && menu->activeAction() != greyed; ++step) {
            QTest::keyClick(menu, Qt::Key_Down);
        }
        EXPECT_EQ(menu->activeAction(), greyed);
        // The accessible children follow the menu's actions one for one, separators included, so
        // the action's index serves for both.
        QAccessibleInterface* item =
            accessible->child(static_cast<int>(menu->actions().indexOf(greyed)));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->state().disabled);
        EXPECT_TRUE(item->state().focused);
        // Return on a greyed item must leave the menu open, which also lets the loop go on to the
        // second item.
        QTest::keyClick(menu, Qt::Key_Return);
        EXPECT_EQ(QApplication::activePopupWidget(), menu) << "Return chooses nothing there";
    }
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_EQ(state().ColorValue, Channels(0, 0, 0));
}

// 最近の色 tells that it opens a submenu, and an entry what its ratio is.
TEST_F(ColourMenuTest, TheHistorySubmenuIsExpandableAndItsEntriesDescribed) {
    // Copies one colour so the submenu is enabled, then follows what the accessibility interface
    // says as it opens and closes.
    pickOrange();
    swatch()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(swatch(), Qt::Key_C, Qt::ControlModifier);
    QMenu* menu = openMenu(swatch(), Opening::ShiftF10);
    ASSERT_NE(menu, nullptr);
    QMenu* recent = historyMenu(*menu);
    // Counted among all the actions, separators too, to match the accessible child.
    const int index = static_cast<int>(menu->actions().indexOf(recent->menuAction()));
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(menu)->child(index);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral("最近の色"));
    EXPECT_TRUE(item->text(QAccessible::Description).startsWith(QStringLiteral("→で開く。")));
    EXPECT_TRUE(item->state().expandable);
    EXPECT_TRUE(item->state().collapsed);
    // Makes the history the active item, so that Right opens its submenu.
    menu->setActiveAction(recent->menuAction());
    QTest::keyClick(menu, Qt::Key_Right);
    ASSERT_EQ(QApplication::activePopupWidget(), recent);
    // The same interface is asked again without a new lookup: its state has to follow the submenu
    // as it is now.
    EXPECT_TRUE(item->state().expanded);
    QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(recent)->child(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(QAccessible::Name), QStringLiteral("#FF8800  1.00:1"));
    EXPECT_EQ(entry->text(QAccessible::Description),
              QStringLiteral("選ぶとこの色になる。1.00:1 は現在の色とのコントラスト比"));
    EXPECT_TRUE(entry->state().focused);
    // Back from the submenu (what assistive tools are told then, the Orca check hears).
    for (const Qt::Key back : {Qt::Key_Left, Qt::Key_Escape}) {
        SCOPED_TRACE(back == Qt::Key_Left ? "Left" : "Esc");
        // The submenu is still open in the first round. Left has closed it by the second, so it is
        // opened again for Esc.
        if (QApplication::activePopupWidget() != recent) {
            QTest::keyClick(menu, Qt::Key_Right);
        }
        QTest::keyClick(recent, back);
        EXPECT_EQ(QApplication::activePopupWidget(), menu);
        // Going back puts the parent on the item the submenu came from, so Right can open it
        // again.
        EXPECT_EQ(menu->activeAction(), recent->menuAction());
        EXPECT_TRUE(item->state().collapsed);
        EXPECT_TRUE(item->state().focused);
    }
    QTest::keyClick(menu, Qt::Key_Escape);
}

// A colour taken in from the keyboard: Return on the paste item.
TEST_F(ColourMenuTest, ReturnOnThePasteItemTakesTheColourIn) {
    // Hue 240 with 50% black is a half-strength blue: 127.5, rounded to 128.
    setClipboard(QStringLiteral("hwb(240 0% 50%)"));
    QMenu* menu = openMenu(swatch(), Opening::ShiftF10);
    ASSERT_NE(menu, nullptr);
    menu->setActiveAction(pasteItem(*menu));
    QTest::keyClick(menu, Qt::Key_Return);
    // Return closes the menu as it triggers the item, so no close() is needed here.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(state().ColorValue, Channels(0, 0, 128));
}

// Each time the menu opens, on either box: an item shared by every opening
// (the eyedropper) must not stay tied to a menu that is gone.
TEST_F(ColourMenuTest, EveryItemHasItsNameOnTheAccessibilityBus) {
    pickOrange();
    swatch()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(swatch(), Qt::Key_C, Qt::ControlModifier);
    setClipboard(QStringLiteral("#00FF00"));
    // The swatch comes round a second time, after its first menu and the map's have gone, which is
    // when an item tied to an old menu would show.
    for (forms::PictureBox* box : {swatch(), map(), swatch()}) {
        SCOPED_TRACE(box->objectName().toStdString());
        QMenu* menu = openMenu(box);
        ASSERT_NE(menu, nullptr);
        QMenu* recent = historyMenu(*menu);
        // The history is checked without being opened: its items must be reachable from the parent
        // menu alone.
        for (QMenu* shown : {menu, recent}) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(shown);
            ASSERT_NE(accessible, nullptr);
            // Separators count as children too, which is what lets one index serve both lists
            // below.
            ASSERT_EQ(accessible->childCount(), shown->actions().size());
            for (int index = 0; index < accessible->childCount(); ++index) {
                const QAction* action = shown->actions().at(index);
                QAccessibleInterface* child = accessible->child(index);
                ASSERT_NE(child, nullptr) << index;
                // An interface whose object has been destroyed reports itself as invalid.
                ASSERT_TRUE(child->isValid()) << action->text().toStdString();
                // An item shared between openings has to name the menu now shown as its parent,
                // not an earlier one.
                EXPECT_EQ(child->parent(), accessible) << action->text().toStdString();
                if (action->isSeparator()) {
                    EXPECT_EQ(child->role(), QAccessible::Separator);
                    continue;
                }
                EXPECT_EQ(child->text(QAccessible::Name), action->text());
                EXPECT_EQ(child->state().disabled, !action->isEnabled())
                    << action->text().toStdString();
            }
        }
        menu->close();
        // Carries out pending deleteLater() calls now. Ordinary event processing may put them off
        // until control returns to the event loop, and the old menu would then still exist at the
        // next opening.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// An assistive tool's Press triggers an item and nothing more: every item
// closes the menus itself before it acts, so the next opening shows the
// colour of then and no popup holds the pointer.
TEST_F(ColourMenuTest, AnAccessiblePressClosesTheMenuBeforeTheItemActs) {
    pickOrange();
    // Finds an item by its exact accessible name and presses it through the action interface. It
    // returns false if there is no such item, so the callers can assert that the press took place.
    const auto pressItem = [](QMenu& menu, const QString& caption) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&menu);
        for (int index = 0; accessible != nullptr && index < accessible->childCount(); ++index) {
            QAccessibleInterface* child = accessible->child(index);
            if (child != nullptr && child->text(QAccessible::Name) == caption) {
                child->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                return true;
            }
        }
        return false;
    };
    QMenu* menu = openMenu(swatch());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(pressItem(*menu, QStringLiteral("コピー: FF8800")));
    // No close() was called here, so the item itself has to do it. The menu is still read after
    // the press, so it must be hidden at once but not destroyed within the call.
    EXPECT_FALSE(menu->isVisible()) << "the copy closed the menu";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("FF8800"));

    // A different colour shows that the next menu is built from the current state. Orange stays in
    // the history from the copy, which is why the clearing item exists below.
    typeHex(QStringLiteral("FF8900"));
    menu = openMenu(swatch());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(captions(*menu).first(), QStringLiteral("コピー: #FF8900"));
    QMenu* recent = historyMenu(*menu);
    ASSERT_NE(recent, nullptr);
    // Shown directly and not through the arrow keys, so two popups are open when the item is
    // pressed.
    recent->popup(QPoint(0, 0));
    ASSERT_TRUE(pressItem(*recent, QStringLiteral("履歴を消去")));
    EXPECT_FALSE(recent->isVisible());
    // Closing the submenu alone would leave the parent holding the mouse and the keyboard.
    EXPECT_FALSE(menu->isVisible()) << "clearing the history closed both menus";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    menu = openMenu(swatch());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(historyMenu(*menu)->menuAction()->isEnabled()) << "the cleared history is greyed";
    menu->close();
}
