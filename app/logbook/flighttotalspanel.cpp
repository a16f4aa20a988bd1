#include "logbook/flighttotalspanel.h"

#include "data/store/flightstore.h"

#include <QLocale>
#include <QTimer>

FlightTotalsPanel::FlightTotalsPanel(const FlightStore &store, QWidget *parent)
    : QLabel(parent)
    , mStore(store)
{
    setObjectName(QStringLiteral("StatusBarTotals"));
    for (auto change :
         {&FlightStore::flightAdded, &FlightStore::flightChanged, &FlightStore::flightRemoved})
        connect(&store, change, this, &FlightTotalsPanel::showTotals);
    connect(&store, &FlightStore::everythingChanged, this, &FlightTotalsPanel::showTotals);
    connect(&store, &FlightStore::carriedHoursChanged, this, &FlightTotalsPanel::showTotals);
}

// Adding up every flight's time takes a pass over the whole logbook: the window's first
// screen, which the panel is painted with, goes first.
void FlightTotalsPanel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!mPainted) {
        mPainted = true;
        QTimer::singleShot(0, this, &FlightTotalsPanel::showTotals);
    }
}

namespace {
// "2 345 h 07 min".
QString hoursAndMinutes(qint64 minutes)
{
    const QLocale french(QLocale::French, QLocale::France);
    return QStringLiteral("%1 h %2 min")
        .arg(french.toString(minutes / 60))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}
} // namespace

QString FlightTotalsPanel::text(qint64 flights, qint64 minutes, qint64 carriedMinutes)
{
    const QLocale french(QLocale::French, QLocale::France);
    // French counts zero and one in the singular.
    QString shown = QStringLiteral("%1 %2 · %3")
                        .arg(french.toString(flights),
                             flights > 1 ? QStringLiteral("vols") : QStringLiteral("vol"),
                             hoursAndMinutes(minutes + carriedMinutes));
    if (carriedMinutes > 0)
        shown += QStringLiteral(", dont %1 antérieures").arg(hoursAndMinutes(carriedMinutes));
    return shown;
}

void FlightTotalsPanel::showTotals()
{
    const LogbookTotal total = mStore.total();
    const std::optional<CarriedHours> carried = mStore.carriedHours();
    setText(text(total.flights, qint64(total.minutes), carried ? carried->totalMinutes() : 0));
}
