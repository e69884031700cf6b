#include "Form.h"
#include "PictureBox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace forms {

namespace {

using Coordinate = long long;

// Device coordinates are clamped to this, which keeps the integer
// rasterisers far from overflow; no picture comes near it.
constexpr double deviceLimit = 1 << 28;

struct DevicePixel {
    Coordinate x;
    Coordinate y;
};

bool isNumber(QPointF point) {
    return !std::isnan(point.x()) && !std::isnan(point.y());
}

double bounded(double value) {
    return std::clamp(value, -deviceLimit, deviceLimit);
}

// floor of a bounded value, without a call into the maths library.
Coordinate floorOf(double value) {
    const double inRange = bounded(value);
    const auto truncated = static_cast<Coordinate>(inRange);
    return inRange < static_cast<double>(truncated) ? truncated - 1 : truncated;
}

// The device pixel under a continuous device position.
DevicePixel pixelAt(QPointF device) {
    return {floorOf(device.x()), floorOf(device.y())};
}

Long packedColour(QRgb pixel) {
    return qRed(pixel) + 256 * qGreen(pixel) + 65536 * qBlue(pixel);
}

// The first pixel whose centre lies at or after `edge`, within [0, extent].
// A NaN edge counts as 0, so a box with a NaN corner covers nothing.
int firstCentreFrom(double edge, int extent) {
    const double inside = edge - 0.5;
    if (!(inside > 0)) {
        return 0;
    }
    if (inside >= extent) {
        return extent;
    }
    const int truncated = static_cast<int>(inside);
    return inside > truncated ? truncated + 1 : truncated;
}

// The pixels whose centres lie in [min(a, b), max(a, b)), clipped to
// [0, extent): boxes sharing an edge meet without gap or overlap.
std::pair<int, int> coveredSpan(double a, double b, int extent) {
    return {firstCentreFrom(std::min(a, b), extent), firstCentreFrom(std::max(a, b), extent)};
}

// Straight into the picture's memory. Map cells are a few pixels wide:
// rows of up to eight pixels are two overlapping 16-byte copies of a filled
// pattern, wider rows a plain fill.
void fillBox(QImage& picture, const QRect& box, QRgb pixel) {
    constexpr int patternPixels = 4;
    const qsizetype stride = picture.bytesPerLine();
    uchar* row = picture.bits() + box.top() * stride + box.left() * sizeof(QRgb);
    const int width = box.width();
    if (width < patternPixels || width > 2 * patternPixels) {
        for (int line = 0; line < box.height(); ++line, row += stride) {
            std::fill_n(reinterpret_cast<QRgb*>(row), width, pixel);
        }
        return;
    }
    const std::array<QRgb, patternPixels> pattern{pixel, pixel, pixel, pixel};
    const std::size_t tail = (width - patternPixels) * sizeof(QRgb);
    for (int line = 0; line < box.height(); ++line, row += stride) {
        std::memcpy(row, pattern.data(), sizeof(pattern));
        std::memcpy(row + tail, pattern.data(), sizeof(pattern));
    }
}

using Span = OwedGrid::Span;

// The device pixels of each cell along one axis, spans as FilledBox covers
// them. Only when the cells follow each other edge to edge in device order:
// then no cell overlaps another and the order of drawing does not matter.
std::optional<std::vector<Span>> cellSpans(std::span<const Single> edges, double origin,
                                           double factor, int extent) {
    std::vector<Span> spans;
    spans.reserve(edges.size() - 1);
    std::optional<int> end;
    for (std::size_t index = 1; index < edges.size(); ++index) {
        const Span span = coveredSpan((edges[index - 1] - origin) * factor,
                                      (edges[index] - origin) * factor, extent);
        if (span.first < span.second) {
            if (end && span.first != *end) {
                return std::nullopt;
            }
            end = span.second;
        }
        spans.push_back(span);
    }
    return spans;
}

// The first and the last pixel (exclusive) that the spans cover.
Span coveredRange(const std::vector<Span>& spans) {
    Span range{0, 0};
    bool any = false;
    for (const Span& span : spans) {
        if (span.first < span.second) {
            range = {any ? range.first : span.first, span.second};
            any = true;
        }
    }
    return range;
}

// QRect's own union is a call into Qt; this runs for every pixel of a line
// and every filled box, so it keeps to the four coordinates.
QRect boundingBox(const QRect& a, const QRect& b) {
    if (a.isEmpty()) {
        return b;
    }
    QRect bounds;
    bounds.setCoords(std::min(a.left(), b.left()), std::min(a.top(), b.top()),
                     std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom()));
    return bounds;
}

