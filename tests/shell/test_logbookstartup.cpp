// Where the logbook lies and whether it takes a save, checked on real files with real rights:
// the program runs as an unprivileged user, since root writes wherever it likes.
#include "shell/logbookplace.h"
#include "shell/messagebox.h"
#include "shell/programfolder.h"
#include "shell/singleinstance.h"
#include "tests/support/tempprogramfolder.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <unistd.h>

namespace {
TEST(LogbookPlaceTest, TheProgramFolderKeepsItsLogbookUnlessItHasNoneAndCannotHoldOne)
{
    QTemporaryDir folder;
    // This user folder does not exist on disk; choose returns a path in it all the same.
    const QString user = "/home/pilote/.local/share/Tarvelin";
    const QString beside = folder.filePath("Zivada.mdb");
    // The flag tells whether the program folder can hold a logbook; when it has none yet, true
    // puts the logbook there and false puts it in the user folder.
    EXPECT_EQ(LogbookPlace::choose(folder.path(), true, user), beside);
    EXPECT_EQ(LogbookPlace::choose(folder.path(), false, user), user + "/Zivada.mdb");

    // A logbook that is already there, even one spelt in capitals, is kept under its own spelling
    // although the folder could not hold a new one.
    TempProgramFolder::createLogbook(folder.filePath("ZIVADA.MDB"));
    EXPECT_EQ(LogbookPlace::choose(folder.path(), false, user), folder.filePath("ZIVADA.MDB"));
}

TEST(LogbookPlaceTest, TheUserFolderFollowsXdgDataHome)
{
    const QByteArray kept = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/srv/donnees");
    // With XDG_DATA_HOME set, the folder is Tarvelin under it; when it is unset, the folder falls
    // back to .local/share under the home folder.
    EXPECT_EQ(LogbookPlace::userFolder(), QString("/srv/donnees/Tarvelin"));
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(LogbookPlace::userFolder(), QDir::homePath() + "/.local/share/Tarvelin");
    // An empty saved value is left unset, as the unset above already did.
    if (!kept.isEmpty())
        qputenv("XDG_DATA_HOME", kept);
}

TEST(SingleInstanceTest, OneLogbookOneCopyWhateverThePathSaysAndTheNextCallsItForward)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkdir("carnet");
    // lien is a symbolic link to carnet, so the paths below reach the same folder by different
    // spellings.
    QFile::link(folder.filePath("carnet"), folder.filePath("lien"));
    // Zivada.mdb is not created by this test, yet both spellings of its path reach the same
    // running copy.
    const SingleInstance running(folder.filePath("carnet/Zivada.mdb"));
    ASSERT_FALSE(running.anotherCopyRuns());
    QSignalSpy forward(&running, &SingleInstance::forwardRequested);

    // lien/.. leads to the parent of carnet, so this spelling comes back to the running copy's
    // logbook.
    const SingleInstance second(folder.filePath("lien/../carnet/./Zivada.mdb"));
    EXPECT_TRUE(second.anotherCopyRuns());
    // The second copy asks the first to come forward; the first announces it through
    // forwardRequested, which the test waits up to five seconds for.
    second.callRunningCopyForward();
    EXPECT_TRUE(forward.wait(5000));

    // A logbook in another folder is a different one, so no copy holds it.
    const SingleInstance otherLogbook(folder.filePath("Zivada.mdb"));
    EXPECT_FALSE(otherLogbook.anotherCopyRuns());
}

// Two names of one file reach one copy; a logbook replaced at start is claimed under its new
// identity too, unless another copy holds that.
TEST(SingleInstanceTest, AHardLinkReachesTheRunningCopyAndANewFileIsClaimed)
{
    QTemporaryDir folder;
    const QString logbook = folder.filePath("Zivada.mdb");
    TempProgramFolder::createLogbook(logbook);
    QDir(folder.path()).mkdir("ailleurs");
    // A hard link gives the same file a second name in another folder.
    ASSERT_EQ(::link(QFile::encodeName(logbook).constData(),
                     QFile::encodeName(folder.filePath("ailleurs/Zivada.mdb")).constData()),
              0);
    SingleInstance running(logbook);
    ASSERT_FALSE(running.anotherCopyRuns());
    EXPECT_TRUE(SingleInstance(folder.filePath("ailleurs/Zivada.mdb")).anotherCopyRuns());

    // The old file stays under another name, so the new one is surely another file.
    ASSERT_TRUE(QFile::rename(logbook, folder.filePath("Zivada-access.mdb")));
    TempProgramFolder::createLogbook(logbook);
    // The fresh file at the old path is a different file, and it stays unclaimed until claim is
    // called on it.
    EXPECT_FALSE(SingleInstance(logbook).anotherCopyRuns());
    EXPECT_TRUE(running.claim(logbook));
    EXPECT_TRUE(SingleInstance(logbook).anotherCopyRuns());

    const QString other = folder.filePath("autre.mdb");
    TempProgramFolder::createLogbook(other);
    const SingleInstance otherCopy(other);
    // Another SingleInstance already holds this file, so the running copy cannot claim it.
    EXPECT_FALSE(running.claim(other));
}

