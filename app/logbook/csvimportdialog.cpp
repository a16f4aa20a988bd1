#include "logbook/csvimportdialog.h"

#include "data/exchange/flightcsv.h"
#include "shell/frenchcount.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QString shown(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(FlightCsv::dateFormat);
    return value.toString();
}
} // namespace

CsvImportDialog::CsvImportDialog(const QString &fileName, const FlightCsvReader::Preview &preview,
                                 QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ImportVols"));
    setWindowTitle(QStringLiteral("Vols à importer"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(makeSummary(fileName, preview));
    if (preview.flights > 0)
        layout->addWidget(makePreview(preview.first));
    if (preview.rejectedCount > 0)
        layout->addWidget(makeRejectedList(preview));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *add = buttons->addButton(QStringLiteral("Ajouter"), QDialogButtonBox::AcceptRole);
    add->setObjectName(QStringLiteral("Ajouter"));
    add->setEnabled(preview.flights > 0);
    QPushButton *cancel =
        buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Annuler"));
    (preview.flights == 0 ? cancel : add)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(760, sizeHint().height());
}

QWidget *CsvImportDialog::makeSummary(const QString &fileName,
                                      const FlightCsvReader::Preview &preview)
{
    QString text = QStringLiteral("Fichier « %1 » :\n").arg(QFileInfo(fileName).fileName());
    if (preview.flights == 0)
        text += QStringLiteral("aucun vol à ajouter.");
    else
        text += frenchCount(preview.flights, QStringLiteral("vol sera ajouté"),
                            QStringLiteral("vols seront ajoutés")) +
                QStringLiteral(" au carnet, avec de nouveaux numéros.");
    if (preview.rejectedCount > 0)
        text += QLatin1Char('\n') +
                frenchCount(preview.rejectedCount, QStringLiteral("ligne est refusée"),
                            QStringLiteral("lignes sont refusées")) +
                QStringLiteral(" :");
    auto *summary = new QLabel(text, this);
    summary->setObjectName(QStringLiteral("Resume"));
    summary->setWordWrap(true);
    return summary;
}

QWidget *CsvImportDialog::makePreview(const QList<FlightRecord> &flights)
{
    const QStringList headers = FlightCsv::columns.mid(1); // no Num: the logbook gives it
    const int rows = int(flights.size());
    auto *table = new QTableWidget(rows, int(headers.size()), this);
    table->setObjectName(QStringLiteral("Apercu"));
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    for (int row = 0; row < rows; ++row) {
        const FlightRecord &flight = flights[row];
        const QVariant values[] = {flight.date,  flight.avion, flight.type,        flight.societe,
                                   flight.duree, flight.vol,   flight.commentaires};
        for (int column = 0; column < int(std::size(values)); ++column)
            table->setItem(row, column, new QTableWidgetItem(shown(values[column])));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

QWidget *CsvImportDialog::makeRejectedList(const FlightCsvReader::Preview &preview)
{
    QStringList lines;
    for (const FlightCsvReader::Rejected &line : preview.rejected)
        lines << QStringLiteral("Ligne %1 : %2\n    %3").arg(line.line).arg(line.reason, line.text);
    if (const qint64 more = preview.rejectedCount - preview.rejected.size(); more > 0)
        lines << QStringLiteral("… et %1 de plus.")
                     .arg(frenchCount(more, QStringLiteral("ligne refusée"),
                                      QStringLiteral("lignes refusées")));
    auto *list = new QPlainTextEdit(lines.join(QLatin1Char('\n')), this);
    list->setObjectName(QStringLiteral("LignesRefusees"));
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    return list;
}
