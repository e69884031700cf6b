// The picker's only window: its controls, the start-up sequence and every
// handler and refresh routine of the window. The members are defined in
// several files, one per subsystem (core/, render/, input/).
#pragma once

#include "core/PickerState.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/PictureBox.h"
#include "platform/TextBox.h"
#include "render/ModuleRGBcolor.h"

#include <QFont>
#include <array>
#include <memory>
#include <optional>

class WindowRoutines;

class frmMain : public forms::Form {
public:
    using Integer = forms::Integer;
    using Single = forms::Single;

    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;
    frmMain(const frmMain&) = delete;
    frmMain& operator=(const frmMain&) = delete;

    // Read-only view of the picker state, for diagnostics and tests.
    const PickerState& state() const { return state_; }
    // The window's font: the captions' cut compiled into the program.
    static QFont WindowFont();

    // The window's refresh routines, which every change of colour goes through.
    void ApplyChannelPosition(Integer position);
    void ApplyMapPoint(Integer x, Integer y);
    static forms::Long ComputeLuminance(Integer red, Integer green, Integer blue);
    void DrawMapMarker(Integer x, Integer y);
    void DrawSlidePointer(Integer position);
    void UpdateHexText();
    // txtLuminence shows the luminance of the current colour.
    void UpdateLuminanceText();

protected:
    void Form_Load() override;
    void Form_DisplayRatioChange() override;

private:
    // The keyboard, accessibility, clipboard and drag and drop (desktop/) drive
    // the window through its mouse handlers and controls.
    friend class WindowRoutines;

    // Design and wiring.
    void CreateControls();
    void CreateChannelControls();
    void CreatePictureBoxes();
    void CreateInfoControls();
    void SetTabOrder();
    void WireEvents();
    using MouseHandler = void (frmMain::*)(Integer, Integer, Single, Single);
    void WireMouse(forms::PictureBox* box, MouseHandler down, MouseHandler move, MouseHandler up);

    // Start-up.
    void InitializeControls();

    // Display ratio: the map cursor for it, and every picture drawn again.
    void SetMapCursor();
    void RedrawPictures();

    // Channel selection.
    void optColor_Click(Integer Index);

    // Web-safe mode.
    void chkWebSafe_Click();

    // Channel slider: the bar and the pointer strip share these handlers.
    void ChannelSlider_MouseDown(Integer Button, Integer Shift, Single X, Single Y);
    void ChannelSlider_MouseMove(Integer Button, Integer Shift, Single X, Single Y);
    void ChannelSlider_MouseUp(Integer Button, Integer Shift, Single X, Single Y);

    // Colour map.
    void picColorMap_MouseDown(Integer Button, Integer Shift, Single X, Single Y);
    void picColorMap_MouseMove(Integer Button, Integer Shift, Single X, Single Y);
    void picColorMap_MouseUp(Integer Button, Integer Shift, Single X, Single Y);

    // Field focus.
    void txtColor_GotFocus(Integer Index);
    void txtColor_LostFocus(Integer Index);
    void txtHex_GotFocus();
    void txtHex_LostFocus();

    // Decimal fields.
    void txtColor_KeyDown(Integer Index, Integer KeyCode, Integer Shift);
    void txtColor_Change(Integer Index);

    // Hex field.
    void txtHex_KeyDown(Integer KeyCode, Integer Shift);
    void txtHex_Change();
    static QString HexFieldPaste(const QString& pasted);

    bool WebSafeMode() const { return chkWebSafe->Value() == 1; }

    PickerState state_;

    // Controls, owned by the form through Qt's parent ownership.
    std::array<forms::OptionButton*, 3> optColor{};
    std::array<forms::TextBox*, 3> txtColor{};
    forms::Label* lblLuminence = nullptr;
    forms::TextBox* txtLuminence = nullptr;
    forms::Label* lbl16 = nullptr;
    forms::TextBox* txtHex = nullptr;
    forms::PictureBox* picSelectColor = nullptr;
    forms::CommandButton* cmdAbout = nullptr;
    forms::PictureBox* picColorMap = nullptr;
    forms::PictureBox* picColorMapBack = nullptr;
    forms::PictureBox* picOneColor = nullptr;
    forms::PictureBox* picSlidePointer = nullptr;
    forms::Frame* fraPreference = nullptr;
    forms::CheckBox* chkWebSafe = nullptr;
    forms::Label* lblAppTitle = nullptr;
    forms::Label* lblCopyRight = nullptr;

    std::unique_ptr<ModuleRGBcolor> rgb_; // drawing routines over state_ and the boxes
    // The pointer DrawSlidePointer last drew, with the strip's scale and key
    // just after: drawn again at the same place on an untouched strip, it
    // would only repaint the same pixels.
    struct SlidePointerDrawn {
        Integer position;
        std::array<Single, 4> scale;
        forms::PictureBox::PictureKey picture;
        bool operator==(const SlidePointerDrawn&) const = default;
    };
    SlidePointerDrawn slidePointerAt(Integer position) const;
    std::optional<SlidePointerDrawn> slidePointerDrawn_;
};
