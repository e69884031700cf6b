#include "Eyedropper.h"

#include "DeviceScreens.h"
#include "Loupe.h"
#include "desktop/window/ChannelValues.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

namespace {

QString GrabRefusedMessage(PickPointer::Grab grab) {
    if (grab == PickPointer::Grab::AlreadyGrabbed) {
        return QStringLiteral(
            "ほかのプログラムがマウスかキーボードを使用中のため、画面から色を取り込めません。"
            "そのプログラムの操作を終えてから、もう一度お試しください。");
    }
    return QStringLiteral("マウスとキーボードを確保できなかったため、画面から色を取り込めません。");
}

// How often the loupe and the views look again under a pointer that stands
// still: what is under it may change, the window's own views among it.
constexpr int RefreshMs = 100;
// How long the pointer stands still before the colour under it is told: a
// screen reader hears where a move ends, not every pixel on the way.
constexpr int RestMs = 600;

QString PickStartText() {
    return QStringLiteral("スポイト：画面から色を取り込みます。Return かクリックで取り込み、"
                          "Esc で取り消し");
}

} // namespace

Eyedropper::Eyedropper(frmMain& window, const HexFieldEntry& entry, const ColourIntake& intake,
                       ValueAnnouncer& announcer, ScreenPickBackends backends)
    : routines_(window), entry_(entry), intake_(intake), announcer_(announcer),
      backends_(std::move(backends)) {
    refresh_.setInterval(RefreshMs);
    connect(&refresh_, &QTimer::timeout, this,
            [this] { schedulePreview(backends_.pointer->position()); });
    rest_.setInterval(RestMs);
    rest_.setSingleShot(true);
    connect(&rest_, &QTimer::timeout, this, [this] { tellRestingColour(); });
    if (backends_.usePortal) {
        way_ = Way::Portal;
    } else if (backends_.pixels && backends_.pointer) {
        way_ = Way::Screen;
    } else {
        way_ = Way::None;
    }
    if (way_ == Way::Screen) {
        PickPointer* pointer = backends_.pointer.get();
        connect(pointer, &PickPointer::moved, this, [this](QPoint at) {
            rest_.start();
            schedulePreview(at);
        });
        connect(pointer, &PickPointer::clicked, this, [this](QPoint at) { take(at); });
        connect(pointer, &PickPointer::cancelClicked, this, [this] { cancel(); });
        connect(pointer, &PickPointer::lost, this, [this] { cancel(); });
        connect(pointer, &PickPointer::keyPressed, this,
                [this](PickPointer::Key key, bool shift) { step(key, shift); });
        connect(pointer, &PickPointer::wheelTurned, this, [this](int notches) { zoom(notches); });
    }
    if (way_ == Way::Portal && backends_.portal != nullptr) {
        ColourPortal* portal = backends_.portal;
        connect(portal, &ColourPortal::picked, this, [this](QRgb colour) { portalPicked(colour); });
        connect(portal, &ColourPortal::cancelled, this, [this] { portalEnded(); });
        connect(portal, &ColourPortal::failed, this,
                [this](const QString& message) { portalFailed(message); });
        connect(portal, &ColourPortal::availabilityChanged, this, &Eyedropper::availabilityChanged);
    }
}

// The window and the program end only after the pick: whatever ends them
// (an exception, a signal) lets go of the desktop's pointer and keyboard.
Eyedropper::~Eyedropper() {
    if (picking_ && way_ == Way::Screen) {
        backends_.pointer->ungrab();
    }
}

