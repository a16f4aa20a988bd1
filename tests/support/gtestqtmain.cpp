// GoogleTest inside a QApplication, for tests that drive real widgets. Every seam a test
// replaced is put back after it, pass or fail.
#include "shell/seams.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>

namespace {
class SeamReset : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo &) override { Seams::reset(); }
};
} // namespace

int main(int argc, char **argv)
{
    // Settings a window saves land in a folder of the run, never in the user's.
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new SeamReset);
    return RUN_ALL_TESTS();
}
