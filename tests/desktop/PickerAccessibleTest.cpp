// What assistive tools read of the window, and what they are told when a value changes.
#include "DesktopFixture.h"
#include "desktop/access/ValueAnnouncer.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>

namespace {

// Holds the sender and its new value rather than the event, because the event reaches the callback
// only as a reference for the length of that call.
struct Announcement {
    QObject* object;
    QVariant value;
};

// A second announcer over the window, recording what it would tell the bridge.
class AnnouncementRecorder {
public:
    // The callback keeps only value changes and drops other event types. The type check has to
    // come before the cast, since only a ValueChanged event is a QAccessibleValueChangeEvent with
    // a value() to read.
    explicit AnnouncementRecorder(frmMain& window)
        : announcer_(window, [this](QAccessibleEvent& event) {
              if (event.type() == QAccessible::ValueChanged) {
                  announcements_.push_back(
                      {event.object(), static_cast<QAccessibleValueChangeEvent&>(event).value()});
              }
          }) {}

    // The announcements made since the last call, once the window's refresh is over.
    std::vector<Announcement> take() {
        // Delivers just the events posted to this announcer, so an announcement it has deferred
        // lands in the list before the list is read. Without this step the result would depend on
        // whether the event loop had run.
        QCoreApplication::sendPostedEvents(&announcer_);
        // Hands over the collected list and leaves an empty one, so each call reports one action's
        // changes and nothing from an earlier action.
        return std::exchange(announcements_, {});
    }

private:
    // Must stay declared before announcer_, whose callback appends here. Members are built in
    // declaration order and destroyed in reverse, so the list exists for the announcer's whole
    // life.
    std::vector<Announcement> announcements_;
    ValueAnnouncer announcer_;
};

// Qt keeps one interface per object in its own cache and hands out the same pointer each time. The
// tests may therefore compare interfaces by address, and must not delete them.
QAccessibleInterface* Accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// Every object below `node` as assistive tools walk it down, checking on the
// way that each child names `node` as its parent and is found at its index.
void Walk(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& reached) {
    // Goes depth first: a child is recorded before its own children, and `node` itself is not
    // recorded. The function returns void because ASSERT_NE needs that; a null child ends only
    // this level, and the callers up the recursion carry on with their next child.
    for (int index = 0; index < node->childCount(); ++index) {
        QAccessibleInterface* child = node->child(index);
        ASSERT_NE(child, nullptr);
        const std::string name = child->text(QAccessible::Name).toStdString();
        EXPECT_EQ(child->parent(), node) << name;
        EXPECT_EQ(node->indexOfChild(child), index) << name;
        reached.push_back(child);
        Walk(child, reached);
    }
}

// Lists what lies below the window, without the window's own interface. Holds() searches this list
// by pointer.
std::vector<QAccessibleInterface*> TreeOf(QWidget* window) {
    std::vector<QAccessibleInterface*> reached;
    Walk(Accessible(window), reached);
    return reached;
}

bool Holds(const std::vector<QAccessibleInterface*>& tree, QAccessibleInterface* object) {
    return std::find(tree.begin(), tree.end(), object) != tree.end();
}

} // namespace

class PickerAccessibleTest : public DesktopTest {
protected:
    // The four boxes are looked up by object name on each call. The bar and the strip share the
    // selected channel's value, the map covers the other two channels, and the swatch tells the
    // resulting colour.
    forms::PictureBox* bar() const { return picture(QStringLiteral("picOneColor")); }
    forms::PictureBox* strip() const { return picture(QStringLiteral("picSlidePointer")); }
    forms::PictureBox* map() const { return picture(QStringLiteral("picColorMap")); }
    forms::PictureBox* swatch() const { return picture(QStringLiteral("picSelectColor")); }
    // Channels are numbered 0 red, 1 green, 2 blue, so select(2) clicks optColor(2). The mouse
    // click takes the same path as a user's and lets the form's own handlers run.
    void select(int channel) {
        QTest::mouseClick(control<QWidget>(QStringLiteral("optColor(%1)").arg(channel)),
                          Qt::LeftButton, {}, QPoint(5, 8));
    }
    // Each click toggles the box, so the tests that need web-safe colours call this once. From
    // then on channel values read as multiples of 51: 200 becomes 204 and 100 becomes 102.
    void tickWebSafe() {
        QTest::mouseClick(control<QWidget>(QStringLiteral("chkWebSafe")), Qt::LeftButton, {},
                          QPoint(8, 8));
    }
};

