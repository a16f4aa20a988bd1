#pragma once

#include "data/exchange/flightcsvreader.h"

#include <functional>
#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// What an import will add before anything is written: how many flights, the first of them as
// they will be stored, the flights already in the logbook (left out unless the user ticks them
// in) and the refused lines with their reasons (the first thousand, and how many more). For a
// file that is not our own export, which column holds each field, how its dates and durations
// are written and what its kind words mean, each changed by the user and read again at once.
// "Ajouter" accepts the dialog; "Annuler" or closing it writes nothing.
class CsvImportDialog : public QDialog
{
    Q_OBJECT

public:
    // Reads the file again with another layout; nullopt when the user stopped the reading.
    using Reread = std::function<std::optional<FlightCsvReader::Preview>(const FlightCsvLayout &)>;

    // `askDates`: whether an ambiguous file's dates need the user's answer (not when the
    // layout was chosen before for the same header).
    CsvImportDialog(const QString &fileName, const FlightCsvReader::Preview &preview, bool askDates,
                    Reread reread, QWidget *parent = nullptr);

    const FlightCsvReader::Preview &preview() const { return mPreview; }
    bool includeDoubles() const;
    // The flights "Ajouter" adds: the new ones, and the doubles when ticked.
    qint64 flightsToAdd() const;

private:
    QWidget *makeLayoutChoice();
    QWidget *makeDoubles();
    void showPreview();
    void fillKinds();
    void layoutChosen();
    FlightCsvLayout chosenLayout() const;
    void showLayout(const FlightCsvLayout &layout);
    void updateSummary();

    QString mFileName;
    FlightCsvReader::Preview mPreview;
    Reread mReread;
    bool mAskDates;
    QLabel *mSummary = nullptr;
    QList<QComboBox *> mColumns;
    QComboBox *mDates = nullptr;
    QLabel *mDatesQuestion = nullptr;
    QComboBox *mDurations = nullptr;
    QGroupBox *mKindsBox = nullptr;
    QGridLayout *mKindsGrid = nullptr;
    QList<QComboBox *> mKinds;
    QVBoxLayout *mContent = nullptr;
    QWidget *mShown = nullptr;
    bool mDoublesTicked = false;
    QPushButton *mAdd = nullptr;
    QPushButton *mCancel = nullptr;
};