// Writes pixels or pen squares into a picture, clipped to it, and keeps
// the area it touched as four coordinates: a line plots hundreds of pixels.
class PixelWriter {
public:
    PixelWriter(QImage& picture, QRgb pixel, int penWidth)
        : bits_(picture.bits()), stride_(picture.bytesPerLine()), width_(picture.width()),
          height_(picture.height()), pixel_(pixel), penWidth_(penWidth) {}

    Coordinate width() const { return width_; }
    Coordinate height() const { return height_; }
    int penWidth() const { return penWidth_; }
    QRect touched() const {
        if (right_ < left_) {
            return {};
        }
        QRect area;
        area.setCoords(static_cast<int>(left_), static_cast<int>(top_), static_cast<int>(right_),
                       static_cast<int>(bottom_));
        return area;
    }

    void plot(Coordinate x, Coordinate y) { fill(x, y, x + 1, y + 1); }
    // The pen's square, anchored at its top-left pixel.
    void plotPen(Coordinate x, Coordinate y) { fill(x, y, x + penWidth_, y + penWidth_); }

private:
    // Pixels [left, right) x [top, bottom), clipped to the picture.
    void fill(Coordinate left, Coordinate top, Coordinate right, Coordinate bottom) {
        left = std::max<Coordinate>(left, 0);
        top = std::max<Coordinate>(top, 0);
        right = std::min(right, width_);
        bottom = std::min(bottom, height_);
        if (left >= right || top >= bottom) {
            return;
        }
        for (Coordinate y = top; y < bottom; ++y) {
            auto* const row = reinterpret_cast<QRgb*>(bits_ + y * stride_);
            std::fill(row + left, row + right, pixel_);
        }
        left_ = std::min(left_, left);
        top_ = std::min(top_, top);
        right_ = std::max(right_, right - 1);
        bottom_ = std::max(bottom_, bottom - 1);
    }

    uchar* bits_;
    qsizetype stride_;
    Coordinate width_;
    Coordinate height_;
    QRgb pixel_;
    int penWidth_;
    // Nothing touched while right_ < left_.
    Coordinate left_ = std::numeric_limits<Coordinate>::max();
    Coordinate top_ = std::numeric_limits<Coordinate>::max();
    Coordinate right_ = std::numeric_limits<Coordinate>::min();
    Coordinate bottom_ = std::numeric_limits<Coordinate>::min();
};

// The steps k in [0, steps] whose pen square, at start + direction * k,
// reaches into [0, extent).
std::pair<Coordinate, Coordinate> visibleSteps(Coordinate start, Coordinate direction,
                                               Coordinate steps, Coordinate extent, int penWidth) {
    const Coordinate low = 1 - penWidth;
    const Coordinate high = extent - 1;
    const Coordinate first = direction > 0 ? low - start : start - high;
    const Coordinate last = direction > 0 ? high - start : start - low;
    return {std::max<Coordinate>(first, 0), std::min(last, steps)};
}

Coordinate signOf(Coordinate value) {
    return value < 0 ? -1 : 1;
}

