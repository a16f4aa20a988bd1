/*
 * Builds the check window around a LogbookCheckModel: a summary label, the table of findings and a
 * Fermer button. The constructor connects the store's per-flight and whole-logbook signals to
 * check(), then calls check() once itself so the window opens already filled. check() runs
 * LogbookCheck over the store and replaces the model's findings. A double click hands the row's
 * flight number to the callback the caller gave.
 */
#include "logbook/logbookcheckwindow.h"

#include "data/sqlite/engineerror.h"
#include "data/store/flightstore.h"
#include "logbook/logbookcheckmodel.h"
#include "shell/clock.h"
#include "shell/frenchcount.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

LogbookCheckWindow::LogbookCheckWindow(FlightStore &store, OpenFlight openFlight, QWidget *parent)
    : QDialog(parent)
    , mStore(store)
    , mOpenFlight(std::move(openFlight))
    , mModel(new LogbookCheckModel(this))
    , mSummary(new QLabel(this))
    , mLines(new QTableView(this))
{
    setObjectName(QStringLiteral("VerifierCarnet"));
    setWindowTitle(QStringLiteral("Vérifier le carnet"));
    mSummary->setObjectName(QStringLiteral("Resume"));
    mSummary->setWordWrap(true);

    mLines->setObjectName(QStringLiteral("Anomalies"));
    mLines->setAccessibleName(QStringLiteral("Anomalies"));
    mLines->setModel(mModel);
    mLines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mLines->setSelectionBehavior(QAbstractItemView::SelectRows);
    mLines->setSelectionMode(QAbstractItemView::SingleSelection);
    mLines->verticalHeader()->hide();
    mLines->horizontalHeader()->setStretchLastSection(true);
    connect(mLines, &QTableView::doubleClicked, this, &LogbookCheckWindow::lineDoubleClicked);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("Fermer"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mSummary);
    layout->addWidget(mLines, 1);
    layout->addWidget(buttons);
    resize(720, 420);

    // Any added, changed or removed flight reruns the full check. A change to one flight can
    // create or end a duplicate finding on another flight.
    for (auto signal :
         {&FlightStore::flightAdded, &FlightStore::flightChanged, &FlightStore::flightRemoved})
        connect(&mStore, signal, this, &LogbookCheckWindow::check);
    connect(&mStore, &FlightStore::everythingChanged, this, &LogbookCheckWindow::check);
    check();
}

void LogbookCheckWindow::check()
{
    std::vector<LogbookCheck::Finding> findings;
    try {
        findings = LogbookCheck::run(mStore, Clock::today());
    } catch (const EngineError &error) {
        mModel->setFindings({});
        mSummary->setText(QStringLiteral("Le carnet n'a pas pu être lu : %1").arg(error.text()));
        return;
    }
    // The count is taken before the findings are moved into the model.
    const qsizetype count = qsizetype(findings.size());
    mModel->setFindings(std::move(findings));
    mSummary->setText(
        count == 0 ? QStringLiteral("Aucune anomalie")
                   : frenchCount(count, QStringLiteral("anomalie"), QStringLiteral("anomalies")) +
                         QStringLiteral(" : un double clic sur une ligne ouvre "
                                        "son vol."));
    // With no findings the table is hidden, leaving only "Aucune anomalie".
    mLines->setVisible(count > 0);
    mLines->resizeColumnsToContents();
    // Stretching is set again after sizing the columns to their contents, so the last column, the
    // reason, still takes the room that is left.
    mLines->horizontalHeader()->setStretchLastSection(true);
}

void LogbookCheckWindow::lineDoubleClicked(const QModelIndex &index)
{
    // A row outside the list gives 0, and an empty callback is never called, so neither case opens
    // anything.
    if (const qint64 num = mModel->numAt(index.row()); num > 0 && mOpenFlight)
        mOpenFlight(num);
}
