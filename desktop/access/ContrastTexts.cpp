/*
 * Puts the contrast figures of the colour routines into Japanese phrases, as full lines against
 * white and black or as a short form against white alone.
 */
#include "ContrastTexts.h"

#include "desktop/window/ChannelValues.h"

namespace {

QString LevelName(colour::ContrastLevel level) {
    const std::string_view text = colour::LevelText(level);
    if (text.empty()) {
        return QStringLiteral("なし");
    }
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Both levels come from the ratio itself, not from its formatted text. One arg call fills all four
// places, so a % inside a value is not taken for a placeholder.
QString ContrastLine(const QString& against, double ratio) {
    return QStringLiteral("%1に対するコントラスト %2（通常の文字 %3、大きい文字 %4）")
        .arg(against, QString::fromStdString(colour::ContrastText(ratio)),
             LevelName(colour::NormalTextLevel(ratio)), LevelName(colour::LargeTextLevel(ratio)));
}

} // namespace

QStringList ContrastLines(colour::Rgb8 colour) {
    constexpr colour::Rgb8 white{255, 255, 255};
    constexpr colour::Rgb8 black{0, 0, 0};
    return {ContrastLine(QStringLiteral("白"), colour::ContrastRatio(colour, white)),
            ContrastLine(QStringLiteral("黒"), colour::ContrastRatio(colour, black))};
}

QString ShortColourText(colour::Rgb8 colour) {
    constexpr colour::Rgb8 white{255, 255, 255};
    return HashHexText(colour) + QStringLiteral("、白に対して ") +
           QString::fromStdString(colour::ContrastText(colour::ContrastRatio(colour, white)));
}
