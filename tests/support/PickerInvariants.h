// What must hold in the picker window after every handler has run: the
// colour in range and on web-safe levels in web-safe mode, the cell size the
// mode and the drag call for, the swatch and the marker on the colour, and,
// while no field has the focus, every field agreeing with the colour.
#pragma once

#include "platform/Form.h"

#include <string>

class frmMain;

namespace forms {
class CheckBox;
class PictureBox;
class TextBox;
} // namespace forms

namespace tintwell::test {

class PickerInvariants {
public:
    explicit PickerInvariants(const frmMain& form);

    // The first invariant that does not hold, or an empty text. Call it after
    // every action: it remembers whether the map has shown its marker yet.
    // With no button held no drag may be under way.
    std::string check(bool buttonHeld) const;
    // Whether a message box is one the picker may show: the range message,
    // the non-number message or the report of an overflow on a decimal field.
    static std::string checkMessage(const forms::MsgBoxRequest& request);

private:
    std::string checkColour() const;
    std::string checkPictures() const;
    std::string checkMarker() const;
    std::string checkTexts() const;

    const frmMain& form_;
    const forms::CheckBox* webSafe_ = nullptr;
    const forms::PictureBox* map_ = nullptr;
    const forms::PictureBox* hiddenMap_ = nullptr;
    const forms::PictureBox* swatch_ = nullptr;
    const forms::TextBox* fields_[3] = {};
    const forms::TextBox* hex_ = nullptr;
    const forms::TextBox* luminance_ = nullptr;
    mutable bool markerShown_ = false; // the map has shown a marker since start-up
};

} // namespace tintwell::test