TEST_F(PickerAccessibleTest, NamesHoldTheCaptionsAndEveryControlIsDescribed) {
    QStringList checked;
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        // Widgets without an object name are left out here: a failure could not name them, and the
        // form refers to its controls by name.
        if (widget->objectName().isEmpty()) {
            continue;
        }
        const std::string name = widget->objectName().toStdString();
        QAccessibleInterface* accessible = Accessible(widget);
        ASSERT_NE(accessible, nullptr) << name;
        const QString spoken = accessible->text(QAccessible::Name);
        EXPECT_FALSE(accessible->text(QAccessible::Description).isEmpty()) << name;
        // Stays empty for widgets that are not a button, label or group box. Every string contains
        // an empty one, so for those the caption check below passes and only the description check
        // counts.
        QString caption;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            caption = button->text();
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            caption = label->text();
            // A label with a buddy captions another field, so that field's spoken name has to hold
            // the label's text as well.
            if (label->buddy() != nullptr) {
                EXPECT_TRUE(Accessible(label->buddy())->text(QAccessible::Name).contains(caption))
                    << "the field under " << name;
            }
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            caption = frame->title();
        }
        EXPECT_TRUE(spoken.contains(caption)) << name << " is read as " << spoken.toStdString();
        checked << widget->objectName();
    }
    // Shows that the loop really reached a named label, since a loop over nothing would pass. The
    // form is not among its own children, so its description is checked separately on the next
    // line.
    EXPECT_TRUE(checked.contains(QStringLiteral("lbl16")));
    EXPECT_FALSE(Accessible(form.get())->text(QAccessible::Description).isEmpty());
    const char* channels[] = {"赤", "緑", "青"};
    for (int index = 0; index < 3; ++index) {
        QAccessibleInterface* option =
            Accessible(control<QWidget>(QStringLiteral("optColor(%1)").arg(index)));
        // Takes one character of "RGB" starting at the index, so index 1 gives "G". The name is
        // the bare letter, and the colour word is looked for in the description.
        EXPECT_EQ(option->text(QAccessible::Name), QString::fromLatin1(&"RGB"[index], 1));
        EXPECT_TRUE(
            option->text(QAccessible::Description).contains(QString::fromUtf8(channels[index])));
    }
    EXPECT_EQ(Accessible(control<QWidget>(QStringLiteral("txtHex")))->text(QAccessible::Name),
              QStringLiteral("16進数表記(#)"));
}

