/*
 * Compares snapshots of the window's state to decide what to announce. Signals from the fields and
 * buttons only queue a single pass through the event loop; that pass takes a new snapshot, sets it
 * against the last announced one and sends events for the parts that differ. Spoken text goes a
 * separate way, through the speaker, and depends on which control has the focus. While held,
 * passes end early and the old snapshot stays as the base for comparison.
 */
#include "ValueAnnouncer.h"

#include "ContrastTexts.h"
#include "PickerAccessible.h"
#include "core/MapAxes.h"
#include "desktop/window/ChannelValues.h"
#include "platform/SpokenDescription.h"

#include <QAccessible>

ValueAnnouncer::ValueAnnouncer(frmMain& window, Listener listener)
    : routines_(window), listener_(std::move(listener)), announced_(take()) {
    if (!listener_) {
        speaker_ = &forms::SpeakDescriptionChange;
    }
    // Every change of colour, channel or mode writes one of these fields or
    // flips one of these buttons; the snapshot tells what really changed.
    for (forms::Integer index = 0; index < 3; ++index) {
        connect(routines_.txtColor(index), &QLineEdit::textChanged, this, [this] { schedule(); });
        connect(routines_.optColor(index), &QAbstractButton::toggled, this, [this] { schedule(); });
    }
    connect(routines_.txtHex(), &QLineEdit::textChanged, this, [this] { schedule(); });
    connect(routines_.chkWebSafe(), &QAbstractButton::toggled, this, [this] { schedule(); });
}

ValueAnnouncer::Snapshot ValueAnnouncer::take() const {
    const PickerState& state = routines_.state();
    return {state.ColorValue, state.ChannelIndex, state.MapPoint};
}

void ValueAnnouncer::hold() {
    held_ = true;
}

void ValueAnnouncer::release() {
    held_ = false;
    // A pass is queued even if no signal comes after the hold, because changes made during it were
    // skipped.
    schedule();
}

void ValueAnnouncer::schedule() {
    if (!scheduled_) {
        scheduled_ = true;
        QMetaObject::invokeMethod(
            this, [this] { announce(); }, Qt::QueuedConnection);
    }
}

void ValueAnnouncer::send(QAccessibleEvent& event) const {
    if (listener_) {
        listener_(event);
    } else {
        QAccessible::updateAccessibility(&event);
    }
}

void ValueAnnouncer::say(const QString& text) const {
    QWidget* focused = routines_.window().focusWidget();
    QObject& from = focused != nullptr ? static_cast<QObject&>(*focused)
                                       : static_cast<QObject&>(routines_.window());
    if (speaker_ && !text.isEmpty()) {
        speaker_(from, text);
    }
}

QString ValueAnnouncer::spokenChange(const Snapshot& now, const Snapshot& before) const {
    const QWidget* focused = routines_.window().focusWidget();
    const PickerState& state = routines_.state();
    // On the map a new channel or a moved point is enough to be spoken, even with the colour
    // unchanged; elsewhere only a new colour counts.
    if (focused == routines_.picColorMap()) {
        return now == before ? QString()
                             : MapValueText(state) + QStringLiteral("、") +
                                   HashHexText(Rgb8Of(state.ColorValue));
    }
    // The bar and the strip are sliders to assistive tools, whose value is heard.
    const bool saysItself = qobject_cast<const QLineEdit*>(focused) != nullptr ||
                            focused == routines_.picOneColor() ||
                            focused == routines_.picSlidePointer();
    if (saysItself || now.colour == before.colour) {
        return {};
    }
    return ShortColourText(Rgb8Of(state.ColorValue));
}

void ValueAnnouncer::announce() {
    // Cleared first, so that a change caused by the announcements themselves can queue another
    // pass.
    scheduled_ = false;
    // Leaving before the snapshot is replaced lets changes pile up: a colour going from A through
    // B to C while held is later compared as A against C.
    if (held_) {
        return;
    }
    const Snapshot now = take();
    const Snapshot before = announced_;
    announced_ = now;
    // With no assistive tool listening the bridge drops every event, so the
    // texts are not worth building; the snapshot still moves on, so a tool
    // that starts later is told only what changes after it came.
    if (!listener_ && !QAccessible::isActive()) {
        return;
    }
    const PickerState& state = routines_.state();
    say(spokenChange(now, before));
    const auto announceValue = [this](QObject* object, const QVariant& value) {
        QAccessibleValueChangeEvent change(object, value);
        send(change);
    };
    // The map and the swatch carry their value in the description as well.
    const auto announceDescription = [this](QObject* object) {
        QAccessibleEvent change(object, QAccessible::DescriptionChanged);
        send(change);
    };
    const auto valueOf = [](const Snapshot& snapshot, forms::Integer channel) {
        return snapshot.colour.at(static_cast<std::size_t>(channel));
    };
    // Each value is read with its own snapshot's channel. For the colour 255, 136, 0, going from
    // channel 0 to 1 moves the sliders from 255 to 136. The channel is compared as well, since two
    // channels may hold equal values.
    if (now.channel != before.channel ||
        valueOf(now, now.channel) != valueOf(before, before.channel)) {
        for (QObject* slider : {static_cast<QObject*>(routines_.picOneColor()),
                                static_cast<QObject*>(routines_.picSlidePointer())}) {
            announceValue(slider, int{SliderValue(state)});
        }
    }
    const MapAxes axesNow = MapAxesOf(now.channel);
    const MapAxes axesBefore = MapAxesOf(before.channel);
    // The point is compared too, because in web-safe mode it can move within a band while both
    // channel values stay the same.
    if (now.channel != before.channel || now.point != before.point ||
        valueOf(now, axesNow.x) != valueOf(before, axesBefore.x) ||
        valueOf(now, axesNow.y) != valueOf(before, axesBefore.y)) {
        announceValue(routines_.picColorMap(), MapValueText(state));
        announceDescription(routines_.picColorMap());
    }
    if (now.colour != before.colour) {
        announceValue(routines_.picSelectColor(), SwatchValueText(state));
        announceDescription(routines_.picSelectColor());
    }
}
