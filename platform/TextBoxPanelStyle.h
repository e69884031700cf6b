// The application's style for text boxes, with the box's panel drawn once per
// look and copied afterwards: the style's antialiased frame is most of what
// repainting a field for a new text costs.
#pragma once

#include <QProxyStyle>

namespace forms {

class TextBoxPanelStyle : public QProxyStyle {
public:
    // Follows the application's style, whichever it is.
    TextBoxPanelStyle() = default;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};

} // namespace forms
