#include "ViewSnapshot.h"

#include "platform/DeviceContext.h"

#include <QScreen>
#include <QWidget>
#include <cstdlib>

namespace {

// Where a widget lies on the root window in device pixels, as the X server
// and the screen's pixels count them: Qt keeps each screen's top left corner
// in device pixels and scales the logical positions on it from there.
QPoint DeviceTopLeft(const QWidget& widget) {
    const QWidget& window = *widget.window();
    const double ratio = window.devicePixelRatioF();
    const QScreen* screen = window.screen();
    const QPoint corner = screen != nullptr ? screen->geometry().topLeft() : QPoint();
    const QPoint windowCorner = corner + (window.geometry().topLeft() - corner) * ratio;
    return windowCorner + widget.mapTo(&window, QPoint(0, 0)) * ratio;
}

bool Near(QRgb screen, QRgb drawn, int channelError) {
    return std::abs(qRed(screen) - qRed(drawn)) <= channelError &&
           std::abs(qGreen(screen) - qGreen(drawn)) <= channelError &&
           std::abs(qBlue(screen) - qBlue(drawn)) <= channelError;
}

// A picture of the window, placed on the root window, as it is drawn now and
// as it was before the pick.
struct PlacedPicture {
    QPoint corner;
    const QImage& now;
    const QImage& before;
};

void ShowWhereDrawn(QImage& block, QPoint topLeft, const PlacedPicture& picture, int channelError) {
    const QRect shown = QRect(picture.corner, picture.now.size()) & QRect(topLeft, block.size());
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
        for (int x = shown.left(); x <= shown.right(); ++x) {
            const QPoint inBlock = QPoint(x, y) - topLeft;
            const QPoint inPicture = QPoint(x, y) - picture.corner;
            const QRgb screen = block.pixel(inBlock);
            if (qAlpha(screen) != 0 && Near(screen, picture.now.pixel(inPicture), channelError)) {
                block.setPixel(inBlock, picture.before.pixel(inPicture) | 0xFF000000U);
            }
        }
    }
}

} // namespace

ViewSnapshot::ViewSnapshot(const WindowRoutines& routines)
    : colour_(routines.state().ColorValue), channel_(routines.state().ChannelIndex),
      stepSize_(routines.state().StepSize), dragState_(routines.state().DragState),
      mapPoint_(routines.state().MapPoint), focusedField_(routines.state().FocusedField),
      focus_(routines.window().focusWidget()) {
    for (forms::TextBox* field : {routines.txtColor(0), routines.txtColor(1), routines.txtColor(2),
                                  routines.txtHex(), routines.txtLuminence()}) {
        fields_.push_back({field, field->Text()});
    }
    for (forms::PictureBox* box :
         {routines.picColorMap(), routines.picColorMapBack(), routines.picOneColor(),
          routines.picSlidePointer(), routines.picSelectColor()}) {
        pictures_.push_back({box, box->picture()});
    }
}

void ViewSnapshot::restore(const WindowRoutines& routines) const {
    // The focus first: its LostFocus and GotFocus write fields and the focus
    // mark, which what follows puts back.
    if (focus_ != nullptr && routines.window().focusWidget() != focus_) {
        routines.window().moveFocusTo(*focus_);
    }
    PickerState& state = routines.restorableState();
    // What the focus's GotFocus marked; it stays where the focus could not go
    // back (no control had it: the window was never activated), so that
    // the mark and the form's focus agree.
    const QString focusedNow = state.FocusedField;
    // With no field marked as typed in, each field's Change leaves the colour
    // alone; the hex field's still sets the converters to its digits.
    state.FocusedField.clear();
    for (const Field& field : fields_) {
        if (field.box != nullptr) {
            field.box->setText(field.text);
        }
    }
    state.ColorValue = colour_;
    state.ChannelIndex = channel_;
    state.StepSize = stepSize_;
    state.DragState = dragState_;
    state.MapPoint = mapPoint_;
    state.FocusedField = routines.window().focusedControl() == focus_ ? focusedField_ : focusedNow;
    restorePictures(routines);
}

void ViewSnapshot::restorePictures(const WindowRoutines& routines) const {
    for (const Picture& picture : pictures_) {
        if (picture.box == nullptr) {
            continue;
        }
        forms::DeviceContext target = picture.box->hDC();
        // The window moved to a screen of another ratio while picking: the old
        // pictures no longer fit, so draw them again from the state.
        if (target.image->size() != picture.image.size() ||
            target.image->devicePixelRatio() != picture.image.devicePixelRatio()) {
            routines.RedrawPictures();
            return;
        }
        QImage source = picture.image;
        const forms::DeviceContext from(&source, source.devicePixelRatio());
        // The whole picture in logical pixels, rounded up; the copy clips it.
        forms::BitBlt(target, 0, 0, source.width(), source.height(), from, 0, 0, forms::SRCCOPY);
    }
    for (const Picture& picture : pictures_) {
        if (picture.box != nullptr) {
            picture.box->Refresh();
        }
    }
}

void ViewSnapshot::showPicturesIn(QImage& block, QPoint topLeft, int channelError) const {
    const QRect area(topLeft, block.size());
    for (const Picture& picture : pictures_) {
        if (picture.box == nullptr || !picture.box->isVisible()) {
            continue;
        }
        const QPoint corner = DeviceTopLeft(*picture.box);
        if (!QRect(corner, picture.image.size()).intersects(area)) {
            continue;
        }
        const QImage& now = picture.box->picture();
        // A picture drawn again for another display ratio is no longer the old one.
        if (now.size() == picture.image.size()) {
            ShowWhereDrawn(block, topLeft, {corner, now, picture.image}, channelError);
        }
    }
}
