// A colour as drag-and-drop data, and what a drop carries.
#include "desktop/handoff/ColourMime.h"

#include <QColor>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

TEST(ColourMimeTest, DraggedColourComesBeforeTheText) {
    const std::unique_ptr<QMimeData> dragged = ColourMimeData({255, 136, 0});
    EXPECT_TRUE(dragged->hasColor());
    EXPECT_EQ(qvariant_cast<QColor>(dragged->colorData()), QColor(255, 136, 0));
    // 136 is 0x88, so the text form is the same colour in hex.
    EXPECT_EQ(dragged->text(), QStringLiteral("#FF8800"));
    EXPECT_EQ(ColourOfMime(*dragged), (colour::Rgb8{255, 136, 0}));

    // The two forms disagree on purpose: getting 1, 2, 3 and not white proves the colour data
    // wins.
    QMimeData both;
    both.setColorData(QColor(1, 2, 3));
    both.setText(QStringLiteral("#FFFFFF"));
    EXPECT_EQ(ColourOfMime(both), (colour::Rgb8{1, 2, 3}));

    // A default QColor is invalid, so the text must still be read.
    QMimeData invalidColour;
    invalidColour.setColorData(QColor());
    invalidColour.setText(QStringLiteral("rgb(4, 5, 6)"));
    EXPECT_EQ(ColourOfMime(invalidColour), (colour::Rgb8{4, 5, 6}));

    // The path ends in six hex digits, yet a link must yield no colour.
    QMimeData links;
    links.setUrls({QUrl(QStringLiteral("file:///tmp/FF8800"))});
    EXPECT_FALSE(ColourOfMime(links).has_value());
}
