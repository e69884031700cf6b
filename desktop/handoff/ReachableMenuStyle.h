// The colour menu's style: the application's, except that the arrow keys rest
// on greyed items too, so that a keyboard or screen-reader user meets
// 貼り付け and 最近の色 where they are and hears that they are unavailable,
// instead of their being skipped unheard.
#pragma once

#include <QProxyStyle>

class ReachableMenuStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};
