/*
 * Shows one line of totals in a QLabel, rebuilt by showTotals on each store change and each call
 * of showSearch or showSelection. A selection, when set, wins over a search, and a search over the
 * whole logbook; the first full count waits for the first paint.
 */
#include "logbook/flighttotalspanel.h"

#include "shell/frenchcount.h"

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
    // Only the first paint queues a count; singleShot(0) runs it once the event loop has finished
    // the current paint.
    if (!mPainted) {
        mPainted = true;
        QTimer::singleShot(0, this, &FlightTotalsPanel::showTotals);
    }
}

namespace {
// "2 345 h 07 min": whole hours, their digits grouped, and two-digit minutes.
QString hoursText(qint64 minutes)
{
    const QLocale french(QLocale::French, QLocale::France);
    return QStringLiteral("%1 h %2 min")
        .arg(french.toString(minutes / 60))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}
} // namespace

QString FlightTotalsPanel::text(qint64 flights, qint64 minutes, qint64 carriedMinutes)
{
    QString shown = QStringLiteral("%1 · %2").arg(
        frenchCount(flights, QStringLiteral("vol"), QStringLiteral("vols")),
        hoursText(minutes + carriedMinutes));
    // The carried part is told only when there is some; the total before it already includes it.
    if (carriedMinutes > 0)
        shown += QStringLiteral(", dont %1 antérieures").arg(hoursText(carriedMinutes));
    return shown;
}

QString FlightTotalsPanel::searchText(qint64 shown, qint64 flights, qint64 minutes)
{
    return QStringLiteral("%1 sur %2 · %3")
        .arg(frenchCount(shown, QStringLiteral("vol"), QStringLiteral("vols")),
             QLocale(QLocale::French, QLocale::France).toString(flights), hoursText(minutes));
}

QString FlightTotalsPanel::selectionText(qint64 flights, qint64 minutes)
{
    return QStringLiteral("Sélection : %1 · %2")
        .arg(frenchCount(flights, QStringLiteral("vol"), QStringLiteral("vols")),
             hoursText(minutes));
}

void FlightTotalsPanel::showSearch(std::optional<LogbookTotal> shown)
{
    mSearch = shown;
    showTotals();
}

void FlightTotalsPanel::showSelection(std::optional<LogbookTotal> selected)
{
    mSelection = selected;
    showTotals();
}

void FlightTotalsPanel::showTotals()
{
    if (mSelection) {
        setText(selectionText(mSelection->flights, qint64(mSelection->minutes)));
        return;
    }
    // Read even under a search, for the count of all flights the search line compares with.
    const LogbookTotal total = mStore.total();
    if (mSearch) {
        setText(searchText(mSearch->flights, total.flights, qint64(mSearch->minutes)));
    } else {
        const std::optional<CarriedHours> carried = mStore.carriedHours();
        // Without carried hours, none are added and none are told.
        setText(text(total.flights, qint64(total.minutes), carried ? carried->totalMinutes() : 0));
    }
}
