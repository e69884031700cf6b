// A picture box with a user scale and a persistent picture at device-pixel
// resolution. Drawing goes into the picture; painting only shows it.
// Beside the picture it keeps only memos that spare work whose result would
// be the same (what was drawn since Cls, the last grid, the last block copy),
// never anything of its user's state: the picture is what was drawn.
#pragma once

#include "DeviceContext.h"
#include "Numbers.h"
#include "OwedGrid.h"
#include "UserScale.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace forms {

class PointerPacer;

inline constexpr Integer vbUser = 0;
inline constexpr Integer vbPixels = 3;

// Mouse buttons and shift state in the run time's bit sets.
inline constexpr Integer vbLeftButton = 1;
inline constexpr Integer vbRightButton = 2;
inline constexpr Integer vbMiddleButton = 4;

// A colour as the run time packs it (red + 256 * green + 65536 * blue).
Long PackedColour(const QColor& colour);

class PictureBox : public QWidget {
public:
    using MouseHandler = std::function<void(Integer button, Integer shift, Single x, Single y)>;

    explicit PictureBox(QWidget* parent = nullptr);

    // Coordinate system.
    void Scale(Single x1, Single y1, Single x2, Single y2);
    Single ScaleLeft() const;
    Single ScaleTop() const;
    Single ScaleWidth() const;
    Single ScaleHeight() const;
    void setScaleLeft(Single value);
    void setScaleTop(Single value);
    void setScaleWidth(Single value);
    void setScaleHeight(Single value);
    Integer ScaleMode() const;
    void setScaleMode(Integer mode); // vbPixels: the inner size in logical pixels
    const UserScale& userScale() const { return scale_; }

    // Colours of the box (packed RGB).
    Long BackColor() const { return backColor_; }
    void setBackColor(Long colour);
    Long ForeColor() const { return foreColor_; }
    void setForeColor(Long colour) { foreColor_ = colour; }

    // Drawing into the persistent picture, in user units.
    void FilledBox(Single x1, Single y1, Single x2, Single y2, Long colour); // Line ..., BF
    // A grid of filled boxes, with the pixels of one FilledBox per cell drawn
    // column by column: column c spans columnEdges[c] to columnEdges[c + 1],
    // row r spans rowEdges[r] to rowEdges[r + 1], and the cell in column c and
    // row r has colours[c * rows + r].
    void FilledBoxGrid(std::span<const Single> columnEdges, std::span<const Single> rowEdges,
                       std::span<const Long> colours);
    void Line(Single x1, Single y1, Single x2, Single y2, Long colour);
    void LineTo(Single x2, Single y2, Long colour); // from the last point drawn
    void Circle(Single x, Single y, Single radius, Long colour);
    void Cls();
    void Refresh();

    // The colour of the persistent picture at a point in user units.
    Long Point(Single x, Single y) const;

    // Brings the picture to the box's size and display ratio now; the form
    // calls it when the ratio changes, before it redraws.
    void fitToDisplay() { fitPicture(); }

    // The user works the box from the keyboard: its focus frame shows until
    // the focus leaves, however the box got the focus.
    void ShowFocusFrame();

    DeviceContext hDC();
    // Changes whenever the picture's pixels may have changed, or will at the
    // next drawing call (the box was resized or moved to another ratio); the
    // same key means the picture and what it still owes are as they were.
    using PictureKey = std::pair<qint64, quint64>;
    PictureKey pictureKey() const {
        if (size() != fittedSize_ || devicePixelRatioF() != picture_.devicePixelRatio()) {
            return {0, 0};
        }
        return {picture_.cacheKey(), drawings_};
    }
    const QImage& picture() const {
        settle();
        return picture_;
    }

