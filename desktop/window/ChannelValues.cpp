/*
 * Writes colours as hex and rgb() texts and reads them back from text. Each of the colour types
 * reaches its hex digits through HexOf, so case and width agree, and the # forms only put the sign
 * before the plain ones.
 */
#include "ChannelValues.h"

namespace {

// The width of 2 is a minimum: 10 gives "0A", but a value above 255 would come out longer and
// break the six-digit form.
QString TwoHexDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

QString HexOf(int red, int green, int blue) {
    return TwoHexDigits(red) + TwoHexDigits(green) + TwoHexDigits(blue);
}

} // namespace

QString PlainHexText(const ChannelValues& colour) {
    return HexOf(colour[0], colour[1], colour[2]);
}

QString PlainHexText(QRgb colour) {
    return HexOf(qRed(colour), qGreen(colour), qBlue(colour));
}

QString HashHexText(const ChannelValues& colour) {
    return QLatin1Char('#') + PlainHexText(colour);
}

QString CssRgbText(const ChannelValues& colour) {
    return QStringLiteral("rgb(%1, %2, %3)").arg(colour[0]).arg(colour[1]).arg(colour[2]);
}

QString PlainHexText(colour::Rgb8 colour) {
    return HexOf(colour.red, colour.green, colour.blue);
}

QString HashHexText(colour::Rgb8 colour) {
    return QLatin1Char('#') + PlainHexText(colour);
}

colour::Rgb8 Rgb8Of(const ChannelValues& colour) {
    // The cast keeps only the low eight bits, so 256 would become 0 rather than be held at 255.
    const auto channel = [](forms::Integer value) { return static_cast<std::uint8_t>(value); };
    return {channel(colour[0]), channel(colour[1]), channel(colour[2])};
}

colour::Rgb8 Rgb8Of(QRgb colour) {
    const auto channel = [](int value) { return static_cast<std::uint8_t>(value); };
    return {channel(qRed(colour)), channel(qGreen(colour)), channel(qBlue(colour))};
}

std::optional<colour::Rgb8> ColourOfText(const QString& text) {
    // ReadColourText takes at most 256 characters, each one or two UTF-16
    // units: a longer text, dragged over the window move after move, is not
    // worth converting.
    constexpr qsizetype longestUnits = qsizetype{2} * 256;
    if (text.size() > longestUnits) {
        return std::nullopt;
    }
    // The view passed on borrows these bytes, so they stay in a named local until the reading is
    // done.
    const QByteArray utf8 = text.toUtf8();
    return colour::ReadColourText(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}
