/*
 * Compares the picker's state with what its controls show and describes the first disagreement as
 * text, an empty string meaning there is none. The constructor finds the controls by object name,
 * and check() then goes through the drag flags, the colour, the swatch, the map marker and the
 * texts. Expected values are worked out from the form's state, partly with the program's own
 * conversion routines, so it is agreement that gets tested rather than those routines. Whether a
 * marker has been seen is carried from call to call, so one object should follow a window through
 * its run.
 */
#include "PickerInvariants.h"

#include "core/MapAxes.h"
#include "core/frmMain.h"
#include "input/clsHexToDec.h"
#include "platform/Controls.h"
#include "platform/Numbers.h"
#include "platform/PictureBox.h"
#include "platform/TextBox.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <sstream>

namespace tintwell::test {

namespace {

// Splits 0..255 into six bands: 0..42, 43..85 and so on, the last being 215..255.
constexpr int WebSafeBand = 43;

// The web-safe level of the band a value lies in.
int BandLevel(int value) {
    // 100 / 43 is 2, which gives level 102. The cap keeps values of 258 and above on level 255,
    // and small negative ones land on level 0, so callers must test the range themselves.
    return 51 * std::min(value / WebSafeBand, 5);
}

// The levels are 0, 51, 102, 153, 204 and 255. The range test matters because -51 and 306 also
// divide evenly.
bool IsWebSafeLevel(int value) {
    return value % 51 == 0 && value >= 0 && value <= 255;
}

std::string Text(const QString& text) {
    std::string quoted(1, '"');
    quoted += text.toStdString();
    quoted += '"';
    return quoted;
}

// The run time's reading of a text, or nothing when it raises an error.
std::optional<int> Reading(const QString& text, forms::Long* error) {
    // The error number goes to the caller so that it can tell an overflow from other failures. On
    // success *error is left untouched, so the caller must set it beforehand.
    try {
        return forms::CInt(text);
    } catch (const forms::RuntimeError& failure) {
        *error = failure.Number();
        return std::nullopt;
    }
}

QString HexText(const std::array<forms::Integer, 3>& colour) {
    // Upper case and zero-padded: 51, 153, 204 gives 3399CC, and a channel of 0 still takes two
    // digits.
    return QString::asprintf("%02X%02X%02X", colour[0], colour[1], colour[2]);
}

// The colour a hex text stands for, slice by slice as the hex field reads it.
std::array<int, 3> HexReading(const QString& text) {
    std::array<int, 3> colour{};
    for (qsizetype channel = 0; channel < 3; ++channel) {
        clsHexToDec converter;
        // Characters after the sixth are ignored, so 3399CCFF reads like 3399CC. A short text
        // gives short or empty slices instead of an error from mid().
        converter.setHexToDec(text.mid(2 * channel, 2));
        colour[static_cast<std::size_t>(channel)] = converter.HexToDec().toInt();
    }
    return colour;
}

} // namespace

// The checks use these pointers without a null test, so a control renamed in the form must be
// renamed here too. The form is held by reference and must outlive this object.
PickerInvariants::PickerInvariants(const frmMain& form) : form_(form) {
    webSafe_ = form.findChild<const forms::CheckBox*>(QStringLiteral("chkWebSafe"));
    map_ = form.findChild<const forms::PictureBox*>(QStringLiteral("picColorMap"));
    hiddenMap_ = form.findChild<const forms::PictureBox*>(QStringLiteral("picColorMapBack"));
    swatch_ = form.findChild<const forms::PictureBox*>(QStringLiteral("picSelectColor"));
    for (int index = 0; index < 3; ++index) {
        fields_[index] =
            form.findChild<const forms::TextBox*>(QStringLiteral("txtColor(%1)").arg(index));
    }
    hex_ = form.findChild<const forms::TextBox*>(QStringLiteral("txtHex"));
    luminance_ = form.findChild<const forms::TextBox*>(QStringLiteral("txtLuminence"));
}

std::string PickerInvariants::check(bool buttonHeld) const {
    const PickerState& state = form_.state();
    if (!buttonHeld && (state.DragState[0] != DragIdle || state.DragState[1] != DragIdle)) {
        std::ostringstream out;
        out << "drag flags " << state.DragState[0] << "," << state.DragState[1]
            << " with no button held";
        return out.str();
    }
    // Building the list runs all four checks before the first result is looked at. The order
    // therefore decides only which failure is reported, and checkMarker() updates its memory even
    // when the colour is wrong.
    for (const std::string& failure :
         {checkColour(), checkPictures(), checkMarker(), checkTexts()}) {
        if (!failure.empty()) {
            return failure;
        }
    }
    return {};
}

std::string PickerInvariants::checkColour() const {
    const PickerState& state = form_.state();
    const bool webSafe = webSafe_->Value() == 1;
    std::ostringstream out;
    for (int channel = 0; channel < 3; ++channel) {
        const int value = state.ColorValue[static_cast<std::size_t>(channel)];
        if (value < 0 || value > 255) {
            out << "channel " << channel << " is " << value << ", outside 0..255";
        } else if (webSafe && !IsWebSafeLevel(value)) {
            out << "channel " << channel << " is " << value << " in web-safe mode";
        }
        if (!out.str().empty()) {
            return out.str();
        }
    }
    const bool sliderDrag = state.DragState[0] == DragUnderway;
    // Web-safe mode takes precedence: its step size holds even during a slider drag. Only the
    // first drag flag counts here.
    const int wanted = webSafe ? WebSafeStepSize : sliderDrag ? DragStepSize : FineStepSize;
    if (state.StepSize != wanted) {
        out << "StepSize " << state.StepSize << ", wanted " << wanted
            << (sliderDrag ? " during a slider drag" : "");
    }
    return out.str();
}

std::string PickerInvariants::checkPictures() const {
    const auto& colour = form_.state().ColorValue;
    const forms::Long packed = forms::RGB(colour[0], colour[1], colour[2]);
    // One point stands for the whole swatch. Both numbers are in the packing of forms::RGB, and
    // std::hex stays in force for the second one in the message.
    const forms::Long shown = swatch_->Point(0.5F, 0.5F);
    if (shown != packed) {
        std::ostringstream out;
        out << "swatch shows 0x" << std::hex << shown << ", colour 0x" << packed;
        return out.str();
    }
    return {};
}

// The marker stands at the colour's point (in web-safe mode anywhere in the
// band of its level), and the visible map differs from the hidden one only
// on a ring around it; once shown, it never goes missing.
std::string PickerInvariants::checkMarker() const {
    const PickerState& state = form_.state();
    // The map spans two of the three channels, and the selected channel decides which two.
    // MapPoint is compared with those, x first.
    const MapAxes axes = MapAxesOf(state.ChannelIndex);
    const int along[2] = {state.ColorValue[static_cast<std::size_t>(axes.x)],
                          state.ColorValue[static_cast<std::size_t>(axes.y)]};
    const bool webSafe = webSafe_->Value() == 1;
    std::ostringstream out;
    for (int axis = 0; axis < 2; ++axis) {
        const int point = state.MapPoint[static_cast<std::size_t>(axis)];
        // In web-safe mode a point at 100 agrees with level 102, since both belong to the third
        // band; otherwise the match must be exact. The range test below is still needed, because a
        // point of -10 would pass as level 0.
        const bool onColour = webSafe ? BandLevel(point) == along[axis] : point == along[axis];
        if (point < 0 || point > 255 || !onColour) {
            out << "MapPoint " << state.MapPoint[0] << "," << state.MapPoint[1] << " for "
                << along[0] << "," << along[1];
            return out.str();
        }
    }
    const QImage& shown = map_->picture();
    const QImage& hidden = hiddenMap_->picture();
    // The loops below walk both pictures by the size of the visible one, so unequal sizes must
    // stop here.
    if (shown.size() != hidden.size()) {
        return "the maps differ in size";
    }
    const QSizeF extent(shown.size());
    const QPointF centre = map_->userScale().toSurface(
        QPointF(state.MapPoint[0], state.MapPoint[1]) + QPointF(0, 0), extent);
    // In picture pixels: six units of the 255-unit map width, two logical pixels and 1.5 more. A
    // map 255 pixels wide at ratio 1 allows 9.5; one 510 wide at ratio 2 allows 17.5.
    const double reach = 6.0 * extent.width() / 255.0 + 2.0 * shown.devicePixelRatio() + 1.5;
    bool marked = false;
    // Four bytes a pixel assumes 32-bit pictures, as do the casts to QRgb below.
    const auto rowBytes = static_cast<std::size_t>(shown.width()) * 4;
    for (int y = 0; y < shown.height(); ++y) {
        const auto* shownRow = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* hiddenRow = reinterpret_cast<const QRgb*>(hidden.constScanLine(y));
        // Rows that are equal as a whole are skipped, so only rows with a difference are searched
        // pixel by pixel.
        if (std::memcmp(shownRow, hiddenRow, rowBytes) == 0) {
            continue;
        }
        for (int x = 0; x < shown.width(); ++x) {
            if (shownRow[x] == hiddenRow[x]) {
                continue;
            }
            marked = true;
            // Measured from the middle of the pixel, hence the halves.
            const QPointF offset = QPointF(x + 0.5, y + 0.5) - centre;
            if (std::hypot(offset.x(), offset.y()) > reach) {
                out << "map pixel " << x << "," << y << " differs from the hidden map, far from "
                    << "the marker at " << state.MapPoint[0] << "," << state.MapPoint[1];
                return out.str();
            }
        }
    }
    // Start-up leaves the map without a marker until the first change of colour.
    if (!marked && markerShown_) {
        return "no marker on the map";
    }
    // Once set, this stays set, and from then on a map equal to the hidden one is a failure. It is
    // mutable because check() is const.
    markerShown_ = markerShown_ || marked;
    return {};
}

std::string PickerInvariants::checkTexts() const {
    const PickerState& state = form_.state();
    const auto& colour = state.ColorValue;
    std::ostringstream out;
    // Tested before the focus is considered, so the luminance must follow the colour even while a
    // field is being edited.
    const QString luminance =
        forms::DecimalText(frmMain::ComputeLuminance(colour[0], colour[1], colour[2]));
    if (luminance_->Text() != luminance) {
        out << "luminance " << Text(luminance_->Text()) << ", wanted " << Text(luminance);
        return out.str();
    }
    // A focused field may hold half-typed text. None of the colour fields is compared then, not
    // even those without the focus.
    if (!state.FocusedField.isEmpty()) {
        return {};
    }
    const bool webSafe = webSafe_->Value() == 1;
    for (int channel = 0; channel < 3; ++channel) {
        const int value = colour[static_cast<std::size_t>(channel)];
        const QString text = fields_[channel]->Text();
        if (text == forms::DecimalText(value)) {
            continue;
        }
        // Outside web-safe mode a field keeps what was typed, if it reads
        // as the value, or a number too large to read at all.
        forms::Long error = 0;
        const std::optional<int> reading = Reading(text, &error);
        // An empty reading never equals the value, so a text that raised an error passes only if
        // the error was an overflow. In web-safe mode nothing but the exact decimal text will do.
        const bool kept = !webSafe && (reading == value || error == forms::ErrOverflow);
        if (!kept) {
            out << "txtColor(" << channel << ") shows " << Text(text) << " for " << value;
            return out.str();
        }
    }
    const QString hex = hex_->Text();
    if (hex != HexText(colour)) {
        // Outside web-safe mode the hex field keeps what was typed, if it reads as the colour.
        const std::array<int, 3> reading = HexReading(hex);
        const bool kept = !webSafe && reading[0] == colour[0] && reading[1] == colour[1] &&
                          reading[2] == colour[2];
        if (!kept) {
            out << "txtHex shows " << Text(hex) << " for " << Text(HexText(colour));
            return out.str();
        }
    }
    return {};
}

std::string PickerInvariants::checkMessage(const forms::MsgBoxRequest& request) {
    static const QString range =
        QStringLiteral("整数0-255のみ入力可能です。一番近い値を入力します。");
    static const QString notANumber =
        QStringLiteral("異常な文字が検出されました。かわりに0を代入します。");
    static const QString overflow =
        QStringLiteral("予想外のエラーが発生しました。エラーメッセージ[6 on txtColor]です。");
    // Prompt and title must match as a pair. The overflow report is compared by its beginning
    // only, so text may follow it; the other two prompts must match in full. A change of wording
    // in the program has to be repeated here.
    const bool known = (request.prompt == range && request.title == QStringLiteral("入力範囲外")) ||
                       (request.prompt == notANumber && request.title.isEmpty()) ||
                       (request.prompt.startsWith(overflow) &&
                        request.title == QStringLiteral("予想外のエラー発生"));
    if (!known || request.style != forms::vbCritical) {
        return "unexpected message box " + Text(request.prompt) + " titled " + Text(request.title);
    }
    return {};
}

} // namespace tintwell::test
