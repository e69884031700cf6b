// The window's font, cut from Noto Sans CJK JP: it holds every character the
// window shows and draws each as the installed face does, at every ratio.
#include "PickerFixture.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QPainter>
#include <QTranslator>

// The shared fixture under this file's name, so that its tests are named for it.
using CaptionFontTest = PickerTest;

namespace {

QFont OnlyFamily(const QString& family) {
    QFont font(family);
    font.setPointSizeF(8.5);
    // No fallback: a missing glyph must show as missing.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QFont Cut() {
    return OnlyFamily(QStringLiteral("Tintwell Captions"));
}
QFont Installed() {
    return OnlyFamily(QStringLiteral("Noto Sans CJK JP"));
}

// Every text the window's own controls show, any character a field can be
// typed (printable ASCII), and Qt's Japanese texts of the text boxes' context
// menu and of the message box's button.
QStringList WindowTexts(const QWidget& window) {
    QStringList texts;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        texts << button->text();
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        texts << label->text();
    }
    for (const QGroupBox* group : window.findChildren<QGroupBox*>()) {
        texts << group->title();
    }
    for (const QLineEdit* field : window.findChildren<QLineEdit*>()) {
        texts << field->text();
    }
    QString ascii;
    for (char32_t code = 0x20; code < 0x7F; ++code) {
        ascii += QChar(code);
    }
    texts << ascii;
    QTranslator qtTexts;
    EXPECT_TRUE(qtTexts.load(QStringLiteral("qtbase_ja"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    for (const char* text : {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"}) {
        texts << qtTexts.translate("QLineEdit", text);
    }
    texts << qtTexts.translate("QPlatformTheme", "OK");
    texts.removeAll(QString());
    return texts;
}

QImage Drawn(const QString& text, const QFont& font, qreal ratio) {
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text) + 8, metrics.height() + 4);
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(4, 2 + metrics.ascent()), text);
    return image;
}

} // namespace

TEST_F(CaptionFontTest, CaptionFontHoldsEveryCharacterTheWindowShows) {
    const QFontMetrics cut(Cut());
    const QStringList texts = WindowTexts(*form);
    ASSERT_GT(texts.size(), 20);
    for (const QString& text : texts) {
        for (const char32_t character : text.toUcs4()) {
            EXPECT_TRUE(cut.inFontUcs4(character))
                << "U+" << std::hex << static_cast<unsigned>(character) << " of "
                << text.toStdString();
        }
    }
}

TEST_F(CaptionFontTest, CaptionFontDrawsTheInstalledFacesPixels) {
    ASSERT_EQ(QFontInfo(Installed()).family(), QStringLiteral("Noto Sans CJK JP"));
    ASSERT_EQ(QFontInfo(Cut()).family(), QStringLiteral("Tintwell Captions"));
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        for (const QString& text : WindowTexts(*form)) {
            EXPECT_EQ(Drawn(text, Cut(), ratio), Drawn(text, Installed(), ratio))
                << text.toStdString() << " at ratio " << ratio;
        }
    }
}

TEST_F(CaptionFontTest, CharacterOutsideTheCutIsDrawnByTheInstalledFace) {
    // Typed into a field, a character the window never shows itself.
    const QString outside = QStringLiteral("鬱");
    ASSERT_FALSE(QFontMetrics(Cut()).inFontUcs4(outside.toUcs4().front()));
    QFont window = form->font();
    QFont installed = window;
    installed.setFamilies({QStringLiteral("Noto Sans CJK JP")});
    EXPECT_EQ(Drawn(outside, window, 1.0), Drawn(outside, installed, 1.0));
}
