// The logbook's "?" menu and its pictures, through the real window, offscreen, on a temporary
// logbook.
#include "data/store/flightstore.h"
#include "logbook/zivada.h"
#include "tests/support/nowindows.h"
#include "tests/support/tempprogramfolder.h"
#include "tests/support/uirecorder.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QToolBar>
#include <sqlite3.h>

namespace {
// The real logbook window on a temporary logbook, with NoWindows given in place of the program's
// other windows and a recorder taking the message boxes.
class LogbookHelpTest : public testing::Test
{
protected:
    LogbookHelpTest()
        : logbook(store, windows)
    {
        // Shown, so that windows it opens are visible top-level widgets.
        logbook.show();
    }

    QAction *action(const char *name) { return logbook.findChild<QAction *>(name); }

    // Looks among every top-level widget for a visible one with this object name, and fails the
    // test if there are two, so opening a window twice must reuse it.
    QWidget *shownWindow(const char *name)
    {
        QWidget *found = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String(name) && window->isVisible()) {
                EXPECT_EQ(found, nullptr) << "two windows named " << name;
                found = window;
            }
        return found;
    }

    // Renders the icon at the given size as ARGB32, so pictures can be compared pixel by pixel and
    // their alpha read.
    static QImage picture(const QIcon &icon, int size)
    {
        return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // True only when every pixel is fully transparent; an image with no pixels also counts as
    // blank.
    static bool blank(const QImage &image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 0)
                    return false;
        return true;
    }

    TempProgramFolder folder;
    UiRecorder recorder;
    FlightStore store{folder.databasePath()};
    NoWindows windows;
    Zivada logbook;
};

// Only the desktop's standard keys, and none that the date box or the calculator control
// takes for itself.
TEST_F(LogbookHelpTest, TheQuestionMarkMenuComesLastAndOnlyStandardKeysAreGiven)
{
    QStringList titles;
    for (QAction *menu : logbook.menuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles, QStringList({"&Fichier", "&Edition", "&Outils", "?"}));

    const auto *help = logbook.findChild<QMenu *>("MNU_Aide");
    ASSERT_NE(help, nullptr);
    QStringList items;
    for (QAction *item : help->actions())
        items << item->text();
    EXPECT_EQ(items, QStringList({"Aide", "À propos de Tarvelin"}));

    // Only these six items may have a key, each the desktop's standard one. For any other item,
    // value() returns an empty sequence, so its shortcut must be empty.
    const QHash<QString, QKeySequence> standard{
        {"&Nouveau", QKeySequence::New},    {"&Quitter", QKeySequence::Quit},
        {"Imprimer…", QKeySequence::Print}, {"Aide", QKeySequence::HelpContents},
        {"&Copier", QKeySequence::Copy},    {"&Rechercher…", QKeySequence::Find}};
    const QList<QKeySequence> controlKeys{Qt::Key_F4, Qt::Key_F9, Qt::ALT | Qt::Key_Down,
                                          Qt::CTRL | Qt::Key_Down, Qt::Key_Delete};
    // findChildren reaches every menu under the bar, submenus included.
    for (const QMenu *menu : logbook.menuBar()->findChildren<QMenu *>())
        for (const QAction *item : menu->actions()) {
            SCOPED_TRACE(item->text().toStdString());
            EXPECT_EQ(item->shortcut(), standard.value(item->text()));
            EXPECT_FALSE(controlKeys.contains(item->shortcut()));
        }
}

TEST_F(LogbookHelpTest, TheGuideOpensOnceAndWalksFromAircraftToBackups)
{
    action("MNU_Aide_Guide")->trigger();
    // A second trigger must not open a second guide; shownWindow checks this.
    action("MNU_Aide_Guide")->trigger();

    QWidget *guide = shownWindow("Aide");
    ASSERT_NE(guide, nullptr);
    const QString text = guide->findChild<QTextBrowser *>("txtGuide")->toPlainText();
    // Each heading must be found after the previous one. A missing heading gives -1 and fails, and
    // the first must be found at 0 or later.
    qsizetype previous = -1;
    for (const char *subject :
         {"D’abord les avions", "Puis les vols", "Choisir un vol", "Les totaux et le graphique",
          "À côté du carnet papier", "Les sauvegardes", "Au clavier"}) {
        const qsizetype at = text.indexOf(QString::fromUtf8(subject));
        EXPECT_GT(at, previous) << subject;
        previous = at;
    }
    EXPECT_TRUE(text.contains("Restaurer une sauvegarde…"));
}

TEST_F(LogbookHelpTest, AboutShowsTheVersionLicenceTheRealLogbookItsBackupsAndTheLibraries)
{
    action("MNU_Aide_APropos")->trigger();

    QWidget *about = shownWindow("APropos");
    ASSERT_NE(about, nullptr);
    const auto label = [about](const char *name) {
        return about->findChild<QLabel *>(name)->text();
    };
    EXPECT_EQ(about->windowTitle(), QString("À propos de Tarvelin"));
    EXPECT_EQ(label("lblVersion"), QString("Version 4.0.1"));
    EXPECT_TRUE(label("lblLicence").startsWith("Licence"));
    // Paths are shown with the platform's own separators.
    EXPECT_EQ(label("lblCarnet"), QDir::toNativeSeparators(folder.databasePath()));
    EXPECT_EQ(label("lblSauvegardes"),
              QDir::toNativeSeparators(folder.path() + QStringLiteral("/Sauvegardes")));
    // The versions are read at run time from the Qt and SQLite libraries in use.
    EXPECT_EQ(label("lblComposants"),
              QStringLiteral("Qt %1, SQLite %2").arg(qVersion(), sqlite3_libversion()));
}

TEST_F(LogbookHelpTest, ToolbarAndMenusShowOurOwnDistinctPicturesSharpAtTwiceTheSize)
{
    QList<QImage> toolbarPictures;
    // The toolbar's even-numbered buttons 2 to 12 are six pictures: index 0 is button 2, index 1
    // is button 4.
    for (int button = 2; button <= 12; button += 2) {
        const QString name = QStringLiteral("Toolbar_Button_%1").arg(button);
        const QIcon icon = logbook.findChild<QAction *>(name)->icon();
        EXPECT_FALSE(blank(picture(icon, 16))) << name.toStdString();
        // Drawn again at 32 pixels, not a 16-pixel picture blown up.
        EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32))) << name.toStdString();
        // Each picture must differ from every one before it.
        EXPECT_FALSE(toolbarPictures.contains(picture(icon, 16))) << name.toStdString();
        toolbarPictures << picture(icon, 16);
    }

    // A command on both the toolbar and a menu shows the same picture in both.
    EXPECT_EQ(picture(action("MNU_File_0")->icon(), 16), toolbarPictures[1]); // Avions
    EXPECT_EQ(picture(action("MNU_File_2")->icon(), 16), toolbarPictures[0]); // Quitter
    QList<QImage> editPictures;
    // Edit items 0, 1 and 3 must each show a picture unlike any other Edit item's and unlike any
    // toolbar picture.
    for (const char *item : {"MNU_Edit_0", "MNU_Edit_1", "MNU_Edit_3"}) {
        const QImage image = picture(action(item)->icon(), 16);
        EXPECT_FALSE(blank(image)) << item;
        EXPECT_FALSE(editPictures.contains(image) || toolbarPictures.contains(image)) << item;
        editPictures << image;
    }
}
} // namespace
