// The application's style for text boxes, with the box's panel drawn once per
// look and copied afterwards: the style's antialiased frame is most of what
// repainting a field for a new text costs. The panel covers the box's whole
// rectangle, its corners in the window's colour: a box paints every pixel.
#pragma once

#include <QPixmap>
#include <QProxyStyle>
#include <vector>

class QStyleOptionFrame;

namespace forms {

class TextBoxPanelStyle : public QProxyStyle {
public:
    // Follows the application's style, whichever it is; owned by `owner`.
    explicit TextBoxPanelStyle(QObject* owner) { setParent(owner); }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

private:
    // Everything a panel's pixels depend on.
    struct Look {
        QSize size;
        unsigned state = 0;
        qint64 palette = 0;
        int lineWidth = 0;
        int midLineWidth = 0;
        unsigned features = 0;
        double ratio = 1;
        bool operator==(const Look&) const = default;
    };
    struct Panel {
        Look look;
        QPixmap pixels;
    };
    static Look lookOf(const QStyleOptionFrame& frame, double ratio);
    const QPixmap& panelFor(const QStyleOptionFrame& frame, double ratio,
                            const QWidget* widget) const;

    // A box shows a handful of looks (focus, disabled, ...): kept per box.
    mutable std::vector<Panel> panels_;
};

} // namespace forms
