// The web's short colour "#RGB", one hex digit per channel, each doubled.
#pragma once

#include <QString>
#include <optional>

// The six hex digits of a text that is exactly "#" and three hex digits
// ("#F80" gives "FF8800", "#f80" gives "ff8800"); nothing for any other text.
std::optional<QString> WebShortHexDigits(const QString& text);
