#include "PickerAccessible.h"

#include "AccessibleTexts.h"
#include "ContrastTexts.h"
#include "MenuItemAccessible.h"
#include "core/MapAxes.h"
#include "desktop/window/ChannelValues.h"

#include <QAccessibleWidget>
#include <QDeadlineTimer>
#include <algorithm>
#include <utility>

using forms::Integer;

namespace {

// Where a box keeps the end of its quiet moment: a property of its own, read
// by its interface, which Qt makes and owns.
constexpr auto QuietUntil = "tintwellDescriptionQuietUntil";
// Long enough for a screen reader to present the box the focus comes back to
// (it asks within milliseconds), short enough for a where-am-I after it.
constexpr int QuietMs = 500;

bool DescriptionQuiet(const QWidget& box) {
    const QVariant until = box.property(QuietUntil);
    return box.window()->focusWidget() == &box && until.isValid() &&
           until.toLongLong() > QDeadlineTimer::current().deadline();
}

// A picture box of the window that reads its state through the window's routines.
class PictureAccessible : public QAccessibleWidget {
public:
    PictureAccessible(QWidget* box, QAccessible::Role role, frmMain& window)
        : QAccessibleWidget(box, role), routines_(window) {}

    // Every box is a child of the window in the tree, the swatch too: see
    // WindowAccessible.
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(widget()->window());
    }

protected:
    const WindowRoutines& routines() const { return routines_; }
    const PickerState& pickerState() const { return routines_.state(); }

private:
    WindowRoutines routines_;
};

class ChannelSliderAccessible final : public PictureAccessible, public QAccessibleValueInterface {
public:
    ChannelSliderAccessible(QWidget* box, frmMain& window)
        : PictureAccessible(box, QAccessible::Slider, window) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return forms::DecimalText(SliderValue(pickerState()));
        }
        if (kind == QAccessible::Description) {
            return ChannelName(pickerState().ChannelIndex) +
                   QStringLiteral("の値（0〜255）。↓で1増え↑で1減る、Page Down と Page Up で16、"
                                  "End で255、Home で0");
        }
        return PictureAccessible::text(kind);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return PictureAccessible::interface_cast(type);
    }

    QVariant currentValue() const override { return int{SliderValue(pickerState())}; }
    // An assistive tool sets the value as a click at that height of the bar
    // would: the box takes the focus first, so a text field's guard is let go.
    void setCurrentValue(const QVariant& value) override {
        widget()->setFocus(Qt::OtherFocusReason);
        const int position = std::clamp(value.toInt(), 0, 255);
        routines().ClickChannelSlider(0, static_cast<forms::Single>(position));
    }
    QVariant maximumValue() const override { return 255; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return routines().WebSafeMode() ? 51 : 1; }
};

// The map and the swatch: a graphic whose value is a text. The description
// starts with the value too, since the desktop's bridge reads no value text
// from an object without a number, and may say more of it before the help.
class ValueTextAccessible final : public PictureAccessible {
public:
    using ValueText = QString (*)(const PickerState&);

    ValueTextAccessible(QWidget* box, frmMain& window, ValueText value, QString help,
                        ValueText detail = nullptr)
        : PictureAccessible(box, QAccessible::Graphic, window), value_(value), detail_(detail),
          help_(std::move(help)) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return value_(pickerState());
        }
        if (kind == QAccessible::Description) {
            if (DescriptionQuiet(*widget())) {
                return {};
            }
            const QString detail =
                detail_ != nullptr ? detail_(pickerState()) + QStringLiteral("。") : QString();
            return value_(pickerState()) + QStringLiteral("。") + detail + help_;
        }
        return PictureAccessible::text(kind);
    }

private:
    ValueText value_;
    ValueText detail_;
    QString help_;
};

QString SwatchContrastText(const PickerState& state) {
    return ContrastLines(Rgb8Of(state.ColorValue)).join(QStringLiteral("、"));
}

// The window as assistive tools walk it: only what is on the screen, so not
// the map's work picture, and the swatch in place of its border. The border
// is part of the swatch's look, no control; Qt tells a frame as a window,
// and a screen reader that meets a window above a focused control takes
// that window for the control's and, finding it inactive, stays silent.
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(frmMain& window)
        : QAccessibleWidget(&window, QAccessible::Client),
          swatch_(WindowRoutines(window).picSelectColor()) {}

    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QAccessibleInterface*> shown = children();
        return index >= 0 && index < shown.size() ? shown.at(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return static_cast<int>(children().indexOf(child));
    }

