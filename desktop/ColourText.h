// A colour as text for the clipboard, and the texts a drop may carry.
#pragma once

#include "platform/Numbers.h"

#include <QRgb>
#include <QString>
#include <array>
#include <memory>
#include <optional>

class QMimeData;

using ChannelValues = std::array<forms::Integer, 3>; // red, green, blue, 0..255

QString HashHexText(const ChannelValues& colour);  // "#FF8800"
QString PlainHexText(const ChannelValues& colour); // "FF8800"
QString PlainHexText(QRgb colour);                 // "FF8800", its alpha ignored
QString CssRgbText(const ChannelValues& colour);   // "rgb(255, 136, 0)"

// What a drag of the colour carries: the colour itself (application/x-color)
// and its "#RRGGBB" text.
std::unique_ptr<QMimeData> ColourMimeData(const ChannelValues& colour);

// The six upper-case hex digits a text names: "#RRGGBB", "RRGGBB", the web's
// short "#RGB" (each digit doubled) or "rgb(r, g, b)" with r, g, b 0..255.
// Anything else names no colour.
std::optional<QString> HexDigitsOfText(const QString& text);
// A dragged colour (application/x-color) first, else the dragged text.
std::optional<QString> HexDigitsOfMime(const QMimeData& mime);