QString Eyedropper::unavailableReason() const {
    if (way_ == Way::None) {
        return QStringLiteral("この画面環境では、画面から色を取り込めません。");
    }
    if (way_ == Way::Screen) {
        return {};
    }
    const ColourPortal::Availability availability = backends_.portal == nullptr
                                                        ? ColourPortal::Availability::NoPortal
                                                        : backends_.portal->availability();
    switch (availability) {
    case ColourPortal::Availability::Ready:
        return {};
    case ColourPortal::Availability::Checking:
        return QStringLiteral("デスクトップポータルを探しています。見つかりしだい、画面から色を"
                              "取り込めるようになります。");
    case ColourPortal::Availability::NoSessionBus:
        return QStringLiteral("セッションバスに接続できないため、画面から色を取り込めません。");
    case ColourPortal::Availability::NoPortal:
        return QStringLiteral("デスクトップポータル（色の取得に対応したもの）が見つからないため、画"
                              "面から色を取り込めません。");
    case ColourPortal::Availability::VersionTooOld:
        return QStringLiteral("デスクトップポータルの版が古く、色の取得に対応していないため、画面か"
                              "ら色を取り込めません。");
    }
    return {};
}

void Eyedropper::start() {
    if (picking_ || !unavailableReason().isEmpty() ||
        QGuiApplication::mouseButtons() != Qt::NoButton) {
        return;
    }
    if (QWidget* menu = QApplication::activePopupWidget()) {
        menu->close(); // and lets go of the pointer and the keyboard it held
    }
    if (way_ == Way::Screen) {
        startOnScreen();
    } else {
        startThroughPortal();
    }
}

void Eyedropper::cancel() {
    if (!picking_) {
        return;
    }
    if (way_ == Way::Portal) {
        backends_.portal->cancel(); // its cancelled signal ends the pick
        return;
    }
    endScreenPick(std::nullopt);
}

void Eyedropper::startOnScreen() {
    // Before the grab: the preview writes the fields as it goes, and nothing
    // of it may reach assistive tools or stay behind after a cancel.
    before_.emplace(routines_);
    announcer_.hold();
    const PickPointer::Grab grab = backends_.pointer->grab();
    if (grab != PickPointer::Grab::Taken) {
        before_.reset();
        announcer_.release();
        routines_.window().MsgBox(GrabRefusedMessage(grab), forms::vbCritical);
        return;
    }
    // The window as the screen shows it, before the preview changes it.
    before_->keepWindowAsShown(*backends_.pixels);
    // A loupe of its own for each pick: assistive tools lose it with the pick.
    loupe_ = std::make_unique<Loupe>();
    loupe_->setFont(routines_.window().font());
    loupe_->setChosenZoom(chosenZoom_);
    loupe_->setBeforeCovering(
        [this](const QRect& device) { backdrop_.cover(device, *backends_.pixels); });
    loupe_->setMonitors(backends_.pixels->monitors());
    previewed_.reset();
    toldCaption_.clear();
    setPicking(true);
    announcer_.say(PickStartText());
    schedulePreview(backends_.pointer->position());
    refresh_.start();
    rest_.start();
}

void Eyedropper::tellRestingColour() {
    if (!picking_ || !loupe_ || loupe_->caption() == toldCaption_) {
        return;
    }
    toldCaption_ = loupe_->caption();
    announcer_.say(QString(toldCaption_).replace(QStringLiteral("  "), QStringLiteral("、")));
}

void Eyedropper::schedulePreview(QPoint device) {
    if (!picking_) {
        return;
    }
    // A burst of moves costs one redraw: only the last position is shown.
    const bool scheduled = pendingPreview_.has_value();
    pendingPreview_ = device;
    if (!scheduled) {
        QTimer::singleShot(0, this, [this] { preview(); });
    }
}

void Eyedropper::preview() {
    if (!pendingPreview_ || !picking_) {
        pendingPreview_.reset();
        return;
    }
    const QPoint device = *std::exchange(pendingPreview_, std::nullopt);
    // One read of the screen a move: the loupe's block holds the sample too.
    const QImage block = read(device, loupe_->cellsAt(device));
    const std::optional<QRgb> colour = SampleColour(block, sample_);
    loupe_->showAt(device, block, colour, sample_);
    if (previewed_ == colour) {
        return;
    }
    previewed_ = colour;
    if (colour) {
        entry_.apply(PlainHexText(*colour));
    } else {
        // Nothing there to take: the views show what a take would leave.
        before_->restore(routines_);
    }
}

