// The window's class and its legacy name as the X server holds them. The
// class, read with xprop as a dock reads it, must be the desktop entry's
// StartupWMClass, or the dock shows the running window apart from its
// launcher; the legacy WM_NAME, which older window managers and xdotool read,
// must carry the title whatever the program's locale.
// clang-format off
// Google Test first: Xlib defines None as a macro, which gtest's own None type must not meet.
#include <gtest/gtest.h>

#include "XServerSession.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
// clang-format on

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>

namespace {

// The value of KEY in the [Desktop Entry] group of a desktop file.
std::string DesktopEntryValue(const std::string& path, const std::string& key) {
    std::ifstream file(path);
    std::string line;
    bool inEntry = false;
    while (std::getline(file, line)) {
        if (!line.empty() && line.front() == '[') {
            inEntry = line == "[Desktop Entry]";
        } else if (inEntry && line.rfind(key + "=", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return {};
}

// Everything a command prints on its standard output.
std::string Output(const std::string& command) {
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    if (!pipe) {
        return text;
    }
    std::array<char, 256> buffer{};
    while (const std::size_t count = fread(buffer.data(), 1, buffer.size(), pipe.get())) {
        text.append(buffer.data(), count);
    }
    return text;
}

// The program's window on a private Xvfb, and the X tool a test reads it with.
class WindowClassTest : public ::testing::Test {
protected:
    // Starts the program, in the C locale when asked; `tool` must be on PATH.
    void start(const std::string& tool, bool cLocale) {
        const std::string xvfb = testx::FindProgram("Xvfb");
        if (xvfb.empty()) {
            GTEST_SKIP() << "no Xvfb on PATH";
        }
        toolPath = testx::FindProgram(tool);
        ASSERT_FALSE(toolPath.empty()) << "no " << tool << " on PATH";
        session = std::make_unique<testx::XServerSession>(xvfb);
        ASSERT_TRUE(session->started()) << session->error();
        ASSERT_TRUE(session->startProgram(TINTWELL_BINARY, 1.0, cLocale)) << session->error();
        window = session->waitForWindow("カラー");
        ASSERT_TRUE(window.found) << "the window did not appear";
    }

    std::unique_ptr<testx::XServerSession> session;
    std::string toolPath;
    testx::WindowPlace window;
};

TEST_F(WindowClassTest, ClassIsTheDesktopEntrysStartupWMClass) {
    const std::string startupClass = DesktopEntryValue(TINTWELL_DESKTOP_FILE, "StartupWMClass");
    ASSERT_FALSE(startupClass.empty()) << TINTWELL_DESKTOP_FILE << " has no StartupWMClass";
    start("xprop", false);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }

    const std::string printed = Output(toolPath + " -display " + session->displayName() + " -id " +
                                       std::to_string(window.id) + " WM_CLASS");
    // WM_CLASS(STRING) = "instance", "class"
    std::smatch parts;
    ASSERT_TRUE(std::regex_search(printed, parts,
                                  std::regex(R"re(WM_CLASS\(STRING\) = "([^"]*)", "([^"]*)")re")))
        << "xprop printed: " << printed;
    EXPECT_EQ(parts[1].str(), "tintwell") << "the instance is the program's name";
    EXPECT_EQ(parts[2].str(), startupClass);
}

// The window's WM_NAME and its type's name, the text decoded to UTF-8 by
// Xlib in this process's locale (the C locale: no setlocale here).
struct LegacyName {
    std::string type;
    std::string text;
};

LegacyName ReadLegacyName(Display* display, Window window) {
    XTextProperty property{};
    if (XGetWMName(display, window, &property) == 0) {
        return {};
    }
    const std::unique_ptr<unsigned char, int (*)(void*)> value(property.value, XFree);
    const std::unique_ptr<char, int (*)(void*)> typeName(XGetAtomName(display, property.encoding),
                                                         XFree);
    LegacyName name{typeName ? typeName.get() : "", {}};
    char** list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList(display, &property, &list, &count) == Success && count > 0) {
        name.text = list[0];
    }
    if (list != nullptr) {
        XFreeStringList(list);
    }
    return name;
}

// Started in the C locale, as from a bare root or `env -i`, the program still
// writes the title into WM_NAME in a form every reader decodes: compound
// text, not its UTF-8 bytes typed as Latin-1 STRING.
TEST_F(WindowClassTest, LegacyNameIsTheTitleInTheCLocale) {
    start("xdotool", true);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }

    const LegacyName name = ReadLegacyName(session->display(), window.id);
    EXPECT_EQ(name.type, "COMPOUND_TEXT");
    EXPECT_EQ(name.text, "カラー");
    // xdotool matches WM_NAME alone; here in the C locale too.
    const std::string found =
        Output("env -u LANG -u LC_ALL -u LC_CTYPE DISPLAY=" + session->displayName() + " " +
               toolPath + " search --name カラー 2>/dev/null");
    EXPECT_EQ(found, std::to_string(window.id) + "\n");
}

} // namespace