TEST_F(PickerAccessibleTest, BarAndStripAreTwoSlidersOfTheSelectedChannel) {
    // With red selected the height on the bar is red, and the map's x and y are green and blue.
    // The two clicks thus give red 120, green 30 and blue 200, three different values that show
    // which channel a slider reads.
    click(bar(), {0.5, 120});
    click(map(), {30, 200});
    // Each is a Tab stop, so each is a slider of its own name in the window's
    // tree, and both tell the selected channel's value.
    const std::pair<forms::PictureBox*, QString> sliders[] = {
        {bar(), QStringLiteral("カラーバー")}, {strip(), QStringLiteral("カラーバーのポインター")}};
    QAccessibleInterface* window = Accessible(form.get());
    for (const auto& [box, name] : sliders) {
        QAccessibleInterface* slider = Accessible(box);
        EXPECT_EQ(slider->role(), QAccessible::Slider);
        EXPECT_EQ(slider->text(QAccessible::Name), name);
        QAccessibleValueInterface* value = slider->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->currentValue().toInt(), 120);
        EXPECT_EQ(slider->text(QAccessible::Value), QStringLiteral("120"));
        EXPECT_EQ(value->minimumValue().toInt(), 0);
        EXPECT_EQ(value->maximumValue().toInt(), 255);
        EXPECT_EQ(value->minimumStepSize().toInt(), 1);
        EXPECT_TRUE(slider->text(QAccessible::Description).startsWith(QStringLiteral("赤")));
        EXPECT_EQ(slider->parent()->object(), form.get());
        EXPECT_GE(window->indexOfChild(slider), 0) << name.toStdString();
    }
    // Counts the window's direct children only. Two in all means that no third slider sits beside
    // the bar and the strip, which were each found there above.
    int sliderCount = 0;
    for (int index = 0; index < window->childCount(); ++index) {
        sliderCount += window->child(index)->role() == QAccessible::Slider ? 1 : 0;
    }
    EXPECT_EQ(sliderCount, 2);

    // Blue is 200 from the map click, so both sliders must now tell 200. The web-safe tick then
    // moves it to 204, the nearest multiple of 51, and the smallest step grows from 1 to 51.
    select(2);
    EXPECT_EQ(Accessible(bar())->valueInterface()->currentValue().toInt(), 200);
    EXPECT_EQ(Accessible(strip())->valueInterface()->currentValue().toInt(), 200);
    EXPECT_TRUE(
        Accessible(strip())->text(QAccessible::Description).startsWith(QStringLiteral("青")));
    tickWebSafe();
    EXPECT_EQ(Accessible(bar())->valueInterface()->currentValue().toInt(), 204);
    EXPECT_EQ(Accessible(strip())->valueInterface()->minimumStepSize().toInt(), 51);
}

TEST_F(PickerAccessibleTest, TheTreeHoldsOnlyWhatIsOnTheScreen) {
    const std::vector<QAccessibleInterface*> tree = TreeOf(form.get());
    // Guards the checks below: with an empty tree the loop would test nothing and the search for
    // the hidden picture would pass for the wrong reason.
    ASSERT_TRUE(Holds(tree, Accessible(map())));
    // Accessible rectangles are in screen coordinates at every depth, so a deeply nested object
    // can be compared with the window directly.
    const QRect window = Accessible(form.get())->rect();
    for (QAccessibleInterface* object : tree) {
        const std::string name = object->text(QAccessible::Name).toStdString();
        EXPECT_FALSE(object->state().invisible) << name;
        EXPECT_FALSE(object->rect().isEmpty()) << name;
        EXPECT_TRUE(window.contains(object->rect())) << name;
    }
    // The map's work picture is drawn on but never shown.
    EXPECT_FALSE(Holds(tree, Accessible(picture(QStringLiteral("picColorMapBack")))));
}

// A screen reader finds the window of a focused control by walking up from it,
// so no Tab stop may lie in anything that tells itself a window.
TEST_F(PickerAccessibleTest, EveryTabStopIsInTheWindowUnderItsOwnName) {
    const std::vector<QAccessibleInterface*> tree = TreeOf(form.get());
    // Lists the stops in Tab order, beginning with the one after the control that has the focus at
    // the start. Of the three option buttons only R appears, so G and B must not be stops of their
    // own. A new control or a changed Tab order has to be entered here.
    const QStringList expected{"Rの値",
                               "Gの値",
                               "Bの値",
                               "16進数表記(#)",
                               "ウェブセーフカラーの利用",
                               "プレビュー",
                               "カラーバー",
                               "カラーバーのポインター",
                               "輝度",
                               "カラーマップ",
                               "R"};
    QStringList heard;
    for (int step = 0; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QAccessibleInterface* stop = Accessible(QApplication::focusWidget());
        const QString name = stop->text(QAccessible::Name);
        heard << name;
        EXPECT_TRUE(Holds(tree, stop)) << name.toStdString();
        // Climbs until it meets the form. Running out of parents leaves `up` null, which the check
        // after the loop reports as a stop outside the window.
        QAccessibleInterface* up = stop->parent();
        for (; up != nullptr && up->object() != form.get(); up = up->parent()) {
            EXPECT_NE(up->role(), QAccessible::Window) << name.toStdString();
            EXPECT_NE(up->role(), QAccessible::Border) << name.toStdString();
        }
        EXPECT_NE(up, nullptr) << name.toStdString() << " lies outside the window";
    }
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(Accessible(swatch())->parent()->object(), form.get())
        << "the swatch's border is drawing, not a control";
}

