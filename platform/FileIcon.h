// An icon drawn from image files, one per size, each read when a size is
// asked for and kept by no one: a window icon is handed to the window system
// once, and holding every size decoded would only cost memory.
#pragma once
#include <QIcon>
#include <QSize>
#include <QString>
#include <utility>
#include <vector>

namespace forms {

// The files with the size of their image; a request gets the smallest image at
// least as large, or the largest one, scaled down to fit, as QIcon's own
// engine answers from the same files.
QIcon FileIcon(std::vector<std::pair<QSize, QString>> files);

} // namespace forms
