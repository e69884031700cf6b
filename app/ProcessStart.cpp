/*
 * Checks that the environment or the arguments name a display or platform, and moves LC_CTYPE to
 * UTF-8 when the current codeset is another.
 */
#include "ProcessStart.h"

#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <string_view>

namespace {

bool IsSet(const char* name) {
    const char* const value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Qt takes its options with one dash or two.
bool ChoosesPlatform(std::string_view argument) {
    // Drops one dash, so --platform is compared as -platform.
    if (argument.starts_with("--")) {
        argument.remove_prefix(1);
    }
    return argument == "-platform" || argument == "-display";
}

bool IsUtf8(std::string_view codeset) {
    return codeset == "UTF-8" || codeset == "utf8" || codeset == "UTF8" || codeset == "utf-8";
}

} // namespace

std::optional<std::string> MissingDisplay(std::span<char* const> arguments) {
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM")) {
        return std::nullopt;
    }
    // Skips the program's name; an empty span has none, and subspan(1) on it would be undefined.
    for (const char* const argument : arguments.subspan(arguments.empty() ? 0 : 1)) {
        if (argument != nullptr && ChoosesPlatform(argument)) {
            return std::nullopt;
        }
    }
    return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set): start it from a desktop "
           "session";
}

void UseUtf8CharacterType() {
    if (IsUtf8(nl_langinfo(CODESET))) {
        return;
    }
    // A null result means the name is unknown and nothing changed; if both spellings fail, the
    // locale stays.
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
        std::setlocale(LC_CTYPE, "C.utf8");
    }
}