// A program folder and a data folder under a folder every user may enter; the program folder
// and its logbook belong to the unprivileged user or not, as each case needs.
class UnprivilegedStartTest : public testing::Test
{
protected:
    UnprivilegedStartTest()
    {
        const passwd *nobody = getpwnam("nobody");
        const group *nogroup = getgrnam("nogroup");
        // If these accounts are missing the ids stay 0, which TheTestCanDropItsPrivileges reports
        // as a failure.
        uid = nobody ? nobody->pw_uid : 0;
        gid = nogroup ? nogroup->gr_gid : 0;
        // Group and others may read and enter the root but not write in it, so the unprivileged
        // user can reach both subfolders.
        QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadOther | QFile::ExeOther |
                                               QFile::ReadGroup | QFile::ExeGroup);
        QDir(root.path()).mkpath("programme");
        QDir(root.path()).mkpath("donnees");
        // The program folder stays owned by the test's user, so the probe cannot write to it
        // unless a test hands it over.
        program = root.filePath("programme");
        // The data folder belongs to the unprivileged user so that it can make its logbook there.
        giveToUser(root.filePath("donnees"));
    }

    void giveToUser(const QString &path) const
    {
        // chown needs privilege; a nonzero result fails the test and prints the path.
        ASSERT_EQ(::chown(path.toLocal8Bit().constData(), uid, gid), 0) << path.toStdString();
    }

    void addSchema() const
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARVELIN_SCHEMA), program + "/schema.sql"));
    }

    // The start-up steps run as the unprivileged user; their printout.
    QString start()
    {
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // XDG_DATA_HOME and HOME both point into the temporary root, so the probe's user folder is
        // donnees/Tarvelin.
        environment.insert("XDG_DATA_HOME", root.filePath("donnees"));
        environment.insert("HOME", root.path());
        environment.remove("XDG_RUNTIME_DIR");
        probe.setProcessEnvironment(environment);
        // setpriv switches to nobody and nogroup and clears supplementary groups before it runs
        // the probe on the program folder.
        probe.start("setpriv", {"--reuid=nobody", "--regid=nogroup", "--clear-groups",
                                QStringLiteral(TARVELIN_PROBE), program});
        probe.waitForFinished(60000);
        // Standard error is kept for failure messages; the returned standard output holds the
        // probe's printout.
        errors = QString::fromUtf8(probe.readAllStandardError());
        return QString::fromUtf8(probe.readAllStandardOutput());
    }

    QString userLogbook() const { return root.filePath("donnees/Tarvelin/Zivada.mdb"); }

    QTemporaryDir root;
    QString program;
    QString errors;
    uid_t uid = 0;
    gid_t gid = 0;
};

TEST_F(UnprivilegedStartTest, TheTestCanDropItsPrivileges)
{
    QProcess id;
    id.start("setpriv", {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "id", "-u"});
    ASSERT_TRUE(id.waitForFinished(10000));
    ASSERT_NE(uid, 0u) << "no user nobody on this machine";
    // id -u, run through setpriv, must print the nobody account's uid, which proves the privilege
    // drop works.
    EXPECT_EQ(id.readAllStandardOutput().trimmed(), QByteArray::number(uid))
        << "the start-up tests cannot run as an unprivileged user";
}

struct RightsCase
{
    const char *name;
    bool folderWritable;
    bool logbookWritable;
    // Empty when the start should succeed; otherwise a piece of the expected message, in which
    // PROGRAM is replaced by the program folder path.
    const char *saying;
};

class WriteCheckTest : public UnprivilegedStartTest, public testing::WithParamInterface<RightsCase>
{
};

