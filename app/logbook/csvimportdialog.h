#pragma once

#include "data/exchange/flightcsvreader.h"

#include <QDialog>

class QDialogButtonBox;

// What an import will add before anything is written: how many flights, the first of them as
// they will be stored, and every refused line with its reason. "Ajouter" accepts the dialog;
// "Annuler" or closing it writes nothing.
class CsvImportDialog : public QDialog
{
    Q_OBJECT

public:
    CsvImportDialog(const QString &fileName, const FlightCsvReader::Result &read,
                    QWidget *parent = nullptr);

    static constexpr int previewRows = 10;

private:
    QWidget *makeSummary(const QString &fileName, const FlightCsvReader::Result &read);
    QWidget *makePreview(const QList<FlightRecord> &flights);
    QWidget *makeRejectedList(const QList<FlightCsvReader::Rejected> &rejected);
};