// Bresenham's pixels in closed form: step k along the major axis moves
// k * minor / major along the other, rounded half up. A clipped line thus
// starts at its first visible step instead of walking in from outside.
void rasteriseLine(PixelWriter& writer, DevicePixel from, DevicePixel to) {
    const Coordinate dx = to.x - from.x;
    const Coordinate dy = to.y - from.y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const Coordinate major = xMajor ? std::abs(dx) : std::abs(dy);
    const Coordinate minor = xMajor ? std::abs(dy) : std::abs(dx);
    const Coordinate start = xMajor ? from.x : from.y;
    const Coordinate direction = signOf(xMajor ? dx : dy);
    const Coordinate minorDirection = signOf(xMajor ? dy : dx);
    const Coordinate extent = xMajor ? writer.width() : writer.height();
    const auto [first, last] = visibleSteps(start, direction, major, extent, writer.penWidth());
    for (Coordinate step = first; step <= last; ++step) {
        const Coordinate offset = major == 0 ? 0 : (2 * step * minor + major) / (2 * major);
        const Coordinate along = start + direction * step;
        if (xMajor) {
            writer.plotPen(along, from.y + minorDirection * offset);
        } else {
            writer.plotPen(from.x + minorDirection * offset, along);
        }
    }
}

void plotOctants(PixelWriter& writer, DevicePixel centre, Coordinate x, Coordinate y) {
    writer.plot(centre.x + x, centre.y + y);
    writer.plot(centre.x - x, centre.y + y);
    writer.plot(centre.x + x, centre.y - y);
    writer.plot(centre.x - x, centre.y - y);
    writer.plot(centre.x + y, centre.y + x);
    writer.plot(centre.x - y, centre.y + x);
    writer.plot(centre.x + y, centre.y - x);
    writer.plot(centre.x - y, centre.y - x);
}

// The midpoint circle of one radius, one pixel wide.
void rasteriseCircle(PixelWriter& writer, DevicePixel centre, Coordinate radius) {
    Coordinate x = radius;
    Coordinate y = 0;
    Coordinate decision = 1 - radius;
    while (x >= y) {
        plotOctants(writer, centre, x, y);
        ++y;
        if (decision < 0) {
            decision += 2 * y + 1;
        } else {
            --x;
            decision += 2 * (y - x) + 1;
        }
    }
}

// False when the circle misses the picture or the picture lies wholly
// inside it: huge circles then cost nothing.
bool circleMeetsPicture(const PixelWriter& writer, DevicePixel centre, Coordinate radius) {
    if (centre.x + radius < 0 || centre.y + radius < 0 || centre.x - radius >= writer.width() ||
        centre.y - radius >= writer.height()) {
        return false;
    }
    const double farX = std::max(std::abs(centre.x), std::abs(writer.width() - centre.x));
    const double farY = std::max(std::abs(centre.y), std::abs(writer.height() - centre.y));
    return std::hypot(farX, farY) + 1 >= static_cast<double>(radius);
}

} // namespace

void PictureBox::updateDevice(const QRect& deviceArea) {
    // Every change to the picture ends here: what a block copy may build on.
    copies_.pictureKey = picture_.cacheKey();
    ++drawings_;
    if (deviceArea.isEmpty()) {
        return;
    }
    copies_.drawnSince = boundingBox(copies_.drawnSince, deviceArea);
    const bool first = dirtyArea_.isEmpty();
    dirtyArea_ = boundingBox(dirtyArea_, deviceArea);
    if (first) {
        owe();
    }
    drawnSinceCls_ = boundingBox(drawnSinceCls_, deviceArea);
    heldGrid_.reset();
}

// The first drawing since the last flush asks for a frame at once (Qt posts
// one request a window); its form then flushes the bounds of all of them as
// the frame begins. Outside a form, the event loop flushes them.
void PictureBox::owe() {
    if (auto* form = dynamic_cast<Form*>(window())) {
        form->oweFrameTo(*this);
        update(logicalArea(dirtyArea_));
        return;
    }
    QMetaObject::invokeMethod(
        this, [this] { flushUpdate(); }, Qt::QueuedConnection);
}