TEST_F(PickerAccessibleTest, SettingTheSliderActsAsAClickAtThatHeight) {
    // Puts the focus in a text field first, so that the checks below can see the slider taking it
    // away.
    control<QWidget>(QStringLiteral("txtHex"))->setFocus();
    ASSERT_EQ(state().FocusedField, QStringLiteral("txtHex"));
    // Red is selected and the other channels are 0, so 200 gives the hex text C80000, as 200 is C8
    // in hexadecimal. The drag state must be back at 0, as after a finished click.
    Accessible(strip())->valueInterface()->setCurrentValue(200);
    EXPECT_TRUE(state().FocusedField.isEmpty()) << "the strip took the focus as a press would";
    EXPECT_EQ(QApplication::focusWidget(), strip());
    EXPECT_EQ(channelText(0), QStringLiteral("200"));
    EXPECT_EQ(text(QStringLiteral("txtHex")), QStringLiteral("C80000"));
    EXPECT_EQ(state().StepSize, 5);
    EXPECT_EQ(state().DragState[0], 0);
    // A value beyond the range ends at the maximum, so 999 gives 255. With web-safe colours on,
    // 100 lands on the level 102.
    Accessible(bar())->valueInterface()->setCurrentValue(999);
    EXPECT_EQ(channelText(0), QStringLiteral("255"));
    tickWebSafe();
    Accessible(bar())->valueInterface()->setCurrentValue(100);
    EXPECT_EQ(channelText(0), QStringLiteral("102"));
}

TEST_F(PickerAccessibleTest, MapTellsItsTwoChannelsAndSwatchTheColour) {
    // Green 120 and blue 45 come from the map, and red 255 from the bar. In hexadecimal these are
    // 78, 2D and FF, hence #FF782D for the swatch.
    click(map(), {120, 45});
    QAccessibleInterface* mapAccessible = Accessible(map());
    EXPECT_EQ(mapAccessible->text(QAccessible::Value), QStringLiteral("緑 120、青 45"));
    EXPECT_TRUE(
        mapAccessible->text(QAccessible::Description).startsWith(QStringLiteral("緑 120、青 45")));
    click(bar(), {0.5, 255});
    EXPECT_EQ(Accessible(swatch())->text(QAccessible::Value),
              QStringLiteral("#FF782D、赤 255、緑 120、青 45"));
    // With blue selected the map covers red and green, so the same interface now tells those two.
    // Selecting red again restores green and blue before the web-safe part.
    select(2);
    EXPECT_EQ(mapAccessible->text(QAccessible::Value), QStringLiteral("赤 255、緑 120"));
    select(0);
    tickWebSafe();
    // Position 125 belongs to level 102 and 250 to level 255. The value names both the levels and
    // the point, because many points share one pair of levels.
    click(map(), {125, 250});
    EXPECT_EQ(mapAccessible->text(QAccessible::Value),
              QStringLiteral("緑 102、青 255（位置 125、250）"))
        << "the point lies inside the two levels' bands";
    EXPECT_TRUE(
        Accessible(swatch())->text(QAccessible::Description).startsWith(QStringLiteral("#FF66FF")));
}

