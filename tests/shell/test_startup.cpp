// The real program: one copy at a time, and a copy killed outright never blocks the next.
#include "tests/support/tempprogramfolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
// A program folder with the real program and an empty logbook, as the build lays it out.
class StartupTest : public testing::Test
{
protected:
    StartupTest()
    {
        program = folder.path() + "/tarvelin";
        QFile::copy(QStringLiteral(TARVELIN_PROGRAM), program);
        TempProgramFolder::createLogbook(folder.path() + "/Zivada.mdb");
    }

    std::unique_ptr<QProcess> start(const QString &which = QString())
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process->setProcessEnvironment(environment);
        process->start(which.isEmpty() ? program : which, {});
        process->waitForStarted();
        return process;
    }

    // A second copy, started once the first runs and `meanwhile` has run, ends at once,
    // silently, and the first runs on.
    void secondCopyEnds(const QString &other, const std::function<void()> &meanwhile = {})
    {
        auto first = start();
        ASSERT_TRUE(keepsRunning(*first));
        if (meanwhile)
            meanwhile();
        auto copy = start(other);
        ASSERT_TRUE(copy->waitForFinished(10000));
        EXPECT_EQ(copy->exitCode(), 0);
        EXPECT_EQ(first->state(), QProcess::Running);
        first->kill();
        first->waitForFinished();
    }

    // Whether the program is still running after it had time to start up.
    static bool keepsRunning(QProcess &process) { return !process.waitForFinished(1500); }

    QTemporaryDir folder;
    QTemporaryDir second;
    QString program;
};

TEST_F(StartupTest, SecondCopyEndsAtOnceSilently)
{
    auto first = start();
    ASSERT_TRUE(keepsRunning(*first));
    auto second = start();
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(second->readAllStandardOutput().isEmpty());
    EXPECT_EQ(first->state(), QProcess::Running);
    first->kill();
    first->waitForFinished();
}

// The same logbook reached by another name: two copies would overwrite each other's flights.
TEST_F(StartupTest, SecondCopyOnAHardLinkToTheLogbookEnds)
{
    QDir(second.path()).mkdir("programme");
    const QString other = second.filePath("programme/tarvelin");
    ASSERT_TRUE(QFile::copy(program, other));
    secondCopyEnds(other, [&] {
        ASSERT_EQ(::link(QFile::encodeName(folder.path() + "/Zivada.mdb").constData(),
                         QFile::encodeName(second.filePath("programme/Zivada.mdb")).constData()),
                  0);
    });
}

// A bind mount shows the program folder under another path, its logbook with the same device
// and inode. The test needs a mount namespace of its own, which only a privileged run can make.
TEST_F(StartupTest, SecondCopyThroughABindMountOfTheProgramFolderEnds)
{
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no mount namespace for this run";
    const QString mounted = second.filePath("programme");
    QDir().mkpath(mounted);
    ASSERT_EQ(::mount(QFile::encodeName(folder.path()).constData(),
                      QFile::encodeName(mounted).constData(), nullptr, MS_BIND, nullptr),
              0);
    // Unmounted whatever happens: removing the temporary folder must not reach through it.
    const struct Unmount
    {
        QByteArray path;
        ~Unmount() { ::umount2(path.constData(), MNT_DETACH); }
    } unmount{QFile::encodeName(mounted)};
    secondCopyEnds(mounted + "/tarvelin");
}

TEST_F(StartupTest, CopyKilledOutrightDoesNotBlockTheNextStart)
{
    auto first = start();
    ASSERT_TRUE(keepsRunning(*first));
    first->kill(); // SIGKILL: no chance to clean up
    first->waitForFinished();
    auto next = start();
    EXPECT_TRUE(keepsRunning(*next));
    next->kill();
    next->waitForFinished();
}
} // namespace
