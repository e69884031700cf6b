// Takes a colour from anywhere on the screen. On X11 it grabs the pointer and
// the keyboard, shows the colour under the pointer live in every view and in a
// loupe, and puts everything back as it was if the user cancels; on Wayland it
// asks the desktop portal. A colour taken comes in through the intake, as a
// drop or a paste does; the live preview goes straight to the hex field.
#pragma once

#include "ColourPortal.h"
#include "LoupeBackdrop.h"
#include "PickPointer.h"
#include "PickSample.h"
#include "ScreenPixels.h"
#include "ViewSnapshot.h"
#include "desktop/access/ValueAnnouncer.h"
#include "desktop/window/ColourIntake.h"
#include "desktop/window/HexFieldEntry.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>

class Loupe;

// Where the screen's colours come from; what is missing is not used.
struct ScreenPickBackends {
    // The X server: read the root window under a grab.
    std::unique_ptr<ScreenPixels> pixels;
    std::unique_ptr<PickPointer> pointer;
    // The desktop portal (Wayland and sandboxes); not owned.
    ColourPortal* portal = nullptr;
    // Picking goes through the portal (the platform is Wayland), even when
    // there is no portal object to ask.
    bool usePortal = false;
};

class Eyedropper : public QObject {
    Q_OBJECT
public:
    enum class Way { Screen, Portal, None };

    Eyedropper(frmMain& window, const HexFieldEntry& entry, const ColourIntake& intake,
               ValueAnnouncer& announcer, ScreenPickBackends backends);
    ~Eyedropper() override;
    Eyedropper(const Eyedropper&) = delete;
    Eyedropper& operator=(const Eyedropper&) = delete;

    Way way() const { return way_; }
    // Why picking cannot start, for the action's tooltip; empty when it can.
    QString unavailableReason() const;
    bool picking() const { return picking_; }

    // Nothing while a button of the mouse is held on the program's own
    // window: that drag holds the pointer, and no other program does. An
    // open menu of the program's is closed first.
    void start();
    void cancel();
    // A press there (the eyedropper's button) cancels a pick from the
    // screen; a press anywhere else takes what the loupe shows there.
    void setCancelButton(const QWidget* button) { cancelButton_ = button; }

    // The loupe shown while picking from the X server.
    const Loupe* loupe() const { return loupe_.get(); }
    // What a pick from the X server takes; the user's choice stays for the next pick.
    PickSample sample() const { return sample_; }

signals:
    void pickingChanged(bool picking);
    // unavailableReason() may have changed: the portal has been found, or not.
    void availabilityChanged();

private:
    void startOnScreen();
    void startThroughPortal();
    void schedulePreview(QPoint device);
    void preview();
    // The screen's pixels around `device`, the window's own pictures as they
    // were before the pick.
    QImage read(QPoint device, int side) const;
    void take(QPoint device);
    bool onCancelButton(QPoint device) const;
    void step(PickPointer::Key key, bool shift);
    void zoom(int steps);
    void nextSample();
    std::optional<QRgb> sampleAt(QPoint device) const;
    void finishScreenPick();
    // What the loupe shows under a pointer that has come to rest, told once.
    void tellRestingColour();
    void endScreenPick(std::optional<QRgb> taken);
    void setPicking(bool picking);
    void portalPicked(QRgb colour);
    void portalEnded();
    void portalFailed(const QString& message);

    WindowRoutines routines_;
    const HexFieldEntry& entry_; // the live preview
    const ColourIntake& intake_; // a colour taken
    ValueAnnouncer& announcer_;
    ScreenPickBackends backends_;
    Way way_;
    bool picking_ = false;
    std::optional<ViewSnapshot> before_;
    std::unique_ptr<Loupe> loupe_;
    LoupeBackdrop backdrop_;
    QPointer<const QWidget> cancelButton_;
    std::optional<QPoint> pendingPreview_;
    QTimer refresh_;
    QTimer rest_;
    QString toldCaption_;
    std::optional<QRgb> previewed_;
    PickSample sample_ = PickSample::OnePixel;
    std::optional<int> chosenZoom_; // kept from one pick's loupe for the next
};
