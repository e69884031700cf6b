// The parent_window argument of a portal call, by which the portal places its
// dialog over ours: "x11:" and the window's XID in hex on X11. On Wayland it
// would be "wayland:" and a handle exported through xdg-foreign, which Qt 6.4
// does not offer, so it stays empty there as on any other platform.
#pragma once

#include <QString>
#include <QWindow>

QString PortalParentWindow(const QString& platformName, WId window);
QString PortalParentWindow(const QWindow& window);
