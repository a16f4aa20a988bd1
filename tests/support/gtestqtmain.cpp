// GoogleTest inside a QApplication, for tests that drive real widgets. Every seam a test
// replaced is put back after it, pass or fail.
#include "shell/seams.h"

#include <gtest/gtest.h>
#include <QApplication>

namespace {
class SeamReset : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo &) override { Seams::reset(); }
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new SeamReset);
    return RUN_ALL_TESTS();
}