QRect PictureBox::logicalArea(const QRect& deviceArea) const {
    const double ratio = picture_.devicePixelRatio();
    return QRectF(QPointF(deviceArea.topLeft()) / ratio, QSizeF(deviceArea.size()) / ratio)
        .toAlignedRect();
}

void PictureBox::flushUpdate() {
    update(logicalArea(dirtyArea_));
    dirtyArea_ = QRect();
}

void PictureBox::FilledBox(Single x1, Single y1, Single x2, Single y2, Long colour) {
    fitPictureBeforeDrawing();
    current_ = {x2, y2};
    // The map repaints thousands of small boxes: one factor per axis, no
    // division per corner, and the picture's memory reached once.
    const QSize extent = picture_.size();
    const double xFactor = extent.width() / scale_.width;
    const double yFactor = extent.height() / scale_.height;
    const auto [left, right] =
        coveredSpan((x1 - scale_.left) * xFactor, (x2 - scale_.left) * xFactor, extent.width());
    const auto [top, bottom] =
        coveredSpan((y1 - scale_.top) * yFactor, (y2 - scale_.top) * yFactor, extent.height());
    if (left >= right || top >= bottom) {
        return;
    }
    const QRect box(left, top, right - left, bottom - top);
    fillBox(picture_, box, pixelOf(colour));
    updateDevice(box);
}

void PictureBox::FilledBoxGrid(std::span<const Single> columnEdges,
                               std::span<const Single> rowEdges, std::span<const Long> colours) {
    if (columnEdges.size() < 2 || rowEdges.size() < 2) {
        return;
    }
    const std::size_t columns = columnEdges.size() - 1;
    const std::size_t rows = rowEdges.size() - 1;
    if (colours.size() != columns * rows) {
        return;
    }
    fitPictureKeepingOwed();
    const QSize extent = picture_.size();
    auto columnSpans =
        cellSpans(columnEdges, scale_.left, extent.width() / scale_.width, extent.width());
    auto rowSpans =
        cellSpans(rowEdges, scale_.top, extent.height() / scale_.height, extent.height());
    if (!columnSpans || !rowSpans) {
        // Cells that overlap on the picture (a flipped or degenerate scale):
        // one box at a time, in the order that decides which cell shows.
        for (std::size_t column = 0; column < columns; ++column) {
            for (std::size_t row = 0; row < rows; ++row) {
                FilledBox(columnEdges[column], rowEdges[row], columnEdges[column + 1],
                          rowEdges[row + 1], colours[column * rows + row]);
            }
        }
        return;
    }
    current_ = {columnEdges.back(), rowEdges.back()};
    if (holdsGrid(columnEdges, rowEdges, colours)) {
        return;
    }
    const auto [left, right] = coveredRange(*columnSpans);
    const auto [top, bottom] = coveredRange(*rowSpans);
    if (left >= right || top >= bottom) {
        return;
    }
    const QRect area(left, top, right - left, bottom - top);
    // What an earlier grid still owes is written first unless this one covers it.
    if (owed_ && !area.contains(owed_->area())) {
        settle();
    }
    // All colours at once, a loop the compiler turns into vector code.
    std::vector<QRgb> pixels(colours.size());
    std::transform(colours.begin(), colours.end(), pixels.begin(), pixelOf);
    owed_.emplace(std::move(*columnSpans), std::move(*rowSpans), std::move(pixels), area);
    // The picture's key changes as for any write, so that a copy from it
    // and the memos built on it know it changed.
    (void)picture_.bits();
    updateDevice(area);
    heldGrid_ = Grid{picture_.cacheKey(),
                     {columnEdges.begin(), columnEdges.end()},
                     {rowEdges.begin(), rowEdges.end()},
                     {colours.begin(), colours.end()},
                     scale_.left,
                     scale_.top,
                     scale_.width,
                     scale_.height};
}

