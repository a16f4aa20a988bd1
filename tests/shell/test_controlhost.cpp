// The logbook's control host with the real library Orvane.so: found through the per-user
// registry or in the program folder, created by its program identifier, used by name; and the
// logbook's "Calculatrice" button with and without it.

#include "data/store/flightstore.h"
#include "logbook/zivada.h"
#include "shell/controlhost.h"
#include "shell/programfolder.h"
#include "tests/support/nowindows.h"
#include "tests/support/tempprogramfolder.h"
#include "tests/support/uirecorder.h"

#include "hosting/controllibrary.h"
#include "hosting/controlregistry.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QLibrary>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The program identifier given to both the registry lookup and createControl; registerServer
// records it with the built library's absolute path.
const QString progId = QStringLiteral("Orvane.QelCbCalc");

// Each test has its own registry (XDG data folder) and its own program folder.
class ControlHostTest : public testing::Test
{
protected:
    // Saves the caller's XDG_DATA_HOME and then points it at a fresh temporary folder, so
    // ControlRegistry reads and writes a registry that no other test sees.
    ControlHostTest()
        : mOldDataHome(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", mDataHome.path().toLocal8Bit());
    }
    ~ControlHostTest() override
    {
        // A null saved value means the variable was unset before, so it is removed rather than set
        // to empty.
        if (mOldDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", mOldDataHome);
    }

    // The library as built, loaded the way a setup program would to call its exports.
    static QLibrary &builtLibrary()
    {
        // A function-local static, so it is constructed once and shared by every test, and exports
        // resolved in one test stay valid in the next.
        static QLibrary library(QStringLiteral(ORVANE_LIBRARY));
        return library;
    }
    template <typename Function> static Function builtExport(const char *name)
    {
        // Gives a null pointer when the export is missing, so callers check the result before
        // calling it.
        return reinterpret_cast<Function>(builtLibrary().resolve(name));
    }

    void copyLibraryToProgramFolder()
    {
        // The copy takes the name Orvane.so, which the failure messages below quote.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORVANE_LIBRARY), folder.path() + "/Orvane.so"));
    }

    QTemporaryDir mDataHome;
    QByteArray mOldDataHome;
    TempProgramFolder folder;
    UiRecorder recorder;
};

TEST_F(ControlHostTest, RegisteredLibraryIsCreatedByProgIdAndUsedByName)
{
    const auto registerServer =
        builtExport<ControlRegisterServerFunction>(ControlLibrary::registerServerName);
    const auto unregisterServer =
        builtExport<ControlUnregisterServerFunction>(ControlLibrary::unregisterServerName);
    const auto canUnloadNow =
        builtExport<ControlCanUnloadNowFunction>(ControlLibrary::canUnloadNowName);
    // All three exports must be present, since a null one would crash on the calls below.
    ASSERT_TRUE(registerServer && unregisterServer && canUnloadNow);

    ASSERT_EQ(registerServer(), ControlOk);
    const auto entry = ControlRegistry::find(progId);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->libraryPath, QFileInfo(QStringLiteral(ORVANE_LIBRARY)).absoluteFilePath());
    EXPECT_EQ(entry->classId, QStringLiteral("{BECE2E55-B609-47A8-B745-3983DD3C819D}"));

    // The program folder holds no library: the registry alone finds it.
    QWidget host;
    QString reason;
    // QPointer turns null if the control is destroyed elsewhere, so the checks and the delete
    // below act only on a live object.
    QPointer<QWidget> control = ControlHost::createControl(progId, &host, &reason);
    ASSERT_TRUE(control) << reason.toStdString();
    EXPECT_EQ(control->parent(), &host);
    EXPECT_STREQ(control->metaObject()->className(), "QelCbCalc");
    // While a created control lives, the library answers ControlFalse; after the delete below it
    // answers ControlOk.
    EXPECT_EQ(canUnloadNow(), ControlFalse);

    EXPECT_TRUE(control->setProperty("OutPutFormat", 2));
    EXPECT_TRUE(control->setProperty("Value", 2.71828));
    // With OutPutFormat 2 the value keeps two decimals: 2.71828 reads back as 2.72, and the text
    // box shows it with a decimal comma as 2,72.
    EXPECT_DOUBLE_EQ(control->property("Value").toDouble(), 2.72);
    EXPECT_EQ(control->findChild<QLineEdit *>("txtCalc")->text(), QStringLiteral("2,72"));
    EXPECT_TRUE(control->setProperty("CalcBackColor", 0x8000000Fu));
    // The colour value is stored and returned unchanged, high bit included.
    EXPECT_EQ(control->property("CalcBackColor").toUInt(), 0x8000000Fu);
    // The About box is modal: close it once it shows.
    QTimer closer;
    // The ShowAboutFrm call does not return until the modal box closes, so this timer checks every
    // 10 ms and closes whichever modal widget is active.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    closer.start(10);
    EXPECT_TRUE(QMetaObject::invokeMethod(control, "ShowAboutFrm"));
    closer.stop();
    EXPECT_TRUE(QMetaObject::invokeMethod(control, "Refresh"));

    delete control;
    EXPECT_EQ(canUnloadNow(), ControlOk);

