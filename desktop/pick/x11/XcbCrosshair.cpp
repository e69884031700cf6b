/*
 * Turns a crosshair image into a two-colour X cursor and keeps it until another scale is wanted.
 * forRatio chooses the image, Bitmap sends it to the server twice, as the black pixels and as the
 * visible ones, and the cursor is built from that pair. One cursor is held at a time, and release
 * frees it.
 */
#include "XcbCrosshair_p.h"
#include "platform/ScaledImage.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The images scripts/make-resources.py draws: black, white and clear, the
// hot spot in the middle.
constexpr std::array<forms::ScaledImage, 5> Images{{
    {1, ":/tintwell/crosshair.png"},
    {1.25, ":/tintwell/crosshair@1.25x.png"},
    {1.5, ":/tintwell/crosshair@1.5x.png"},
    {2, ":/tintwell/crosshair@2x.png"},
    {3, ":/tintwell/crosshair@3x.png"},
}};

// A depth-1 pixmap of the pixels `set` picks, in the server's bitmap format.
xcb_pixmap_t Bitmap(xcb_connection_t* connection, xcb_window_t root, const QImage& image,
                    bool (*set)(QRgb)) {
    // The server dictates row padding, bit order and unit size, so all are read from its setup.
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int pad = setup->bitmap_format_scanline_pad;
    const int unitBytes = setup->bitmap_format_scanline_unit / 8;
    const bool lsbBits = setup->bitmap_format_bit_order == XCB_IMAGE_ORDER_LSB_FIRST;
    const bool swapUnits =
        unitBytes > 1 && setup->image_byte_order != setup->bitmap_format_bit_order;
    // Rows are padded up to whole pads: 33 pixels with a pad of 32 take 64 bits, 8 bytes.
    const int rowBytes = (image.width() + pad - 1) / pad * pad / 8;
    std::vector<std::uint8_t> data(static_cast<std::size_t>(rowBytes * image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (set(image.pixel(x, y))) {
                // Pixel 10 is in byte 1 of its row, at bit 2 when the lowest bit is leftmost, else
                // at bit 5.
                const int bit = lsbBits ? x % 8 : 7 - x % 8;
                const int byte = y * rowBytes + x / 8;
                data[static_cast<std::size_t>(byte)] |= static_cast<std::uint8_t>(1U << bit);
            }
        }
    }
    // The bytes so far run left to right, which is right only where byte and bit order agree;
    // otherwise each unit is reversed.
    if (swapUnits) {
        for (std::size_t unit = 0; unit + static_cast<std::size_t>(unitBytes) <= data.size();
             unit += static_cast<std::size_t>(unitBytes)) {
            std::reverse(data.begin() + static_cast<std::ptrdiff_t>(unit),
                         data.begin() + static_cast<std::ptrdiff_t>(unit) + unitBytes);
        }
    }
    const auto width = static_cast<std::uint16_t>(image.width());
    const auto height = static_cast<std::uint16_t>(image.height());
    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, 1, pixmap, root, width, height);
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    // Made on the pixmap, not the root, because a graphics context must match its drawable's
    // depth, here 1.
    xcb_create_gc(connection, gc, pixmap, 0, nullptr);
    xcb_put_image(connection, XCB_IMAGE_FORMAT_XY_PIXMAP, pixmap, gc, width, height, 0, 0, 0, 1,
                  static_cast<std::uint32_t>(data.size()), data.data());
    xcb_free_gc(connection, gc);
    // The caller owns the pixmap and must free it.
    return pixmap;
}

bool Opaque(QRgb pixel) {
    return qAlpha(pixel) >= 128;
}

// Needs Opaque too, as clear pixels may also have a dark gray value.
bool Black(QRgb pixel) {
    return Opaque(pixel) && qGray(pixel) < 128;
}

} // namespace

XcbCrosshair::XcbCrosshair(xcb_connection_t* connection, xcb_window_t root)
    : connection_(connection), root_(root) {}

XcbCrosshair::~XcbCrosshair() {
    release();
}

void XcbCrosshair::release() {
    if (cursor_ != XCB_NONE) {
        xcb_free_cursor(connection_, cursor_);
        cursor_ = XCB_NONE;
    }
}

xcb_cursor_t XcbCrosshair::forRatio(double ratio) {
    const forms::ScaledImage& chosen = forms::NearestScaledImage(Images, ratio);
    if (cursor_ != XCB_NONE && chosen.scale == scale_) {
        return cursor_;
    }
    release();
    const QImage image =
        QImage(QString::fromLatin1(chosen.file)).convertToFormat(QImage::Format_ARGB32);
    // The previous cursor is already released, so a failed load leaves none held and the next call
    // tries again.
    if (image.isNull()) {
        return XCB_NONE;
    }
    const xcb_pixmap_t source = Bitmap(connection_, root_, image, Black);
    const xcb_pixmap_t mask = Bitmap(connection_, root_, image, Opaque);
    cursor_ = xcb_generate_id(connection_);
    // Serves as both x and y, so the images must be square.
    const auto hot = static_cast<std::uint16_t>(image.width() / 2);
    // Foreground black where the source is set, background white elsewhere under the mask.
    xcb_create_cursor(connection_, cursor_, source, mask, 0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF, hot,
                      hot);
    // The server lets the pixmaps go once the cursor exists.
    xcb_free_pixmap(connection_, source);
    xcb_free_pixmap(connection_, mask);
    scale_ = chosen.scale;
    return cursor_;
}
