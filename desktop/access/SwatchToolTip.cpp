/*
 * Keeps the swatch's tooltip in step with the colour by listening to the text fields, rewriting it
 * at once on each change and again from the event loop.
 */
#include "SwatchToolTip.h"

#include "ContrastTexts.h"
#include "desktop/window/ChannelValues.h"

SwatchToolTip::SwatchToolTip(frmMain& window)
    : routines_(window), before_(routines_.picSelectColor()->toolTip()) {
    // Every change of the colour writes one of these fields once the state
    // holds it, as the announcer relies on too.
    for (forms::Integer index = 0; index < 3; ++index) {
        connect(routines_.txtColor(index), &QLineEdit::textChanged, this, [this] { changed(); });
    }
    connect(routines_.txtHex(), &QLineEdit::textChanged, this, [this] { changed(); });
    connect(routines_.txtLuminence(), &QLineEdit::textChanged, this, [this] { changed(); });
    update();
}

void SwatchToolTip::changed() {
    update();
    // Several field writes share one queued pass; clearing the flag there lets a later change
    // queue another.
    if (!scheduled_) {
        scheduled_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                scheduled_ = false;
                update();
            },
            Qt::QueuedConnection);
    }
}

void SwatchToolTip::update() {
    const colour::Rgb8 colour = Rgb8Of(routines_.state().ColorValue);
    if (described_ == colour) {
        return;
    }
    described_ = colour;
    QStringList lines = ContrastLines(colour);
    if (!before_.isEmpty()) {
        lines.prepend(before_);
    }
    routines_.picSelectColor()->setToolTip(lines.join(QLatin1Char('\n')));
}