    EXPECT_EQ(unregisterServer(), ControlOk);
    // Unregistering removes the entry, which leaves the registry as the test found it.
    EXPECT_FALSE(ControlRegistry::find(progId).has_value());
}

TEST_F(ControlHostTest, LibraryInTheProgramFolderNeedsNoRegistration)
{
    copyLibraryToProgramFolder();
    QWidget host;
    QString reason;
    QWidget *control = ControlHost::createControl(progId, &host, &reason);
    ASSERT_TRUE(control) << reason.toStdString();
    EXPECT_EQ(control->property("Value").toDouble(), 0.0);
    // Loading from the program folder writes no registry file.
    EXPECT_FALSE(QFile::exists(ControlRegistry::filePath()));
}

TEST_F(ControlHostTest, StaleRegistryEntryFallsBackToTheProgramFolder)
{
    // The entry points at a folder that was never made, so only the program folder can supply the
    // library.
    ASSERT_TRUE(ControlRegistry::add(
        {progId, "{BECE2E55-B609-47A8-B745-3983DD3C819D}", mDataHome.path() + "/gone/Orvane.so"}));
    copyLibraryToProgramFolder();
    QWidget host;
    QString reason;
    EXPECT_TRUE(ControlHost::createControl(progId, &host, &reason)) << reason.toStdString();
}

TEST_F(ControlHostTest, MissingOrBrokenLibraryGivesTheReason)
{
    QWidget host;
    QString reason;
    // Neither the registry nor the program folder has the library, so the reason names the file
    // and says it cannot be found.
    EXPECT_EQ(ControlHost::createControl(progId, &host, &reason), nullptr);
    EXPECT_TRUE(reason.contains("Orvane.so")) << reason.toStdString();
    EXPECT_TRUE(reason.contains("introuvable")) << reason.toStdString();

    QFile fake(folder.path() + "/Orvane.so");
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a library");
    fake.close();
    // A file that exists but is not a library gives a different reason: it cannot be loaded.
    EXPECT_EQ(ControlHost::createControl(progId, &host, &reason), nullptr);
    EXPECT_TRUE(reason.contains("ne peut pas être chargée")) << reason.toStdString();

    // Even for an unknown class the reason is the load failure, so the library is loaded before
    // the class is looked up.
    EXPECT_EQ(ControlHost::createControl("Orvane.Inconnu", &host, &reason), nullptr);
    EXPECT_TRUE(reason.contains("ne peut pas être chargée")) << reason.toStdString();
}

TEST_F(ControlHostTest, UnknownClassOfARealLibraryIsRefused)
{
    copyLibraryToProgramFolder();
    QWidget host;
    QString reason;
    // With a loadable library, an unknown class gets this exact sentence, which names both the
    // file and the identifier.
    EXPECT_EQ(ControlHost::createControl("Orvane.Inconnu", &host, &reason), nullptr);
    EXPECT_EQ(reason,
              QStringLiteral(
                  "La bibliothèque « Orvane.so » ne fournit pas le contrôle « Orvane.Inconnu »."));
}

TEST_F(ControlHostTest, CalculatriceShowsZeroFocusedThenHides)
{
    copyLibraryToProgramFolder();
    FlightStore store(folder.databasePath());
    NoWindows windows;
    Zivada logbook(store, windows);
    logbook.show();
    logbook.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&logbook));
    // The control exists before the button is pressed, and it starts hidden.
    QWidget *control = logbook.calculatorControl();
    ASSERT_TRUE(control);
    EXPECT_FALSE(logbook.calculatorControlVisible());

    // A nonzero value set beforehand shows that opening the calculator starts over at zero,
    // displayed as "0,".
    control->setProperty("Value", 12);
    // Toolbar button 8 toggles the calculator: the first click shows it with focus inside, and the
    // second click hides it.
    logbook.toolbarClicked(8);
    EXPECT_TRUE(logbook.calculatorControlVisible());
    EXPECT_EQ(control->findChild<QLineEdit *>("txtCalc")->text(), QStringLiteral("0,"));
    EXPECT_TRUE(control->isAncestorOf(QApplication::focusWidget()));

    logbook.toolbarClicked(8);
    EXPECT_FALSE(logbook.calculatorControlVisible());
    // Neither click produces a message box or any other recorded event.
    EXPECT_TRUE(recorder.events().isEmpty());
}

TEST_F(ControlHostTest, CalculatriceWithoutTheLibrarySaysWhy)
{
    FlightStore store(folder.databasePath());
    NoWindows windows;
    Zivada logbook(store, windows);
    // With no library in the program folder or the registry, no control is made.
    EXPECT_EQ(logbook.calculatorControl(), nullptr);
    logbook.toolbarClicked(8);
    // The click shows exactly one box, which opens with the unavailability sentence and names the
    // missing file.
    ASSERT_EQ(recorder.boxes().size(), 1);
    const QString prompt = recorder.events().first();
    EXPECT_TRUE(prompt.startsWith("box:La calculatrice n'est pas disponible."))
        << prompt.toStdString();
    EXPECT_TRUE(prompt.contains("Orvane.so")) << prompt.toStdString();
}

} // namespace
