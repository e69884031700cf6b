// Paced pointer moves change nothing a user ends up with: random sequences of
// presses, bursts of moves, releases, keys, wheels, focus changes, context
// menus and desktop faults, at random times, leave the window paced by the
// screen's frames with the same state, texts and pictures as the window that
// applies every move as it arrives.
#include "core/frmMain.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "platform/TextBox.h"
#include "tests/QStringPrinter.h"
#include "tests/picker/PickerFixture.h"
#include "tests/platform/ManualFrameClock.h"
#include "tests/support/UserActions.h"
#include "tests/support/WindowDriver.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHash>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tintwell::test::Target;
using tintwell::test::UserAction;
using Time = forms::FrameClock::Time;
using std::chrono::microseconds;

// What a user sees of the window, and the state behind it; pictures by a
// hash of their pixels.
struct Views {
    std::string state;
    std::vector<std::string> pictures;
    bool operator==(const Views&) const = default;
};

std::string PictureHash(const QImage& picture) {
    return std::to_string(picture.width()) + "x" + std::to_string(picture.height()) + " " +
           std::to_string(
               qHashBits(picture.constBits(), static_cast<size_t>(picture.sizeInBytes())));
}

Views ViewsOf(const frmMain& form, const std::vector<forms::MsgBoxRequest>& messages) {
    const PickerState& state = form.state();
    std::ostringstream out;
    out << "colour " << state.ColorValue[0] << "," << state.ColorValue[1] << ","
        << state.ColorValue[2] << " channel " << state.ChannelIndex << " step " << state.StepSize
        << " drags " << state.DragState[0] << "," << state.DragState[1] << " point "
        << state.MapPoint[0] << "," << state.MapPoint[1] << " focused field "
        << state.FocusedField.toStdString() << " messages " << messages.size();
    const QWidget* focus = QApplication::focusWidget();
    out << " focus " << (focus != nullptr ? focus->objectName().toStdString() : "none");
    Views views;
    // Without a meta-object of their own, the controls are told apart by their C++ type.
    for (const QWidget* widget : form.findChildren<QWidget*>()) {
        const std::string name = widget->objectName().toStdString();
        if (const auto* field = dynamic_cast<const forms::TextBox*>(widget)) {
            out << "; " << name << " \"" << field->Text().toStdString() << "\"";
        } else if (const auto* box = dynamic_cast<const forms::CheckBox*>(widget)) {
            out << "; " << name << " " << box->Value();
        } else if (const auto* picture = dynamic_cast<const forms::PictureBox*>(widget)) {
            views.pictures.push_back(name + " " + PictureHash(picture->picture()));
        }
    }
    views.state = out.str();
    return views;
}

// One step of a sequence: an action, then the time that passes before the next.
struct Step {
    enum class Extra { None, Wheel, ContextMenu, OtherScreen };
    UserAction action;
    Extra extra = Extra::None;
    Time after{0};
};

std::string Describe(const Step& step) {
    std::string what = step.extra == Step::Extra::Wheel         ? "wheel on the focused control"
                       : step.extra == Step::Extra::ContextMenu ? "context menu on the map"
                       : step.extra == Step::Extra::OtherScreen ? "to a screen of another ratio"
                                                                : Describe(step.action);
    return what + ", then " + std::to_string(step.after.count() / 1000) + " us";
}

class StepMaker {
public:
    explicit StepMaker(unsigned seed) : random_(seed) {}

