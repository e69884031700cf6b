/*
 * Turns a colour into text and reads a colour back out of text or drag data. Both directions meet
 * in one form, six upper-case hex digits without "#", which every successful parse returns. An
 * empty optional means no colour was named, so callers must test it before use. What
 * ColourMimeData packs, HexDigitsOfMime can read again, from the colour or from its text.
 */
#include "ColourText.h"

#include "input/WebShortHex.h"

#include <QColor>
#include <QMimeData>
#include <QRegularExpression>

namespace {

QString TwoHexDigits(int value) {
    // Padding to two places keeps each channel at its fixed position: 10 gives "0A", not "A". The
    // width is only a minimum, so a value above 255 would yield three digits and break the
    // six-digit form.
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

std::unique_ptr<QMimeData> ColourMimeData(const ChannelValues& colour) {
    auto mime = std::make_unique<QMimeData>();
    mime->setColorData(QColor(colour[0], colour[1], colour[2]));
    mime->setText(HashHexText(colour));
    return mime;
}

std::optional<QString> HexDigitsOfText(const QString& text) {
    static const QRegularExpression longForm(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    static const QRegularExpression functional(
        QStringLiteral("^rgb\\(\\s*([0-9]{1,3})\\s*,\\s*([0-9]{1,3})\\s*,\\s*([0-9]{1,3})\\s*\\)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = text.trimmed();
    if (const auto match = longForm.match(trimmed); match.hasMatch()) {
        return match.captured(1).toUpper();
    }
    // The same reading as a pasted "#RGB" in the hex field.
    if (const auto digits = WebShortHexDigits(trimmed)) {
        return digits->toUpper();
    }
    if (const auto match = functional.match(trimmed); match.hasMatch()) {
        std::array<int, 3> channels{};
        for (std::size_t index = 0; index < channels.size(); ++index) {
            channels[index] = match.captured(static_cast<int>(index) + 1).toInt();
            // The pattern admits up to three digits, so "rgb(300, 0, 0)" matches and is turned
            // down here rather than clamped.
            if (channels[index] > 255) {
                return std::nullopt;
            }
        }
        // "rgb(255, 136, 0)" arrives as 255, 136, 0 and leaves as "FF8800".
        return HexOf(channels[0], channels[1], channels[2]);
    }
    return std::nullopt;
}

std::optional<QString> HexDigitsOfMime(const QMimeData& mime) {
    if (mime.hasColor()) {
        const auto colour = qvariant_cast<QColor>(mime.colorData());
        // An invalid colour is not final: the text below still gets its chance.
        if (colour.isValid()) {
            const QColor rgb = colour.toRgb();
            return HexOf(rgb.red(), rgb.green(), rgb.blue());
        }
    }
    if (mime.hasText()) {
        return HexDigitsOfText(mime.text());
    }
    return std::nullopt;
}
