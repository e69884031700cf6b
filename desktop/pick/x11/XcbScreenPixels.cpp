/*
 * Reads a square of the root window with one GetImage request and turns the server's raw bytes
 * into 32-bit colours. The constructor takes the pixel layout from the connection's setup and the
 * root visual (byte order, bits per pixel, channel masks), and block() and decode() rely on it
 * unchanged afterwards. Pixels that were read come out opaque, while those outside the root window
 * or off the known monitors are transparent, so alpha tells the two apart.
 */
#include "QtXcbConnection_p.h"
#include "XcbScreenPixels_p.h"
#include "desktop/pick/DeviceScreens.h"

#include <QRegion>
#include <algorithm>
#include <bit>

using xcb_side::OnQtScreen;
using xcb_side::ReplyPtr;

namespace {

// The iterators walk the memory that follows the screen struct, so it has to be the one inside the
// connection's setup, not a copy. The result points into that same data and is not to be freed.
const xcb_visualtype_t* VisualOf(const xcb_screen_t& screen, xcb_visualid_t id) {
    for (xcb_depth_iterator_t depth = xcb_screen_allowed_depths_iterator(&screen); depth.rem > 0;
         xcb_depth_next(&depth)) {
        for (xcb_visualtype_iterator_t visual = xcb_depth_visuals_iterator(depth.data);
             visual.rem > 0; xcb_visualtype_next(&visual)) {
            if (visual.data->visual_id == id) {
                return visual.data;
            }
        }
    }
    return nullptr;
}

// A channel of a pixel value under its visual's mask, brought to the nearest
// of 0..255: a 10-bit level drawn from an 8-bit one reads back as that one,
// and a 5- or 6-bit level lies in the middle of the 8-bit ones it stands for.
int Channel(std::uint32_t value, std::uint32_t mask) {
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const std::uint64_t top = mask >> shift;
    const std::uint64_t level = (value & mask) >> shift;
    // Adding top before dividing by twice top rounds to the nearest: mask 0xF800 gives shift 11
    // and top 31, so level 16 becomes (16 * 510 + 31) / 62 = 132.
    return static_cast<int>((level * 255U * 2U + top) / (2U * top));
}

// Pixels of the root window that no monitor shows are off the screen too.
void ClearOffMonitors(QImage& image, QPoint topLeft) {
    const QRegion monitors = DeviceScreenArea();
    // With no monitor known nothing is cleared, and a block wholly on the monitors skips the test
    // of each pixel.
    if (monitors.isEmpty() || (QRegion(QRect(topLeft, image.size())) - monitors).isEmpty()) {
        return;
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!monitors.contains(topLeft + QPoint(x, y))) {
                image.setPixel(x, y, 0);
            }
        }
    }
}

} // namespace

std::unique_ptr<XcbScreenPixels> XcbScreenPixels::Connect() {
    return OnQtScreen<XcbScreenPixels>();
}

XcbScreenPixels::XcbScreenPixels(xcb_connection_t* connection, const xcb_screen_t& screen)
    : connection_(connection), root_(screen.root),
      bounds_(0, 0, screen.width_in_pixels, screen.height_in_pixels), depth_(screen.root_depth) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    bigEndian_ = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    // Depth and storage size can differ, as depth 24 is commonly stored in 32 bits. A depth with
    // no listed format keeps the default of 32.
    for (xcb_format_iterator_t format = xcb_setup_pixmap_formats_iterator(setup); format.rem > 0;
         xcb_format_next(&format)) {
        if (format.data->depth == depth_) {
            bitsPerPixel_ = format.data->bits_per_pixel;
        }
    }
    if (const xcb_visualtype_t* visual = VisualOf(screen, screen.root_visual)) {
        masks_[0] = visual->red_mask;
        masks_[1] = visual->green_mask;
        masks_[2] = visual->blue_mask;
    }
}

QRgb XcbScreenPixels::decode(std::uint32_t value) const {
    return qRgb(Channel(value, masks_[0]), Channel(value, masks_[1]), Channel(value, masks_[2]));
}

int XcbScreenPixels::channelError() const {
    int bits = 8;
    for (const std::uint32_t mask : masks_) {
        // The narrowest channel decides: masks of 5, 6 and 5 bits end at 5, which gives (1 << 3) -
        // 1 = 7.
        bits = std::min(bits, std::popcount(mask));
    }
    // A level of n bits stands for 2^(8 - n) neighbouring 8-bit ones.
    return bits >= 8 ? 0 : (1 << (8 - std::max(bits, 1))) - 1;
}

QImage XcbScreenPixels::block(QPoint device, int side) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // For side 5 at device (0, 0) the square starts at (-2, -2), so the clipped area is 3 by 3 and
    // its first pixel lands at (2, 2) of the image.
    const QRect wanted(device - QPoint(side / 2, side / 2), QSize(side, side));
    // GetImage refuses a rectangle reaching beyond the root window.
    const QRect area = wanted & bounds_;
    if (area.isEmpty() || (bitsPerPixel_ != 32 && bitsPerPixel_ != 24 && bitsPerPixel_ != 16)) {
        return image;
    }
    const xcb_get_image_cookie_t cookie = xcb_get_image(
        connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<std::int16_t>(area.x()),
        static_cast<std::int16_t>(area.y()), static_cast<std::uint16_t>(area.width()),
        static_cast<std::uint16_t>(area.height()), ~0U);
    const ReplyPtr<xcb_get_image_reply_t> reply(xcb_get_image_reply(connection_, cookie, nullptr));
    // A failed request gives the same wholly transparent block as a position outside the root
    // window.
    if (!reply) {
        return image;
    }
    const std::uint8_t* data = xcb_get_image_data(reply.get());
    const int length = xcb_get_image_data_length(reply.get());
    const int bytes = bitsPerPixel_ / 8;
    // Rows are padded to the server's scanline unit.
    const int rowBytes = length / area.height();
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const std::uint8_t* pixel = data + static_cast<std::ptrdiff_t>(y) * rowBytes +
                                        static_cast<std::ptrdiff_t>(x) * bytes;
            std::uint32_t value = 0;
            for (int byte = 0; byte < bytes; ++byte) {
                // The most significant byte goes first in either order: the little-endian bytes 00
                // F8 are read last to first and give 0xF800.
                const int index = bigEndian_ ? byte : bytes - 1 - byte;
                value = (value << 8) | pixel[index];
            }
            const QPoint at = area.topLeft() + QPoint(x, y) - wanted.topLeft();
            image.setPixel(at, decode(value));
        }
    }
    ClearOffMonitors(image, wanted.topLeft());
    return image;
}