private:
    QList<QAccessibleInterface*> children() const {
        QList<QAccessibleInterface*> shown;
        for (int index = 0; index < QAccessibleWidget::childCount(); ++index) {
            QAccessibleInterface* child = QAccessibleWidget::child(index);
            if (child == nullptr || child->state().invisible) {
                continue;
            }
            if (child->object() == swatch_->parentWidget()) {
                child = QAccessible::queryAccessibleInterface(swatch_);
            }
            shown << child;
        }
        return shown;
    }

    QWidget* swatch_;
};

QAccessibleInterface* PickerAccessibleFor(const QString& /*className*/, QObject* object) {
    if (QAccessibleInterface* item = ColourMenuItemAccessibleFor(object)) {
        return item;
    }
    if (auto* window = dynamic_cast<frmMain*>(object)) {
        return new WindowAccessible(*window);
    }
    auto* box = dynamic_cast<forms::PictureBox*>(object);
    if (box == nullptr) {
        return nullptr;
    }
    auto* window = dynamic_cast<frmMain*>(box->window());
    if (window == nullptr) {
        return nullptr;
    }
    // Qt's cache owns what is made here.
    const QString name = box->objectName();
    if (name == QStringLiteral("picOneColor") || name == QStringLiteral("picSlidePointer")) {
        return new ChannelSliderAccessible(box, *window);
    }
    if (name == QStringLiteral("picColorMap")) {
        return new ValueTextAccessible(
            box, *window, &MapValueText,
            QStringLiteral(
                "→と←で横、↓と↑で縦に1、Shift を押しながらで16動く。右クリック、Shift+F10 "
                "かメニューキーで色のメニュー（コピー、貼り付け、最近の色）"));
    }
    if (name == QStringLiteral("picSelectColor")) {
        return new ValueTextAccessible(
            box, *window, &SwatchValueText,
            QStringLiteral("Ctrl+C で色をコピー、右クリック、Shift+F10 かメニューキーで色のメニュー"
                           "（コピー、貼り付け、最近の色）、ドラッグで色を運ぶ"),
            &SwatchContrastText);
    }
    return nullptr;
}

} // namespace

void TellReturnFromMenu(QWidget& box) {
    box.setProperty(QuietUntil, QDeadlineTimer(QuietMs).deadline());
    if (box.hasFocus() || box.window()->focusWidget() == &box) {
        QAccessibleEvent focus(&box, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

Integer SliderValue(const PickerState& state) {
    return state.ColorValue.at(static_cast<std::size_t>(state.ChannelIndex));
}

QString MapValueText(const PickerState& state) {
    const MapAxes axes = MapAxesOf(state.ChannelIndex);
    const Integer x = state.ColorValue.at(static_cast<std::size_t>(axes.x));
    const Integer y = state.ColorValue.at(static_cast<std::size_t>(axes.y));
    QString text = QStringLiteral("%1 %2、%3 %4")
                       .arg(ChannelName(axes.x))
                       .arg(x)
                       .arg(ChannelName(axes.y))
                       .arg(y);
    // In web-safe mode the point may lie anywhere in the bands of the two levels.
    if (state.MapPoint != std::array<Integer, 2>{x, y}) {
        text += QStringLiteral("（位置 %1、%2）").arg(state.MapPoint[0]).arg(state.MapPoint[1]);
    }
    return text;
}

QString SwatchValueText(const PickerState& state) {
    const auto& value = state.ColorValue;
    return QStringLiteral("%1、%2 %3、%4 %5、%6 %7")
        .arg(HashHexText(value))
        .arg(ChannelName(0))
        .arg(value[0])
        .arg(ChannelName(1))
        .arg(value[1])
        .arg(ChannelName(2))
        .arg(value[2]);
}

void InstallPickerAccessibility(const WindowRoutines& routines) {
    static const bool installed = [] {
        QAccessible::installFactory(&PickerAccessibleFor);
        return true;
    }();
    (void)installed;
    // An interface made before the factory was there (the bridge asks as soon as
    // a control is named) would stay a plain graphic for the box's life.
    for (QWidget* box :
         {static_cast<QWidget*>(&routines.window()), static_cast<QWidget*>(routines.picOneColor()),
          static_cast<QWidget*>(routines.picSlidePointer()),
          static_cast<QWidget*>(routines.picColorMap()),
          static_cast<QWidget*>(routines.picSelectColor())}) {
        QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(box);
        const bool ours = dynamic_cast<PictureAccessible*>(cached) != nullptr ||
                          dynamic_cast<WindowAccessible*>(cached) != nullptr;
        if (cached != nullptr && !ours) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
        }
    }
}
