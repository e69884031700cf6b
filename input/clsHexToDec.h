// Turns a text of hexadecimal digits into the text of its decimal value.
// Never fails: a character that is no hexadecimal digit counts as zero.
#pragma once

#include "platform/Numbers.h"

#include <QString>

class clsHexToDec {
public:
    void setHexToDec(const QString& hexNumber);
    QString HexToDec() const { return ValueText; }

private:
    static void ConvertHex(QString& text);
    static forms::Long HexDigitValue(const QString& character);
    static QString DigitFromRight(const QString& text, forms::Integer position);

    QString ValueText = QStringLiteral("0");
};