    std::vector<Step> make(int count) {
        std::vector<Step> steps;
        while (static_cast<int>(steps.size()) < count) {
            add(steps);
        }
        return steps;
    }

private:
    int below(int limit) { return std::uniform_int_distribution<int>(0, limit - 1)(random_); }
    double between(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    Target target() { return static_cast<Target>(below(3)); }
    // Mostly inside the box, sometimes beyond its edges (the grab holds).
    QPointF point(Target on) {
        const double width = on == Target::Map ? 255 : 1;
        return {between(-0.2, 1.2) * width, between(-30, 285)};
    }
    // Most steps come within a frame, at mouse rates of 125 to 1000 Hz and
    // faster; some after a frame or more.
    Time pause() {
        const int kind = below(10);
        return kind < 7   ? microseconds(below(3000))
               : kind < 9 ? microseconds(below(20000))
                          : microseconds(below(80000));
    }
    void push(std::vector<Step>& steps, UserAction action, Step::Extra extra = Step::Extra::None) {
        steps.push_back({std::move(action), extra, pause()});
    }

    void add(std::vector<Step>& steps) {
        UserAction action;
        const int kind = below(100);
        if (kind < 12) {
            action.kind = UserAction::Kind::Press;
            action.target = target();
            action.point = point(action.target);
            action.button = below(5) == 0 ? Qt::RightButton : Qt::LeftButton;
            push(steps, action);
            // a press is followed by its drag, more often than not
            if (below(3) != 0) {
                addMoves(steps, action.target, 1 + below(30));
            }
        } else if (kind < 40) {
            addMoves(steps, target(), 1 + below(12));
        } else if (kind < 52) {
            action.kind = UserAction::Kind::Release;
            action.target = target();
            action.point = point(action.target);
            push(steps, action);
        } else if (kind < 66) {
            static constexpr int keys[] = {Qt::Key_Left, Qt::Key_Right,    Qt::Key_Up,
                                           Qt::Key_Down, Qt::Key_Home,     Qt::Key_PageDown,
                                           Qt::Key_2,    Qt::Key_5,        Qt::Key_A,
                                           Qt::Key_F,    Qt::Key_Backspace};
            action.kind = UserAction::Kind::Key;
            action.key = keys[below(std::size(keys))];
            action.modifiers = below(4) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
            push(steps, action);
        } else if (kind < 84) {
            // Tab either way, or a click into a field, on a channel button or the web-safe box
            static constexpr struct {
                UserAction::Kind kind;
                int indices;
            } clicks[] = {{UserAction::Kind::Tab, 2},
                          {UserAction::Kind::FieldClick, 4},
                          {UserAction::Kind::ChannelButton, 3},
                          {UserAction::Kind::WebSafeBox, 1}};
            const auto& click = clicks[below(std::size(clicks))];
            action.kind = click.kind;
            action.index = below(click.indices);
            push(steps, action);
        } else if (kind < 90) {
            push(steps, action, Step::Extra::Wheel);
        } else if (kind < 94) {
            push(steps, action, Step::Extra::ContextMenu);
        } else if (kind < 96) {
            push(steps, action, Step::Extra::OtherScreen);
        } else {
            action.kind = UserAction::Kind::DesktopFault;
            action.index = below(3);
            push(steps, action);
        }
    }
    // A burst of moves, mostly within a frame of each other.
    void addMoves(std::vector<Step>& steps, Target on, int count) {
        for (int move = 0; move < count; ++move) {
            UserAction action;
            action.kind = UserAction::Kind::Move;
            action.target = on;
            action.point = point(on);
            push(steps, action);
        }
    }

    std::mt19937 random_;
};

// One window worked by the window driver, paced by a clock the test steps
// or applying every move as it arrives.
class PickerRun {
public:
    explicit PickerRun(bool paced) : form_(std::make_unique<frmMain>()) {
        clock_ = &ShowPickerWindow(*form_, messages_);
        form_->pointerPacer().setEnabled(paced);
        driver_ = std::make_unique<tintwell::test::WindowDriver>(*form_);
    }
    ~PickerRun() {
        driver_.reset(); // the integration goes before the window
        form_.reset();
    }
    PickerRun(const PickerRun&) = delete;
    PickerRun& operator=(const PickerRun&) = delete;

    void perform(const Step& step) {
        switch (step.extra) {
        case Step::Extra::None:
            driver_->perform(step.action);
            break;
        case Step::Extra::Wheel:
            wheel();
            break;
        case Step::Extra::ContextMenu:
            contextMenu();
            break;
        case Step::Extra::OtherScreen:
            toOtherScreen();
            break;
        }
        clock_->advance(step.after);
    }
    // Lets go of a held button and lets a frame pass.
    void finish() {
        driver_->releaseHeldButton();
        QCoreApplication::processEvents();
        clock_->advance(form_->pointerPacer().frameInterval());
    }
    bool movePending() { return form_->pointerPacer().hasPendingMove(); }
    Views views() const { return ViewsOf(*form_, messages_); }
    const frmMain& form() const { return *form_; }

private:
    void wheel() {
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr || target->window() != form_.get()) {
            target = form_.get();
        }
        const QPointF inside = QRectF(target->rect()).center();
        QWheelEvent event(inside, target->mapToGlobal(inside), {}, {0, 120}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
        QCoreApplication::processEvents();
    }
    // The window moves to the next screen of another display ratio, in turn.
    void toOtherScreen() {
        const QList<QScreen*> screens = QGuiApplication::screens();
        QScreen* const current = form_->screen();
        for (qsizetype step = 1; step < screens.size(); ++step) {
            QScreen* next = screens[(screens.indexOf(current) + step) % screens.size()];
            if (next->devicePixelRatio() != current->devicePixelRatio()) {
                form_->windowHandle()->setScreen(next);
                QCoreApplication::processEvents();
                return;
            }
        }
    }
    // The map's context menu opens (a right-button drag on it ends) and is closed again.
    void contextMenu() {
        auto* map = form_->findChild<QWidget*>(QStringLiteral("picColorMap"));
        const QPoint inside = map->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, inside, map->mapToGlobal(inside));
        QApplication::sendEvent(map, &event);
        if (QWidget* menu = QApplication::activePopupWidget()) {
            menu->close();
        }
        QCoreApplication::processEvents(); // the menu, closed, is deleted
        if (!form_->isActiveWindow()) {
            form_->activateWindow();
            QCoreApplication::processEvents();
        }
    }

