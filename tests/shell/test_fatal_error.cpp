// An engine error that reaches the event loop: its text in one box, then the end, code 1.
#include "data/sqlite/engineerror.h"
#include "shell/programend.h"
#include "shell/tarvelinapplication.h"
#include "tests/support/uirecorder.h"

#include <gtest/gtest.h>
#include <QTimer>

namespace {
TEST(FatalErrorTest, EngineErrorInAHandlerIsShownWithItsTextAndEndsWithCodeOne)
{
    UiRecorder recorder;
    QList<int> endCodes;
    // The hook collects end codes instead of ending the test process.
    ProgramEnd::setHook([&](int code) { endCodes << code; });

    // Thrown inside a timer handler, so the error reaches the event loop rather than the test
    // body.
    QTimer::singleShot(0, [] { throw EngineError(QStringLiteral("no such table: Tbl_Vols")); });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    EXPECT_EQ(recorder.events(), QStringList({"box:no such table: Tbl_Vols"}));
    ASSERT_EQ(recorder.boxes().size(), 1);
    EXPECT_EQ(recorder.boxes()[0].title, QString("Tarvelin"));
    EXPECT_EQ(endCodes, QList<int>({1}));
    // Cleared because the hook captures endCodes by reference, and endCodes goes out of scope when
    // the test ends.
    ProgramEnd::setHook({});
}
} // namespace

int main(int argc, char **argv)
{
    // Uses the program's own application object so the test sees how the program handles errors
    // that reach the event loop.
    TarvelinApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