TEST_P(WriteCheckTest, SaysWhatStopsASaveAndWhereBeforeAnythingIsTyped)
{
    const RightsCase &c = GetParam();
    const QString logbook = program + "/Zivada.mdb";
    TempProgramFolder::createLogbook(logbook);
    // The logbook always belongs to the user; between cases only the folder's owner and the file's
    // write bit change.
    giveToUser(logbook);
    if (c.folderWritable)
        giveToUser(program);
    QFile::setPermissions(logbook, c.logbookWritable
                                       ? QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther
                                       : QFile::ReadOwner | QFile::ReadOther);

    const QString printed = start();
    // The probe prints each box as "box N: ", where N is the icon's number.
    const QString critical = QString("box %1: ").arg(int(MsgIcon::Critical));
    // Whatever the outcome, the write check leaves neither its table nor a journal behind.
    EXPECT_TRUE(TempProgramFolder::rowsOf(logbook, "SELECT name FROM sqlite_master WHERE "
                                                   "name = 'tarvelin_write_check'")
                    .isEmpty());
    EXPECT_FALSE(QFile::exists(logbook + "-journal"));
    if (!*c.saying) {
        EXPECT_EQ(printed, "logbook " + logbook + "\nready\n") << errors.toStdString();
        return;
    }
    // The message names the logbook, then gives the case's reason, and the program ends with code
    // 1.
    EXPECT_TRUE(printed.startsWith("logbook " + logbook + "\n" + critical +
                                   "Tarvelin ne pourrait enregistrer aucun vol dans le carnet :\n" +
                                   logbook + "\n\n"))
        << printed.toStdString();
    EXPECT_TRUE(printed.contains(QString::fromUtf8(c.saying).replace("PROGRAM", program)))
        << printed.toStdString();
    EXPECT_TRUE(printed.endsWith("end 1\nstopped\n")) << printed.toStdString();
}

// Each case's name becomes the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(
    Rights, WriteCheckTest,
    testing::Values(RightsCase{"AllWritable", true, true, ""},
                    RightsCase{"ReadOnlyLogbook", true, false,
                               "Le fichier du carnet est en lecture seule"},
                    RightsCase{"FolderNotWritable", false, true,
                               "Le dossier « PROGRAM » qui le contient n'est pas modifiable"}),
    [](const testing::TestParamInfo<RightsCase> &info) { return std::string(info.param.name); });

TEST_F(UnprivilegedStartTest, FirstStartOfAnInstalledCopyMakesTheUsersLogbookAndSaysWhereOnce)
{
    // The program folder has a schema but no logbook and is not writable by the user, so the start
    // creates the logbook in the user folder.
    addSchema();
    const QString welcome = QString("box %1: Bienvenue dans Tarvelin.\n\nVotre carnet de vol a "
                                    "été créé ici :\n%2\n\n")
                                .arg(int(MsgIcon::Information))
                                .arg(userLogbook());
    const QString first = start();
    EXPECT_TRUE(first.startsWith("logbook " + userLogbook() + "\n" + welcome))
        << first.toStdString() << errors.toStdString();
    EXPECT_TRUE(first.endsWith("\nready\n")) << first.toStdString();
    EXPECT_TRUE(TempProgramFolder::rowsOf(userLogbook(), "SELECT * FROM Tbl_Vols").isEmpty());
    // The LIMIT 0 query reads no rows, so only the presence of Tbl_Avions is in question.
    EXPECT_EQ(TempProgramFolder::rowsOf(userLogbook(), "SELECT * FROM Tbl_Avions LIMIT 0").size(),
              0);
    // Only the logbook remains in the user folder, with no temporary file beside it.
    EXPECT_EQ(QDir(root.filePath("donnees/Tarvelin")).entryList(QDir::Files),
              QStringList({"Zivada.mdb"}));
    EXPECT_FALSE(QFile::exists(program + "/Zivada.mdb"));

    // The second start finds the logbook and shows no welcome box.
    EXPECT_EQ(start(), "logbook " + userLogbook() + "\nready\n");
}

TEST_F(UnprivilegedStartTest, AnInstalledCopyWithoutItsSchemaSaysSoAndMakesNothing)
{
    // Without schema.sql no logbook can be made, so the start shows a critical box, ends with code
    // 1 and leaves the user folder empty.
    const QString printed = start();
    EXPECT_TRUE(
        printed.contains(QString("box %1: Tarvelin n'a pas pu créer votre carnet de vol :\n%2")
                             .arg(int(MsgIcon::Critical))
                             .arg(userLogbook())))
        << printed.toStdString();
    EXPECT_TRUE(printed.endsWith("end 1\nstopped\n")) << printed.toStdString();
    EXPECT_TRUE(QDir(root.filePath("donnees/Tarvelin")).entryList(QDir::Files).isEmpty());
}
} // namespace
