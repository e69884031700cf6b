// Which widgets paint, and how often, for one step of a drag on the map and
// on the bar, and for one keystroke in the hex field: every paint beyond
// those whose pixels changed is waste.
#include "core/frmMain.h"
#include "desktop/DesktopIntegration.h"
#include "platform/PictureBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>
#include <cstdio>
#include <map>
#include <string>

namespace {

struct Paints {
    int count = 0;
    long long pixels = 0; // logical pixels of the painted regions
};

// Counts paint events per widget, by object name (class name when unnamed).
class PaintCounter : public QObject {
public:
    std::map<QString, Paints> counts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const QString name = watched->objectName();
            Paints& paints =
                counts[name.isEmpty() ? QString::fromLatin1(watched->metaObject()->className())
                                      : name];
            ++paints.count;
            for (const QRect& area : static_cast<QPaintEvent*>(event)->region()) {
                paints.pixels += static_cast<long long>(area.width()) * area.height();
            }
        }
        return false;
    }
};

void send(QWidget* target, QEvent::Type type, QPointF local) {
    const Qt::MouseButton cause = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, local, target->mapTo(target->window(), local),
                      target->mapToGlobal(local), cause, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Until every queued update has reached the screen.
void settle() {
    for (int round = 0; round < 5; ++round) {
        QApplication::processEvents();
    }
}

void printCounts(const char* what, const PaintCounter& counter);

// One move of a drag already under way, from `from` to `to`.
void countStep(const char* what, PaintCounter& counter, QWidget* target, QPointF from, QPointF to) {
    send(target, QEvent::MouseButtonPress, from);
    settle();
    counter.counts.clear();
    send(target, QEvent::MouseMove, to);
    settle();
    printCounts(what, counter);
    send(target, QEvent::MouseButtonRelease, to);
    settle();
}

void printCounts(const char* what, const PaintCounter& counter) {
    int total = 0;
    std::printf("%s:", what);
    for (const auto& [name, paints] : counter.counts) {
        std::printf(" %s %d (%lld px),", qPrintable(name), paints.count, paints.pixels);
        total += paints.count;
    }
    std::printf(" total %d\n", total);
}

// One keystroke in the hex field after its text was replaced by 12345: the
// digit's press and its release, each counted apart.
void countKeystroke(PaintCounter& counter, QWidget* field, Qt::Key key, const char* what) {
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 4, field->height() / 2));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("12345"));
    settle();
    counter.counts.clear();
    QTest::keyPress(field, key);
    settle();
    printCounts((std::string(what) + ", press").c_str(), counter);
    counter.counts.clear();
    QTest::keyRelease(field, key);
    settle();
    printCounts((std::string(what) + ", release").c_str(), counter);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    frmMain form;
    // One step is one applied move: bench_pacing measures what pacing merges.
    form.pointerPacer().setEnabled(false);
    const DesktopIntegration desktop(form);
    form.Show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        return 1;
    }
    settle();
    PaintCounter counter;
    application.installEventFilter(&counter);
    auto* map = form.findChild<forms::PictureBox*>(QStringLiteral("picColorMap"));
    auto* bar = form.findChild<forms::PictureBox*>(QStringLiteral("picOneColor"));
    countStep("map step", counter, map, {60, 60}, {67, 60});
    countStep("slider step", counter, bar, {10, 60}, {10, 67});
    auto* hex = form.findChild<QWidget*>(QStringLiteral("txtHex"));
    countKeystroke(counter, hex, Qt::Key_B, "hex keystroke b");
    countKeystroke(counter, hex, Qt::Key_Backspace, "hex keystroke BackSpace");
    return 0;
}
