#pragma once

#include "data/exchange/flightcsvreader.h"

#include <QDialog>

class QDialogButtonBox;

// What an import will add before anything is written: how many flights, the first of them as
// they will be stored, and the refused lines with their reasons (the first thousand, and how
// many more). "Ajouter" accepts the dialog; "Annuler" or closing it writes nothing.
class CsvImportDialog : public QDialog
{
    Q_OBJECT

public:
    CsvImportDialog(const QString &fileName, const FlightCsvReader::Preview &preview,
                    QWidget *parent = nullptr);

private:
    QWidget *makeSummary(const QString &fileName, const FlightCsvReader::Preview &preview);
    QWidget *makePreview(const QList<FlightRecord> &flights);
    QWidget *makeRejectedList(const FlightCsvReader::Preview &preview);
};