    std::unique_ptr<frmMain> form_;
    forms::test::ManualFrameClock* clock_ = nullptr; // the form's
    std::unique_ptr<tintwell::test::WindowDriver> driver_;
    std::vector<forms::MsgBoxRequest> messages_;
};

::testing::AssertionResult SameViews(const Views& paced, const Views& unpaced) {
    if (paced == unpaced) {
        return ::testing::AssertionSuccess();
    }
    auto failure = ::testing::AssertionFailure();
    if (paced.state != unpaced.state) {
        failure << "\n  paced:   " << paced.state << "\n  unpaced: " << unpaced.state;
    }
    for (std::size_t index = 0; index < paced.pictures.size(); ++index) {
        if (index >= unpaced.pictures.size() || paced.pictures[index] != unpaced.pictures[index]) {
            failure << "\n  picture differs: " << paced.pictures[index];
        }
    }
    return failure;
}

TEST(PacedInputTest, RandomSequencesEndAsTheUnpacedHandlersLeaveThem) {
    for (const unsigned seed : {1U, 2U, 3U, 7U, 11U, 20261226U, 314159U, 2718281U}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<Step> steps = StepMaker(seed).make(500);
        // The paced window first: wherever no move was pending after a step,
        // the unpaced one must agree there too.
        std::vector<std::optional<Views>> checkpoints(steps.size());
        Views pacedEnd;
        int merged = 0;
        {
            PickerRun paced(true);
            for (std::size_t index = 0; index < steps.size(); ++index) {
                paced.perform(steps[index]);
                if (paced.movePending()) {
                    ++merged;
                } else {
                    checkpoints[index] = paced.views();
                }
            }
            paced.finish();
            pacedEnd = paced.views();
        }
        EXPECT_GT(merged, 10) << "the sequence kept moves pending";
        PickerRun unpaced(false);
        for (std::size_t index = 0; index < steps.size(); ++index) {
            unpaced.perform(steps[index]);
            if (checkpoints[index]) {
                ASSERT_TRUE(SameViews(*checkpoints[index], unpaced.views()))
                    << "seed " << seed << ", step " << index << ": " << Describe(steps[index]);
            }
        }
        unpaced.finish();
        EXPECT_TRUE(SameViews(pacedEnd, unpaced.views())) << "seed " << seed << ", at the end";
    }
}

// A long drag at 4000 moves a second on each box: the pictures it leaves are
// those of the unpaced drag, pixel for pixel.
TEST(PacedInputTest, APacedDragLeavesTheUnpacedPictures) {
    for (const Target target : {Target::Map, Target::Bar, Target::Strip}) {
        SCOPED_TRACE(static_cast<int>(target));
        std::vector<Step> steps;
        UserAction press;
        press.kind = UserAction::Kind::Press;
        press.target = target;
        press.point = {20, 30};
        steps.push_back({press, Step::Extra::None, microseconds(250)});
        for (int move = 0; move < 400; ++move) {
            UserAction action;
            action.kind = UserAction::Kind::Move;
            action.target = target;
            const double along = move / 399.0;
            action.point = {target == Target::Map ? 255 * along : 0.5, 255 * (1 - along * along)};
            steps.push_back({action, Step::Extra::None, microseconds(250)});
        }
        const auto pictures = [&steps](bool paced) {
            PickerRun run(paced);
            for (const Step& step : steps) {
                run.perform(step);
            }
            run.finish();
            std::vector<std::pair<QString, QImage>> shown;
            for (const QWidget* widget : run.form().findChildren<QWidget*>()) {
                if (const auto* box = dynamic_cast<const forms::PictureBox*>(widget)) {
                    shown.emplace_back(box->objectName(), box->picture());
                }
            }
            return std::pair(shown, run.views().state);
        };
        const auto [pacedPictures, pacedState] = pictures(true);
        const auto [unpacedPictures, unpacedState] = pictures(false);
        EXPECT_EQ(pacedState, unpacedState);
        ASSERT_EQ(pacedPictures.size(), unpacedPictures.size());
        for (std::size_t index = 0; index < pacedPictures.size(); ++index) {
            EXPECT_EQ(pacedPictures[index].first, unpacedPictures[index].first);
            EXPECT_TRUE(pacedPictures[index].second == unpacedPictures[index].second)
                << pacedPictures[index].first.toStdString() << " differs";
        }
    }
}

} // namespace
