#include "AccessibleTexts.h"

#include <array>

QString ChannelName(forms::Integer channel) {
    static constexpr std::array<const char*, 3> names{"赤", "緑", "青"};
    return QString::fromUtf8(names.at(static_cast<std::size_t>(channel)));
}

void SetAccessibleTexts(const WindowRoutines& routines) {
    frmMain& window = routines.window();
    window.setAccessibleDescription(
        QStringLiteral("RGB色を一目で分かるようにした、カラーパレット。"));
    for (forms::Integer index = 0; index < 3; ++index) {
        const QString channel = ChannelName(index);
        forms::OptionButton* option = routines.optColor(index);
        // The caption itself, so that a spoken "R" reaches the button.
        option->setAccessibleName(option->text());
        option->setAccessibleDescription(channel + QStringLiteral("を選択"));
        forms::TextBox* field = routines.txtColor(index);
        field->setAccessibleName(option->text() + QStringLiteral("の値"));
        field->setAccessibleDescription(channel + QStringLiteral("の値（0〜255）"));
    }
    routines.txtLuminence()->setAccessibleName(routines.lblLuminence()->text());
    routines.txtLuminence()->setAccessibleDescription(
        QStringLiteral("現在の色の輝度（0〜255）、読み取り専用"));
    routines.lblLuminence()->setBuddy(routines.txtLuminence());
    routines.lblLuminence()->setAccessibleDescription(QStringLiteral("輝度の欄の見出し"));
    routines.txtHex()->setAccessibleName(routines.lbl16()->text());
    routines.txtHex()->setAccessibleDescription(
        QStringLiteral("現在の色の16進数表記（赤、緑、青の順に2桁ずつ）"));
    routines.lbl16()->setBuddy(routines.txtHex());
    routines.lbl16()->setAccessibleDescription(QStringLiteral("16進数表記の欄の見出し"));
    routines.lblAppTitle()->setAccessibleDescription(QStringLiteral("アプリケーション名と版"));
    routines.lblCopyRight()->setAccessibleDescription(QStringLiteral("著作権表示"));
    routines.chkWebSafe()->setAccessibleDescription(
        QStringLiteral("どのチャンネルも 0、51、102、153、204、255 のいずれかに限る"));
    routines.fraPreference()->setAccessibleDescription(QStringLiteral("表示の設定"));
    routines.cmdAbout()->setAccessibleDescription(QStringLiteral("この版では使えません"));

    // The bar and the strip behind it are two Tab stops, so two sliders of
    // the same value, each named for what it is.
    routines.picOneColor()->setAccessibleName(QStringLiteral("カラーバー"));
    routines.picSlidePointer()->setAccessibleName(QStringLiteral("カラーバーのポインター"));
    routines.picColorMap()->setAccessibleName(QStringLiteral("カラーマップ"));
    routines.picSelectColor()->setAccessibleName(QStringLiteral("プレビュー"));
    // Out of the tree, but named for whatever asks about it directly.
    routines.picColorMapBack()->setAccessibleName(QStringLiteral("カラーマップ（裏）"));
    routines.picColorMapBack()->setAccessibleDescription(
        QStringLiteral("画面に出ない、カラーマップの作業用の絵"));
    // The sliders, the map and the swatch describe themselves with their current values.
}