void Eyedropper::step(PickPointer::Key key, bool shift) {
    const int distance = shift ? 10 : 1;
    const QPoint at = backends_.pointer->position();
    QPoint direction;
    switch (key) {
    case PickPointer::Key::Left:
        direction = {-1, 0};
        break;
    case PickPointer::Key::Right:
        direction = {1, 0};
        break;
    case PickPointer::Key::Up:
        direction = {0, -1};
        break;
    case PickPointer::Key::Down:
        direction = {0, 1};
        break;
    case PickPointer::Key::Take:
        take(at);
        return;
    case PickPointer::Key::Cancel:
        cancel();
        return;
    case PickPointer::Key::ZoomIn:
        zoom(1);
        return;
    case PickPointer::Key::ZoomOut:
        zoom(-1);
        return;
    case PickPointer::Key::NextSample:
        nextSample();
        return;
    }
    backends_.pointer->warp(at + direction * distance);
}

QImage Eyedropper::read(QPoint device, int side) const {
    QImage block = backends_.pixels->block(device, side);
    const QPoint topLeft = device - QPoint(side / 2, side / 2);
    backdrop_.showIn(block, topLeft);
    before_->showWindowIn(block, topLeft, backends_.pixels->channelError());
    return block;
}

void Eyedropper::zoom(int steps) {
    if (!picking_) {
        return;
    }
    announcer_.say(QStringLiteral("ルーペ %1倍").arg(loupe_->zoomBy(steps)));
    schedulePreview(backends_.pointer->position());
}

void Eyedropper::nextSample() {
    if (!picking_) {
        return;
    }
    sample_ = NextSample(sample_);
    announcer_.say(SampleLabel(sample_));
    schedulePreview(backends_.pointer->position());
}

std::optional<QRgb> Eyedropper::sampleAt(QPoint device) const {
    return SampleColour(read(device, SampleSide(sample_)), sample_);
}

// Where nothing of the sample is on a screen (a gap between monitors) there
// is nothing to take, and the pick goes on.
void Eyedropper::take(QPoint device) {
    if (!picking_) {
        return;
    }
    if (onCancelButton(device)) {
        cancel();
        return;
    }
    const std::optional<QRgb> colour = sampleAt(device);
    if (colour) {
        endScreenPick(colour);
    }
}

bool Eyedropper::onCancelButton(QPoint device) const {
    const QWidget* button = cancelButton_;
    if (button == nullptr || !button->isVisible() || button->window()->isMinimized()) {
        return false;
    }
    return DeviceRect(*button).contains(device);
}

// A take's colour goes in from the window as it was, exactly as a drop or
// typed digits would: the preview's traces are gone first, as after a cancel.
void Eyedropper::endScreenPick(std::optional<QRgb> taken) {
    finishScreenPick();
    before_->restore(routines_);
    before_.reset();
    if (taken) {
        intake_.take(Rgb8Of(*taken));
    }
    announcer_.release();
}

void Eyedropper::finishScreenPick() {
    refresh_.stop();
    pendingPreview_.reset();
    rest_.stop();
    backends_.pointer->ungrab();
    // Gone, not hidden: assistive tools keep every window there is in their tree.
    if (loupe_) {
        chosenZoom_ = loupe_->chosenZoom();
        loupe_.reset();
    }
    backdrop_.clear();
    setPicking(false);
}

void Eyedropper::startThroughPortal() {
    setPicking(true);
    // The portal places its dialog over the window it is told of (on X11).
    const QWindow* window = routines_.window().windowHandle();
    backends_.portal->pick(window != nullptr ? ColourPortal::ParentWindow(*window) : QString());
}

void Eyedropper::portalPicked(QRgb colour) {
    if (!picking_) {
        return;
    }
    setPicking(false);
    intake_.take(Rgb8Of(colour));
}

void Eyedropper::portalEnded() {
    setPicking(false);
}

void Eyedropper::portalFailed(const QString& message) {
    if (!picking_) {
        return;
    }
    setPicking(false);
    routines_.window().MsgBox(message, forms::vbCritical);
}

void Eyedropper::setPicking(bool picking) {
    if (picking_ != picking) {
        picking_ = picking;
        emit pickingChanged(picking);
    }
}
