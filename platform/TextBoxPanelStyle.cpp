#include "TextBoxPanelStyle.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionFrame>
#include <cmath>

namespace forms {

namespace {

// Everything the panel's pixels depend on.
QString panelKey(const QStyleOptionFrame& frame, double ratio) {
    return QStringLiteral("tintwell-textbox-panel-%1x%2-%3-%4-%5-%6-%7-%8")
        .arg(frame.rect.width())
        .arg(frame.rect.height())
        .arg(static_cast<unsigned>(frame.state))
        .arg(frame.palette.cacheKey())
        .arg(frame.lineWidth)
        .arg(frame.midLineWidth)
        .arg(static_cast<unsigned>(frame.features))
        .arg(ratio);
}

} // namespace

void TextBoxPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                      QPainter* painter, const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const double ratio = painter->device()->devicePixelRatioF();
    // Only where a copy gives the same pixels: no transform of our own and
    // whole device pixels per logical one.
    if (element != PE_PanelLineEdit || frame == nullptr || frame->rect.isEmpty() ||
        !painter->worldTransform().isIdentity() || ratio != std::floor(ratio)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QString key = panelKey(*frame, ratio);
    QPixmap panel;
    if (!QPixmapCache::find(key, &panel)) {
        panel = QPixmap((QSizeF(frame->rect.size()) * ratio).toSize());
        panel.setDevicePixelRatio(ratio);
        // A text box fills its rectangle in the window's colour before the
        // panel is drawn over it; the copy holds both.
        panel.fill(frame->palette.color(QPalette::Window));
        QStyleOptionFrame atOrigin = *frame;
        atOrigin.rect.moveTo(0, 0);
        QPainter panelPainter(&panel);
        QProxyStyle::drawPrimitive(element, &atOrigin, &panelPainter, widget);
        panelPainter.end();
        QPixmapCache::insert(key, panel);
    }
    painter->drawPixmap(frame->rect.topLeft(), panel);
}

} // namespace forms
