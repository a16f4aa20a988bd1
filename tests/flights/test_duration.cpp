// Which texts of the duration box are a number of minutes.
#include "flights/duration.h"

#include <gtest/gtest.h>

namespace {
// One row of the table: the name becomes the test's suffix, the text is what the box holds, and
// minutes is the expected reading, with nullopt where the text must be refused.
struct Case
{
    const char *name;
    const char16_t *text;
    std::optional<qint64> minutes;
};

// gtest finds this overload by argument lookup, because it sits in the same namespace as Case, and
// uses it to show a failing case by its text.
void PrintTo(const Case &duration, std::ostream *out)
{
    *out << QString::fromUtf16(duration.text).toStdString();
}

class DurationTest : public testing::TestWithParam<Case>
{
};

TEST_P(DurationTest, ReadsOnlyDigitsWithinTheFieldsRange)
{
    EXPECT_EQ(Duration::minutes(QString::fromUtf16(GetParam().text)), GetParam().minutes);
}

// The boundary cases sit on either side of 2147483647: that value is accepted, with or without
// leading zeros, and 2147483648 is refused. Signs, blanks, separators, letters and non-ASCII
// digits are all refused. Each name must be unique and usable as a test name.
INSTANTIATE_TEST_SUITE_P(
    Texts, DurationTest,
    testing::Values(Case{"empty", u"", std::nullopt}, Case{"zero", u"0", 0},
                    Case{"zeros", u"000", 0}, Case{"leadingZeros", u"0015", 15},
                    Case{"plain", u"90", 90}, Case{"largest", u"2147483647", 2147483647},
                    Case{"largestWithZeros", u"0002147483647", 2147483647},
                    Case{"beyondRange", u"2147483648", std::nullopt},
                    Case{"farBeyondRange", u"123456789012345678901234567890", std::nullopt},
                    Case{"letters", u"1h30", std::nullopt}, Case{"decimal", u"1,5", std::nullopt},
                    Case{"sign", u"-5", std::nullopt}, Case{"plus", u"+5", std::nullopt},
                    Case{"blanks", u" 15 ", std::nullopt},
                    Case{"otherScriptDigits", u"\u0661\u0665", std::nullopt}),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });
} // namespace
