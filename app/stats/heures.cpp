/*
 * Runs the hours dialog. A period total is asked of the store with the selection read from the
 * option buttons and the type list. Minutes carried from earlier logbooks are added when the
 * period and the choice include them, and the result fills the two labels. The chart button
 * instead gathers yearly minutes from the start year to the current year, builds the workbook
 * through an automation object made by the factory, tells the user what became of it and closes
 * the window. Choosing a type in the list clears any shown result.
 */
#include "stats/heures.h"

#include "data/store/flightstore.h"
#include "shell/clock.h"
#include "shell/messagebox.h"
#include "stats/xlsxautomation.h"
#include "stats/yearlychart.h"

#include <algorithm>
#include <QCollator>
#include <QDir>
#include <QPainter>

namespace {
// The hourglass over the window while it works, whichever way the work ends.
class WaitCursor
{
public:
    explicit WaitCursor(QWidget *window)
        : mWindow(window)
    {
        mWindow->setCursor(Qt::WaitCursor);
    }
    // The cursor is unset in the destructor, so a throw from the store or the chart build still
    // gives it back; copies are forbidden so only one object unsets it.
    ~WaitCursor() { mWindow->unsetCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    QWidget *mWindow;
};

// The icon is drawn by hand: a baseline at y 22 and four bars 4 px wide every 5 px, alternating
// two blues; the second bar, for instance, spans x 9 to 12 and rises 14 px.
QIcon chartIcon()
{
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.drawLine(2, 22, 22, 22);
    const int heights[] = {8, 14, 11, 18};
    for (int index = 0; index < 4; ++index)
        painter.fillRect(QRect(4 + index * 5, 22 - heights[index], 4, heights[index]),
                         index % 2 ? QColor(0, 0, 160) : QColor(70, 110, 220));
    return QIcon(picture);
}
} // namespace

Heures::Heures(FlightStore &store, QWidget *parent)
    : QDialog(parent)
    , mStore(store)
    , mAutomationFactory(
          [] { return std::make_unique<XlsxAutomation>(XlsxAutomation::documentsFolder()); })
{
    ui.setupUi(this);
    // This runs before setFixedSize, so the fixed size already includes any room added for the
    // carried-hours line.
    makeRoomForCarriedHours();
    setFixedSize(size());
    paintControls();

    connect(ui.Command_1, &QToolButton::clicked, this, &Heures::calculate);
    connect(ui.Command_0, &QToolButton::clicked, this, &Heures::close);
    connect(ui.Graph, &QToolButton::clicked, this, &Heures::drawChart);
    // A type chosen after a calculation empties the result rather than leaving one that no longer
    // matches the choice.
    connect(ui.Combo, &QComboBox::activated, this, &Heures::clearResult);

    loadWindow();
}

Heures::~Heures() = default;

// The line that names the carried hours a result includes lies below the window's own
// controls: the window grows for it only in a logbook that holds some.
void Heures::makeRoomForCarriedHours()
{
    ui.HeuresAnterieures->hide();
    if (!mStore.carriedHours())
        return;
    // The room is the distance from the frame's bottom to 6 px below the label: a frame 200 high
    // and a label ending at 230 add 36 px to both the frame and the window.
    const int room = ui.HeuresAnterieures->geometry().bottom() + 6 - ui.Frame_0->height();
    ui.Frame_0->resize(ui.Frame_0->width(), ui.Frame_0->height() + room);
    resize(width(), height() + room);
}

void Heures::paintControls()
{
    for (QLabel *result : {ui.HeuresR, ui.MinutesR}) {
        QPalette colors = result->palette();
        colors.setColor(QPalette::Window, QColor(255, 255, 192));
        result->setPalette(colors);
        result->setAutoFillBackground(true);
    }
    ui.Graph->setIcon(chartIcon());
    ui.Command_1->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    ui.Command_0->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
}

void Heures::loadWindow()
{
    // The first flight in stored order; flights without a readable date are passed over, and
    // with none the control keeps its own date.
    if (const std::optional<QDate> first = mStore.firstFlightDate())
        ui.QelCbDate1->setValue(*first);
    fillTypes();
}

void Heures::fillTypes()
{
    QStringList types;
    QString previous;
    for (const QString &type : mStore.aircraftTypes()) {
        // Only a type equal to the one just before it is skipped.
        if (type != previous)
            types << type;
        previous = type;
    }
    // The list is sorted alphabetically, whatever order the types come in.
    QCollator collator;
    std::stable_sort(types.begin(), types.end(), [&collator](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    });
    ui.Combo->addItems(types);
    // With no item chosen the combo's text is empty, so the selection counts every type.
    ui.Combo->setCurrentIndex(-1);
}

FlightSelection Heures::selection() const
{
    FlightSelection::Kind kind = FlightSelection::Kind::All;
    if (ui.Option_1->isChecked())
        kind = FlightSelection::Kind::Solo;
    else if (ui.Option_2->isChecked())
        kind = FlightSelection::Kind::Instruction;
    // With neither option checked the kind is All; an empty type text matches any type.
    return FlightSelection(kind, ui.Combo->currentText());
}

qint64 Heures::includedCarriedMinutes() const
{
    const std::optional<CarriedHours> carried = mStore.carriedHours();
    // Carried minutes join only when no type is chosen and the start date is not after the day
    // they were counted up to; a later start adds nothing.
    if (!carried || !ui.Combo->currentText().isEmpty() ||
        ui.QelCbDate1->value() > carried->countedUpTo)
        return 0;
    if (ui.Option_1->isChecked())
        return carried->soloMinutes;
    if (ui.Option_2->isChecked())
        return carried->dualMinutes;
    return carried->totalMinutes();
}

void Heures::calculate()
{
    HoursTotal total;
    {
        const WaitCursor wait(this);
        // The braces end the wait cursor as soon as the store returns, before anything is shown.
        total = mStore.periodTotal(ui.QelCbDate1->value(), ui.QelCbDate2->value(), selection());
    }
    const qint64 carried = includedCarriedMinutes();
    // When no flight matched and nothing was carried, the result reads 0 and 0 instead of staying
    // empty, and focus goes back to the start date for another try.
    if (total.count() == 0 && carried == 0) {
        clearResult();
        ui.HeuresR->setText(QStringLiteral("0"));
        ui.MinutesR->setText(QStringLiteral("0"));
        ui.QelCbDate1->setFocus();
        return;
    }
    // The carried minutes are added to the period's own and also passed on their own, so the extra
    // line can say how many of the total came before.
    showResult(total.minutes() + carried, carried);
}

void Heures::showResult(qint64 minutes, qint64 carriedMinutes)
{
    ui.HeuresR->setText(HoursTotal::hoursText(minutes));
    ui.MinutesR->setText(HoursTotal::minutesText(minutes));
    ui.HeuresAnterieures->setText(
        QStringLiteral("Heures antérieures incluses : %1 h %2")
            .arg(HoursTotal::hoursText(carriedMinutes), HoursTotal::minutesText(carriedMinutes)));
    // The line's text is set even at zero, but it is shown only when carried minutes are part of
    // the total.
    ui.HeuresAnterieures->setVisible(carriedMinutes > 0);
}

void Heures::drawChart()
{
    const QDate start = ui.QelCbDate1->value();
    const int currentYear = Clock::today().year();
    // A start year after the current one leaves no year to chart, so the user is told instead.
    if (start.year() > currentYear) {
        MessageBox::show(QStringLiteral("Il n'y a aucune année à représenter : la date de début "
                                        "est postérieure à l'année en cours."));
        return;
    }
    HandOverResult result;
    {
        const WaitCursor wait(this);
        const std::vector<YearHours> years = mStore.yearlyMinutes(start, currentYear);
        // The automation object lives only inside the braces, so it is destroyed before the user
        // is told the outcome.
        const std::unique_ptr<SpreadsheetAutomation> excel = mAutomationFactory();
        result = YearlyChart::build(*excel, years);
    }
    tellHandOver(result);
    // The window closes once the outcome has been told, whatever it was.
    close();
}

void Heures::tellHandOver(const HandOverResult &result)
{
    switch (result.outcome) {
    case HandOverResult::Outcome::NotSaved:
        MessageBox::show(QStringLiteral("Le classeur n'a pas pu être enregistré dans le dossier "
                                        "%1 :\n%2")
                             .arg(QDir::toNativeSeparators(result.path), result.error),
                         MsgButtons::Ok, MsgIcon::Critical);
        break;
    case HandOverResult::Outcome::NotOpened:
        MessageBox::show(QStringLiteral("Aucun programme n'a pu ouvrir le classeur. Il est "
                                        "enregistré sous :\n%1")
                             .arg(QDir::toNativeSeparators(result.path)),
                         MsgButtons::Ok, MsgIcon::Information);
        break;
    case HandOverResult::Outcome::Done:
        break;
    }
}

void Heures::clearResult()
{
    ui.HeuresR->clear();
    ui.MinutesR->clear();
    ui.HeuresAnterieures->clear();
    // The carried-hours line is hidden as well as emptied, so it cannot outlive the result it
    // explained.
    ui.HeuresAnterieures->hide();
}