void PictureBox::settle() const {
    if (!owed_) {
        return;
    }
    const qint64 before = picture_.cacheKey();
    owed_->writeInto(picture_);
    owed_.reset();
    // The picture shows what it showed: the memos built on it still hold.
    const qint64 after = picture_.cacheKey();
    if (heldGrid_ && heldGrid_->pictureKey == before) {
        heldGrid_->pictureKey = after;
    }
    if (copies_.pictureKey == before) {
        copies_.pictureKey = after;
    }
}

bool PictureBox::holdsGrid(std::span<const Single> columnEdges, std::span<const Single> rowEdges,
                           std::span<const Long> colours) const {
    return heldGrid_ && heldGrid_->pictureKey == picture_.cacheKey() &&
           heldGrid_->left == scale_.left && heldGrid_->top == scale_.top &&
           heldGrid_->width == scale_.width && heldGrid_->height == scale_.height &&
           std::ranges::equal(heldGrid_->columnEdges, columnEdges) &&
           std::ranges::equal(heldGrid_->rowEdges, rowEdges) &&
           std::ranges::equal(heldGrid_->colours, colours);
}

void PictureBox::Line(Single x1, Single y1, Single x2, Single y2, Long colour) {
    fitPictureBeforeDrawing();
    current_ = {x2, y2};
    const QSizeF extent(picture_.size());
    const QPointF from = scale_.toSurface(QPointF(x1, y1), extent);
    const QPointF to = scale_.toSurface(QPointF(x2, y2), extent);
    if (!isNumber(from) || !isNumber(to)) {
        return;
    }
    PixelWriter writer(picture_, pixelOf(colour), penWidth());
    rasteriseLine(writer, pixelAt(from), pixelAt(to));
    updateDevice(writer.touched());
}

void PictureBox::LineTo(Single x2, Single y2, Long colour) {
    Line(static_cast<Single>(current_.x()), static_cast<Single>(current_.y()), x2, y2, colour);
}

// The pen's width goes inwards as concentric radii, so the circle stays round.
void PictureBox::Circle(Single x, Single y, Single radius, Long colour) {
    fitPictureBeforeDrawing();
    current_ = {x, y};
    const QSizeF extent(picture_.size());
    const QPointF centre = scale_.toSurface(QPointF(x, y), extent);
    const double deviceRadius = radius * std::abs(extent.width() / scale_.width);
    if (!isNumber(centre) || !(deviceRadius >= 0)) {
        return;
    }
    PixelWriter writer(picture_, pixelOf(colour), penWidth());
    const DevicePixel centrePixel = pixelAt(centre);
    const Coordinate outer = floorOf(deviceRadius + 0.5);
    for (Coordinate ring = outer; ring > outer - writer.penWidth() && ring >= 0; --ring) {
        if (circleMeetsPicture(writer, centrePixel, ring)) {
            rasteriseCircle(writer, centrePixel, ring);
        }
    }
    updateDevice(writer.touched());
}

// Only what was drawn since the last clear differs from the back colour
// (unless that colour has changed since): a pointer strip cleared for two
// small marks fills and repaints those, not the whole strip.
void PictureBox::Cls() {
    fitPictureBeforeDrawing();
    const QRgb back = pixelOf(backColor_);
    const QRect cleared =
        back == clearedPixel_ ? drawnSinceCls_ & picture_.rect() : picture_.rect();
    if (!cleared.isEmpty()) {
        fillBox(picture_, cleared, back);
        updateDevice(cleared);
    }
    clearedPixel_ = back;
    drawnSinceCls_ = QRect();
    current_ = {ScaleLeft(), ScaleTop()};
}

Long PictureBox::Point(Single x, Single y) const {
    settle();
    const QPointF device = scale_.toSurface(QPointF(x, y), QSizeF(picture_.size()));
    if (!isNumber(device)) {
        return -1;
    }
    const DevicePixel pixel = pixelAt(device);
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= picture_.width() || pixel.y >= picture_.height()) {
        return -1;
    }
    return packedColour(picture_.pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
}

} // namespace forms
