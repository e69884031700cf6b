#include "ChannelValues.h"

#include "colour/CopyFormats.h"

#include <string>

namespace {

// Every text handed out is the colour library's, from its one list of formats.
QString TextIn(colour::CopyFormat format, colour::Rgb8 colour) {
    return QString::fromStdString(colour::CopyText(format, colour).value_or(std::string()));
}

} // namespace

QString PlainHexText(const ChannelValues& colour) {
    return TextIn(colour::CopyFormat::PlainHex, Rgb8Of(colour));
}

QString PlainHexText(QRgb colour) {
    return TextIn(colour::CopyFormat::PlainHex, Rgb8Of(colour));
}

QString HashHexText(const ChannelValues& colour) {
    return TextIn(colour::CopyFormat::HashHex, Rgb8Of(colour));
}

QString CssRgbText(const ChannelValues& colour) {
    return TextIn(colour::CopyFormat::Rgb, Rgb8Of(colour));
}

QString PlainHexText(colour::Rgb8 colour) {
    return TextIn(colour::CopyFormat::PlainHex, colour);
}

QString HashHexText(colour::Rgb8 colour) {
    return TextIn(colour::CopyFormat::HashHex, colour);
}

colour::Rgb8 Rgb8Of(const ChannelValues& colour) {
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
    const QByteArray utf8 = text.toUtf8();
    return colour::ReadColourText(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}
