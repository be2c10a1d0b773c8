// A figure wider than its box prints smaller, inside the box, instead of running into the
// figure beside it; one that fits keeps the layout's size.
#include <gtest/gtest.h>

#include "ReportLayouts.h"
#include "ReportTestSupport.h"

using namespace rpt;
using namespace rpt::test;

namespace {

TEST(FigureFit, AFigureWiderThanItsBoxPrintsSmallerInsideItAndOneThatFitsIsUnchanged) {
    // Two 12 mm columns side by side, 1 mm apart, right-aligned: 25-37 and 38-50 mm from the
    // paper's edge.
    auto report = reportFrom(pageLayout(QStringLiteral(R"("detail": {"height": 10, "items": [
    {"type": "dbText", "pipeline": "principal", "field": "A", "mask": "#,0.00", "align": "right",
     "left": 15, "top": 1, "width": 12, "height": 4},
    {"type": "dbText", "pipeline": "principal", "field": "B", "mask": "#,0.00", "align": "right",
     "left": 28, "top": 1, "width": 12, "height": 4}]})")));
    TableSource rows({QStringLiteral("A"), QStringLiteral("B")},
                     {{123456789.12, 987654321.98}, {1.5, 2.25}});
    report->setDataSource(QStringLiteral("principal"), &rows);
    const Printed p = printToPdf(*report);
    const auto wordWith = [&](const char* digits) {
        for (const Word& w : p.words)
            if (w.text.contains(QLatin1String(digits))) return w;
        ADD_FAILURE() << digits << " not printed:\n" << p.all().toStdString();
        return Word{};
    };
    const Word wide = wordWith("456"), next = wordWith("654");
    EXPECT_GE(wide.x, 25 - 0.2) << wide.text.toStdString();
    EXPECT_LE(wide.right, 37 + 0.2) << wide.text.toStdString();
    EXPECT_GE(next.x, 38 - 0.2) << next.text.toStdString();
    EXPECT_GT(next.x, wide.right);
    // The small figures keep the layout's 8 points: "1,50" spans 4 characters of about 1.6 and
    // 0.8 mm at that size.
    const Word small = wordWith("50");
    EXPECT_NEAR(small.right - small.x, (3 * 0.556 + 0.278) * 8 * 25.4 / 72, 0.3);
}

}  // namespace
