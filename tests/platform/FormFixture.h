// Helpers for tests that need a real, shown form: focus, activation and
// modality only behave as a user sees them on a window the platform knows.
#pragma once

#include "platform/Form.h"
#include "platform/TextBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

namespace formtest {

// Opens the protected parts of a form and records its Loads.
class TestForm : public forms::Form {
public:
    using Form::setTabOrderByIndex;

    int loads = 0;
    bool visibleAtLoad = false;
    std::function<void()> onLoad;

protected:
    void Form_Load() override {
        ++loads;
        visibleAtLoad = isVisible();
        if (onLoad) {
            onLoad();
        }
    }
};

using EventLog = std::vector<std::string>;

inline void logEvents(forms::TextBox& box, const std::string& name, EventLog& log) {
    box.onGotFocus = [&log, name] { log.push_back(name + ".GotFocus"); };
    box.onLostFocus = [&log, name] { log.push_back(name + ".LostFocus"); };
    box.onChange = [&log, name] { log.push_back(name + ".Change"); };
}

// Shows a top-level window and lets the platform activate it.
inline bool showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    QCoreApplication::processEvents();
    return window.isActiveWindow();
}

// What a real message box showed, read while it was up.
struct SeenBox {
    bool seen = false;
    bool hadFocus = false;
    QString caption;
    QString text;
    Qt::TextFormat textFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QPointer<QWidget> parent;
};

// Closes the next modal message box from inside its own event loop, once the
// platform has activated it (that happens some rounds after it is shown).
inline void closeBoxWhenActive(SeenBox& seen, int roundsLeft = 1000) {
    QMetaObject::invokeMethod(
        qApp,
        [&seen, roundsLeft] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            if (!box->isActiveWindow() && roundsLeft > 0) {
                closeBoxWhenActive(seen, roundsLeft - 1);
                return;
            }
            const QWidget* focus = QApplication::focusWidget();
            seen.seen = true;
            seen.hadFocus = focus != nullptr && focus->window() == box;
            seen.caption = box->windowTitle();
            seen.text = box->text();
            seen.textFormat = box->textFormat();
            seen.icon = box->icon();
            seen.buttons = box->standardButtons();
            seen.parent = box->parentWidget();
            box->close();
        },
        Qt::QueuedConnection);
}

} // namespace formtest
