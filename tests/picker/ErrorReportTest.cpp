// The unexpected-error report, answered through the message-box seam.
#include "core/AppInfo.h"
#include "core/errHandler.h"
#include "tests/QStringPrinter.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Runs ReportUnexpectedError on a bare form whose message-box handler records each request and
// answers OK, so nothing waits for a user. The tests then examine the recorded requests.
std::vector<forms::MsgBoxRequest> Report(forms::Long number) {
    forms::Form owner;
    std::vector<forms::MsgBoxRequest> shown;
    owner.setMsgBoxHandler([&shown](const forms::MsgBoxRequest& request) {
        shown.push_back(request);
        return forms::vbOK;
    });
    ReportUnexpectedError(owner, forms::ErrObject{number}, QStringLiteral("txtColor"));
    return shown;
}

} // namespace

TEST(ErrorReportTest, NamesTheErrorAndTheControlAndAsksForAReport) {
    const auto shown = Report(6);
    // This has to be an ASSERT: with an empty vector, reading shown[0] below would be undefined.
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].prompt,
              QStringLiteral("予想外のエラーが発生しました。エラーメッセージ[6 on txtColor]です。"
                             "お手数ですがこのエラーメッセージを") +
                  QString::fromUtf8(appinfo::SupportEmail) +
                  QStringLiteral("までバグレポートとしてお送りください。"));
    EXPECT_EQ(shown[0].style, forms::vbCritical);
    EXPECT_EQ(shown[0].title, QStringLiteral("予想外のエラー発生"));
}

TEST(ErrorReportTest, ShowsNegativeNumbersInFull) {
    // The smallest 32-bit value is written as a difference because 2147483648 does not fit an int
    // before the minus sign is applied.
    const auto shown = Report(-2147483647 - 1);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_TRUE(shown[0].prompt.contains(QStringLiteral("[-2147483648 on txtColor]")));
}
