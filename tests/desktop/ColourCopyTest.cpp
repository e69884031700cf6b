// Copying the colour from the swatch and the map, and what a drag from the swatch carries.
#include "ColourMenuFixture.h"
#include "desktop/window/ChannelValues.h"

using ColourCopyTest = ColourMenuTest;

// Opens the menu anew for every copy entry on both boxes, and checks the captions, the copied text
// and that the text parses back to the same colour.
TEST_F(ColourCopyTest, ContextMenuCopiesTheColourInEverySpelling) {
    pickOrange();
    const colour::Rgb8 orange{255, 136, 0};
    // In menu order, as the index picks the entry to trigger. Orange has its largest channel at
    // 255 and its smallest at 0, so saturation is 100% and lightness 50%, and the hue is 60 * 136
    // / 255 = 32.
    const QStringList copied{
        QStringLiteral("#FF8800"),          QStringLiteral("FF8800"),
        QStringLiteral("rgb(255, 136, 0)"), QStringLiteral("hsl(32 100% 50%)"),
        QStringLiteral("hwb(32 0% 0%)"),    QString::fromStdString(colour::OklchText(orange))};
    // The OKLCH text comes from the library and not from a literal, so its form is checked here;
    // otherwise a wrong text could match itself.
    ASSERT_TRUE(copied.last().startsWith(QStringLiteral("oklch(")));
    // The copies; past a separator the paste and the history; past another the eyedropper.
    QStringList expected;
    for (const QString& text : copied) {
        expected << QStringLiteral("コピー: ") + text;
    }
    // A separator's action has an empty text, which is what the empty strings stand for in the
    // list.
    expected << QString() << QStringLiteral("貼り付け") << QStringLiteral("最近の色") << QString()
             << QStringLiteral("スポイト: 画面から色を取り込む");
    for (forms::PictureBox* box : {swatch(), map()}) {
        for (int entry = 0; entry < copied.size(); ++entry) {
            // Cleared before the menu opens, not just before the copy: a colour text left from the
            // last round would appear in the paste item's caption and break the comparison.
            QGuiApplication::clipboard()->clear();
            QMenu* menu = openMenu(box);
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(captions(*menu), expected) << box->objectName().toStdString();
            menu->actions().at(entry)->trigger();
            menu->close();
            EXPECT_EQ(QGuiApplication::clipboard()->text(), copied.at(entry));
            // Every text the menu writes reads back as exactly this colour.
            EXPECT_EQ(ColourOfText(copied.at(entry)), orange) << copied.at(entry).toStdString();
        }
    }
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{255, 136, 0}))
        << "copying changes nothing";
}

// Looks at the entry after the six formats: a further copy item if the colour has a CSS name,
// otherwise a separator with no text. Where CSS has two names for one colour, as aqua and cyan for
// 00FFFF, just one is expected.
TEST_F(ColourCopyTest, AColourWithACssNameCopiesItAfterTheFormats) {
    const struct {
        const char* digits;
        const char* name; // nullptr: none
    } cases[] = {{"FF8C00", "darkorange"},    {"808080", "gray"},   {"00FFFF", "aqua"},
                 {"FFFFFF", "white"},         {"000000", "black"},  {"FF8800", nullptr},
                 {"663399", "rebeccapurple"}, {"FF00FF", "fuchsia"}};
    for (const auto& c : cases) {
        typeHex(QString::fromLatin1(c.digits));
        QMenu* menu = openMenu(swatch());
        ASSERT_NE(menu, nullptr);
        const QStringList shown = captions(*menu);
        // value() gives an empty string when the list is too short, where at() would stop the
        // program.
        const QString afterOklch = shown.value(6);
        if (c.name == nullptr) {
            EXPECT_TRUE(afterOklch.isEmpty()) << c.digits << " shows " << afterOklch.toStdString();
        } else {
            EXPECT_EQ(afterOklch, QStringLiteral("コピー: ") + QString::fromLatin1(c.name))
                << c.digits;
            menu->actions().at(6)->trigger();
            EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(c.name));
        }
        // Closed in both cases, as the next round types into the window and looks for a new popup.
        menu->close();
    }
}

// A right press on the map picks the point as any button does; the menu then
// takes the release, and the drag it began must not go on under the pointer.
TEST_F(ColourCopyTest, RightPressOnTheMapPicksThePointAndEndsItsDrag) {
    pickOrange();
    QWindow* window = form->windowHandle();
    // Scales from the map's units to its pixels, then shifts to the form's coordinates, which the
    // window-level events need.
    const auto at = [this](QPointF user) {
        return map()->mapTo(form.get(),
                            map()->userScale().toSurface(user, QSizeF(map()->size())).toPoint());
    };
    // No release is sent: the menu has to come up on the press alone.
    QTest::mousePress(window, Qt::RightButton, {}, at({60, 70}));
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(captions(*menu).first(), QStringLiteral("コピー: #FF3C46"));
    // Read while the menu is still open, so the drag must have ended by the time the menu shows,
    // not when it closes.
    EXPECT_EQ(state().DragState[1], 0);
    menu->close();
    // Only a drag that went on would take green and blue to 200 here.
    QTest::mouseMove(window, at({200, 200}));
    EXPECT_EQ(state().ColorValue, (std::array<forms::Integer, 3>{255, 60, 70}));
}

TEST_F(ColourCopyTest, CtrlCCopiesHashHexFromTheSwatchAndTheMap) {
    pickOrange();
    for (forms::PictureBox* box : {swatch(), map()}) {
        // The two boxes write equal texts, so the first result has to go before the second key
        // press.
        QGuiApplication::clipboard()->clear();
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("#FF8800"))
            << box->objectName().toStdString();
    }
    // Green is the map's x and blue its y, so this is still the point picked for orange.
    EXPECT_EQ(state().MapPoint, (std::array<forms::Integer, 2>{136, 0}));
}
