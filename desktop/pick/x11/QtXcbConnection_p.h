// Qt's own xcb connection, its first screen and the replies it allocates,
// shared by the X server's pixels and its pointer.
#pragma once

#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace xcb_side {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); } // NOLINT: xcb allocates with malloc
};
template <class Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

inline xcb_connection_t* QtConnection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->connection();
}

// One side of the picking, on Qt's connection and its first screen (Qt puts
// its windows there); null off the xcb platform.
template <class Side> std::unique_ptr<Side> OnQtScreen() {
    xcb_connection_t* connection = QtConnection();
    if (connection == nullptr) {
        return nullptr;
    }
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    return screens.rem > 0 ? std::make_unique<Side>(connection, *screens.data) : nullptr;
}

} // namespace xcb_side