TEST_F(PickerAccessibleTest, EveryChangeOfValueIsAnnouncedOnceWhateverMadeIt) {
    AnnouncementRecorder recorder(*form);
    // Picks one object's announcements in the order they were made. Comparing the whole list
    // catches a repeated announcement as well as a wrong value.
    const auto values = [](const std::vector<Announcement>& made, QObject* object) {
        QStringList seen;
        for (const Announcement& announcement : made) {
            if (announcement.object == object) {
                seen << announcement.value.toString();
            }
        }
        return seen;
    };

    click(bar(), {0.5, 100});
    auto made = recorder.take();
    EXPECT_EQ(values(made, bar()), QStringList{QStringLiteral("100")}) << "once, not per redraw";
    EXPECT_EQ(values(made, strip()), QStringList{QStringLiteral("100")});
    EXPECT_EQ(values(made, swatch()), QStringList{QStringLiteral("#640000、赤 100、緑 0、青 0")});
    EXPECT_TRUE(values(made, map()).isEmpty()) << "green and blue stayed";

    map()->setFocus(Qt::TabFocusReason);
    // One step right raises green from 0 to 1. Red is unchanged, so the bar stays silent while the
    // map and the swatch each speak once.
    QTest::keyClick(map(), Qt::Key_Right);
    made = recorder.take();
    EXPECT_EQ(values(made, map()), QStringList{QStringLiteral("緑 1、青 0")});
    EXPECT_TRUE(values(made, bar()).isEmpty());
    EXPECT_EQ(values(made, swatch()).size(), 1);

    select(1);
    made = recorder.take();
    EXPECT_EQ(values(made, bar()), QStringList{QStringLiteral("1")}) << "the newly selected green";
    EXPECT_EQ(values(made, map()), QStringList{QStringLiteral("青 0、赤 100")});
    EXPECT_TRUE(values(made, swatch()).isEmpty()) << "the colour stayed";

    // Green 1 falls to 0 and red 100 rises to 102, hexadecimal 66, so the bar and the swatch both
    // have news.
    tickWebSafe();
    made = recorder.take();
    EXPECT_EQ(values(made, bar()), QStringList{QStringLiteral("0")});
    EXPECT_EQ(values(made, swatch()), QStringList{QStringLiteral("#660000、赤 102、緑 0、青 0")});

    // Position 10 also gives level 0, so the click changes no value and the whole list must be
    // empty.
    click(bar(), {0.5, 10});
    EXPECT_TRUE(recorder.take().empty()) << "green is 0 already";

    // Typed into the hex field: announced once the typing's refresh is over.
    auto* hex = control<forms::TextBox>(QStringLiteral("txtHex"));
    hex->setFocus();
    hex->selectAll();
    // Four keystrokes must yield one announcement, with the final colour: CC33 reads as CC3300.
    // Only the first seven characters are compared, the # and six digits.
    QTest::keyClicks(hex, QStringLiteral("CC33"));
    made = recorder.take();
    EXPECT_EQ(values(made, swatch()).size(), 1);
    EXPECT_EQ(values(made, swatch()).value(0).left(7), QStringLiteral("#CC3300"));
}

TEST_F(PickerAccessibleTest, EveryControlHasAnAccessibleName) {
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (widget->objectName().isEmpty()) {
            continue;
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
            << widget->objectName().toStdString();
        // Stricter than the caption test above, which accepts a name that merely contains the
        // label's text: here the two must be equal.
        if (qobject_cast<QLabel*>(widget) != nullptr) {
            EXPECT_EQ(accessible->text(QAccessible::Name), qobject_cast<QLabel*>(widget)->text())
                << "a label reads as what it shows";
        }
        // Covers hidden picture boxes too, because findChildren returns widgets whether shown or
        // not.
        if (dynamic_cast<forms::PictureBox*>(widget) != nullptr) {
            // The bar and the pointer strip are the one slider of the selected channel.
            const bool slider = widget->objectName() == QStringLiteral("picOneColor") ||
                                widget->objectName() == QStringLiteral("picSlidePointer");
            EXPECT_EQ(accessible->role(), slider ? QAccessible::Slider : QAccessible::Graphic)
                << widget->objectName().toStdString();
        }
    }
}
