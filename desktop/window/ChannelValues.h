// The window's channels in the colour library's terms and as texts, both
// ways: the hex and rgb() texts handed out, and the colour a text names.
#pragma once

#include "colour/ColourFormats.h"
#include "platform/Numbers.h"

#include <QRgb>
#include <QString>
#include <array>
#include <optional>

using ChannelValues = std::array<forms::Integer, 3>; // red, green, blue, 0..255

QString HashHexText(const ChannelValues& colour);  // "#FF8800"
QString PlainHexText(const ChannelValues& colour); // "FF8800"
QString PlainHexText(QRgb colour);                 // "FF8800", its alpha ignored
QString CssRgbText(const ChannelValues& colour);   // "rgb(255, 136, 0)"
QString PlainHexText(colour::Rgb8 colour);         // "FF8800"
QString HashHexText(colour::Rgb8 colour);          // "#FF8800"

colour::Rgb8 Rgb8Of(const ChannelValues& colour);
colour::Rgb8 Rgb8Of(QRgb colour); // its alpha ignored

// The colour a text names in any of CSS's forms (colour::ReadColourText of
// its UTF-8); anything else names no colour.
std::optional<colour::Rgb8> ColourOfText(const QString& text);
