// The logbook's "Graphiques et heures de vol" opens the statistics modally, loaded afresh.
#include "app/tarvelinwindows.h"
#include "data/store/flightstore.h"
#include "logbook/zivada.h"
#include "statsfixture.h"

#include <QApplication>
#include <QTimer>

namespace {
// Index that the logbook's toolbarClicked takes for its statistics button.
constexpr int hoursButton = 12;

using HoursFromTheLogbook = StatsFixture;

// Presses the logbook's button and closes whatever modal window opens, noting it.
QStringList pressAndCloseModal(Zivada &logbook)
{
    QStringList seen;
    // The statistics window runs modally inside toolbarClicked, so the test acts on it from a
    // timer that fires within that nested event loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&seen] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            auto *heures = qobject_cast<Heures *>(modal);
            // Each modal window seen is noted as its object name plus, for the statistics window,
            // its start date in ISO form.
            seen << modal->objectName() + QStringLiteral(" from ") +
                        (heures ? heures->findChild<DateCombo *>(QStringLiteral("QelCbDate1"))
                                      ->value()
                                      .toString(Qt::ISODate)
                                : QString());
            // Closing ends the modal loop and lets toolbarClicked return; the timer is destroyed
            // when the function ends.
            modal->close();
        }
    });
    poll.start(10);
    logbook.toolbarClicked(hoursButton);
    return seen;
}

TEST_F(HoursFromTheLogbook, OpensTheStatisticsModallyWhenTheLogbookHoldsAFlight)
{
    folder.addFlight(QDate(2004, 6, 15), "F-GAAA", "C172", "CLUB", 60, "S");
    FlightStore store(folder.databasePath());
    TarvelinWindows windows(store);
    Zivada logbook(store, windows);
    logbook.show();

    EXPECT_EQ(pressAndCloseModal(logbook), QStringList{"Heures from 2004-06-15"});
    // Closed and opened again: loaded afresh from the logbook.
    folder.exec(QStringLiteral("UPDATE Tbl_Vols SET Date = '2003-01-02'"));
    // The date changed after the first window closed; the second opening must show 2003-01-02, so
    // the window is built again from the logbook.
    EXPECT_EQ(pressAndCloseModal(logbook), QStringList{"Heures from 2003-01-02"});
}

TEST_F(HoursFromTheLogbook, AnEmptyLogbookOpensNothing)
{
    FlightStore store(folder.databasePath());
    TarvelinWindows windows(store);
    Zivada logbook(store, windows);
    logbook.show();

    // With no flight, pressing the button opens no modal window, so nothing is noted.
    EXPECT_TRUE(pressAndCloseModal(logbook).isEmpty());
}
} // namespace
