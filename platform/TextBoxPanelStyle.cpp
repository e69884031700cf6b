#include "TextBoxPanelStyle.h"

#include <QPainter>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

namespace forms {

namespace {
// More looks than a box ever shows: beyond it the copies start again.
constexpr std::size_t mostLooks = 8;
} // namespace

TextBoxPanelStyle::Look TextBoxPanelStyle::lookOf(const QStyleOptionFrame& frame, double ratio) {
    return {frame.rect.size(),
            static_cast<unsigned>(frame.state),
            frame.palette.cacheKey(),
            frame.lineWidth,
            frame.midLineWidth,
            static_cast<unsigned>(frame.features),
            ratio};
}

const QPixmap& TextBoxPanelStyle::panelFor(const QStyleOptionFrame& frame, double ratio,
                                           const QWidget* widget) const {
    const Look look = lookOf(frame, ratio);
    const auto found = std::find_if(panels_.begin(), panels_.end(),
                                    [&look](const Panel& panel) { return panel.look == look; });
    if (found != panels_.end()) {
        return found->pixels;
    }
    if (panels_.size() >= mostLooks) {
        panels_.clear();
    }
    QPixmap pixels((QSizeF(frame.rect.size()) * ratio).toSize());
    pixels.setDevicePixelRatio(ratio);
    // A text box fills its rectangle in the window's colour before the panel
    // is drawn over it; the copy holds both.
    pixels.fill(frame.palette.color(QPalette::Window));
    QStyleOptionFrame atOrigin = frame;
    atOrigin.rect.moveTo(0, 0);
    QPainter painter(&pixels);
    QProxyStyle::drawPrimitive(PE_PanelLineEdit, &atOrigin, &painter, widget);
    painter.end();
    panels_.push_back({look, pixels});
    return panels_.back().pixels;
}

void TextBoxPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                      QPainter* painter, const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const double ratio = painter->device()->devicePixelRatioF();
    // Only where a copy gives the same pixels: no transform of our own and
    // whole device pixels per logical one.
    if (element != PE_PanelLineEdit || frame == nullptr || frame->rect.isEmpty() ||
        !painter->worldTransform().isIdentity() || ratio != std::floor(ratio)) {
        if (element == PE_PanelLineEdit && frame != nullptr) {
            painter->fillRect(frame->rect, frame->palette.window());
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    painter->drawPixmap(frame->rect.topLeft(), panelFor(*frame, ratio, widget));
}

} // namespace forms
