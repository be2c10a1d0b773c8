// The module's short date format: dates to text and back follow the one setting.

#include <gtest/gtest.h>

#include "platform/ui/DateFormat.h"

namespace {

// Each pattern must format 5 January 2024 and parse its own output back; the previous format is
// saved and restored because the setting is shared with the other tests.
TEST(DateFormatTest, DatesGoToTextAndBackInTheShortDateFormat) {
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {{"dd/mm/yyyy", "05/01/2024"}, {"yyyy-mm-dd", "2024-01-05"}, {"d.m.yy", "5.1.24"}};
    const QString before = pui::shortDateFormat();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        pui::setShortDateFormat(c.pattern);
        EXPECT_EQ(pui::dateToText(QDate(2024, 1, 5)), c.text);
        EXPECT_EQ(pui::textToDate(c.text).month(), 1);
        EXPECT_EQ(pui::textToDate(c.text).day(), 5);
    }
    pui::setShortDateFormat(before);
    // An invalid date gives empty text, and a day that February does not have parses to an invalid
    // date instead of rolling over into March.
    EXPECT_TRUE(pui::dateToText(QDate()).isEmpty());
    EXPECT_FALSE(pui::textToDate("31/02/2024").isValid());
}

}  // namespace
