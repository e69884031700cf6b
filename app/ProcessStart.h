// What the process checks and sets before the window exists, for a start
// outside a desktop session or in a locale without UTF-8.
#pragma once

#include <optional>
#include <span>
#include <string>

// Why no window can be shown, when neither DISPLAY nor WAYLAND_DISPLAY is set
// and no platform was chosen (QT_QPA_PLATFORM, or -platform / -display among
// the arguments): Qt would abort there with advice to reinstall.
std::optional<std::string> MissingDisplay(std::span<char* const> arguments);

// Makes the character type UTF-8 where the locale's is not (the C locale of a
// bare root or `env -i`), as Qt's texts already are: Xlib then writes the
// window's legacy WM_NAME as compound text rather than UTF-8 read as Latin-1.
// Call it after the application is made, which applies the environment's locale.
void UseUtf8CharacterType();
