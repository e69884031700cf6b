// The WCAG 2 contrast of a colour as the window tells it, in Japanese: its
// ratio against white and against black, each with the levels it passes for
// normal and for large text.
#pragma once

#include "colour/ColourFormats.h"

#include <QString>
#include <QStringList>

// "白に対するコントラスト 4.47:1（通常の文字 なし、大きい文字 AA）", then the
// same against black ("黒に対する…").
QStringList ContrastLines(colour::Rgb8 colour);

// "#FF8800、白に対して 2.39:1": the colour and its ratio against white, as
// the colour is announced when it changes.
QString ShortColourText(colour::Rgb8 colour);