    MouseHandler onMouseDown;
    MouseHandler onMouseMove;
    MouseHandler onMouseUp;
    // Forgets a held drag without raising MouseUp: the handlers' owner is going.
    void abandonDrag() { dragButtons_ = Qt::NoButton; }
    // Ends every drag held on the window's boxes as a release at its last
    // point would: a text field taking the keyboard focus calls it first, so
    // the held drag cannot write over what is typed there.
    static void EndHeldDrags(const QWidget& window);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void raiseMouse(const MouseHandler& handler, const QMouseEvent& event) const;
    void raiseMouseAt(const MouseHandler& handler, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers, QPointF position) const;
    // A drag whose release never arrives (another client takes the pointer,
    // the window is deactivated or hidden, a modal box opens) ends as a
    // release at the last point would; a release that comes after that, or
    // without a press, is swallowed. Each returns false when the event is
    // not to be raised.
    bool dragPressed(const QMouseEvent& event);
    void dragMoved(const QMouseEvent& event);
    bool dragReleased(const QMouseEvent& event);
    void endDragWithoutRelease();
    // The pacer of the form the box is on (none outside a form), and its
    // pending move applied before anything else is raised.
    PointerPacer* pointerPacer() const;
    void applyPendingMove() const;
    // Ends the drag on the events that mean its release will not come here.
    void endDragOnDesktopEvent(const QEvent& event);
    // Brings the picture (and a pixel scale) to the current size; a hidden
    // widget's resize reaches resizeEvent only when it is shown, so drawing
    // checks the size too.
    void fitPicture();
    void fitPictureBeforeDrawing() {
        fitPictureKeepingOwed();
        settle();
    }
    // The same, leaving a grid the picture owes unwritten (OwedGrid.h).
    void fitPictureKeepingOwed() {
        if (size() != fittedSize_) {
            fitPicture();
        }
        // Written since this box last drew, by someone who did not say where:
        // the next block copy compares every row.
        if (picture_.cacheKey() != copies_.pictureKey) {
            copies_.sourceKey = 0;
        }
    }
    // Marks device pixels for repainting; the marks of a burst of drawing
    // calls reach update() once, as the window's next frame begins.
    void updateDevice(const QRect& deviceArea);
    void owe();
    void flushUpdate();
    QRect logicalArea(const QRect& deviceArea) const;
    int penWidth() const; // one logical pixel in device pixels
    // qRgb of the packed colour's red, green and blue; inline, the map turns
    // thousands of cells into pixels per repaint.
    static QRgb pixelOf(Long colour) {
        const auto packed = static_cast<QRgb>(colour);
        return 0xFF000000U | ((packed & 0xFFU) << 16) | (packed & 0xFF00U) |
               ((packed >> 16) & 0xFFU);
    }

    // Mutable for settle(): writing in what the picture owes changes nothing
    // anyone reads from it, so a const reader may do it.
    mutable QImage picture_;
    UserScale scale_{0, 0, 1, 1};
    Integer scaleMode_ = vbUser;
    Long backColor_ = 0xFFFFFF;
    Long foreColor_ = 0;
    QPointF current_;
    QSize fittedSize_;     // the logical size picture_ was last fitted to
    quint64 drawings_ = 0; // drawing calls that changed the picture or what it owes
    QRect dirtyArea_;      // device pixels drawn since the last flushUpdate
    // Device pixels that may differ from the back colour: those drawn since the
    // picture was last cleared to it, so that Cls fills only those.
    QRect drawnSinceCls_;
    QRgb clearedPixel_ = 0; // the colour the rest of the picture holds
    // The last grid of filled boxes, while the picture still holds it unchanged
    // (no write since, through this box or a device context: each changes the
    // picture's cache key): the same grid drawn again (the map at an unchanged
    // value) writes nothing.
    struct Grid {
        qint64 pictureKey = 0;
        std::vector<Single> columnEdges;
        std::vector<Single> rowEdges;
        std::vector<Long> colours;
        double left = 0;
        double top = 0;
        double width = 0;
        double height = 0;
    };
    bool holdsGrid(std::span<const Single> columnEdges, std::span<const Single> rowEdges,
                   std::span<const Long> colours) const;
    mutable std::optional<Grid> heldGrid_;
    // The last grid, while only a copy from the picture has needed its pixels;
    // anything else that reads or draws on the picture writes it in first.
    mutable std::optional<OwedGrid> owed_;
    void settle() const;
    mutable CopyRecord copies_;    // the last block copy into the picture, and the drawing since
    bool keyboardFocus_ = false;   // reached by Tab: the focus frame shows on screen
    Qt::MouseButtons dragButtons_; // pressed on this box and not yet released
    QPointF dragPoint_;            // where the pointer last was during the drag
    Qt::KeyboardModifiers dragModifiers_; // the shift state of the last drag event
};

} // namespace forms
