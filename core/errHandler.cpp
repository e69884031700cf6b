/*
 * Puts the error number, the control name and the support address into one Japanese message and
 * shows it as a critical box on the owner form, leaving Err as it was.
 */
#include "errHandler.h"

#include "core/AppInfo.h"

void ReportUnexpectedError(forms::Form& owner, const forms::ErrObject& Err,
                           const QString& controlName) {
    const QString prompt = QStringLiteral("予想外のエラーが発生しました。エラーメッセージ[") +
                           forms::DecimalText(Err.Number) + QStringLiteral(" on ") + controlName +
                           QStringLiteral("]です。お手数ですがこのエラーメッセージを") +
                           QString::fromUtf8(appinfo::SupportEmail) +
                           QStringLiteral("までバグレポートとしてお送りください。");
    owner.MsgBox(prompt, forms::vbCritical, QStringLiteral("予想外のエラー発生"));
}
