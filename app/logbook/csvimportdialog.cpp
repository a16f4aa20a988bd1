/*
 * Shows what a CSV import would add. For a file without our own header, it also lets the user map
 * the file's columns, date order, duration unit and kind words. Each change goes through
 * chosenLayout to the Reread callback, and a completed reading replaces mPreview. showLayout and
 * showPreview then rebuild the choices and the content from mPreview, and updateSummary runs last.
 * The content widget is thrown away and rebuilt each time, so whatever must outlive it, such as
 * the doubles tick and the pending date question, is kept in the dialog's fields.
 */
#include "logbook/csvimportdialog.h"

#include "data/exchange/flightcsv.h"
#include "shell/frenchcount.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// This is the first entry of every column choice, so combo index 0 means no column and index i
// stands for file column i − 1.
const QString noColumn = QStringLiteral("— aucune —");
// In the order of FlightCsvLayout::DateOrder and DurationUnit.
const QStringList dateOrders = {QStringLiteral("Jour/Mois/Année"),
                                QStringLiteral("Mois/Jour/Année"),
                                QStringLiteral("Année-Mois-Jour")};
const QStringList durationUnits = {QStringLiteral("Minutes"), QStringLiteral("Heures:minutes"),
                                   QStringLiteral("Heures décimales")};
// A kind word kept as written, or read as "S" or "D".
const QStringList kindChoices = {QStringLiteral("tel quel"), QStringLiteral("S"),
                                 QStringLiteral("D")};
// Maximum height in pixels of the read-only line lists: a long list scrolls instead of growing the
// dialog.
constexpr int listHeight = 96;

// Dates use FlightCsv::dateFormat; every other value shows its plain string form.
QString shown(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(FlightCsv::dateFormat);
    return value.toString();
}

// A name from the file, short enough for the window whatever the file holds.
QString shortened(const QString &text)
{
    constexpr int longest = 40;
    // A name over 40 characters keeps its first 39 and gains an ellipsis, so a 55-character header
    // shows as 40.
    return text.size() > longest ? text.left(longest - 1) + QStringLiteral("…") : text;
}

QString columnName(const QStringList &header, int column)
{
    // A blank header gets a 1-based placeholder: an empty header at column 2 reads "Colonne 3".
    const QString name = header[column].simplified();
    return name.isEmpty() ? QStringLiteral("Colonne %1").arg(column + 1) : shortened(name);
}

QComboBox *choice(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    // A combo box reads out its current entry as its name: what it is for is its description.
    box->setAccessibleName(name);
    box->setAccessibleDescription(name);
    box->addItems(items);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

QPlainTextEdit *lineList(QWidget *parent, const QString &name, const QStringList &lines)
{
    // Entries are joined with newlines into one read-only, unwrapped text, so a long line scrolls
    // sideways instead of wrapping.
    auto *list = new QPlainTextEdit(lines.join(QLatin1Char('\n')), parent);
    list->setObjectName(name);
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::NoWrap);
    list->setMaximumHeight(listHeight);
    return list;
}

QWidget *makePreviewTable(QWidget *parent, const QList<FlightRecord> &flights)
{
    const QStringList &headers = FlightCsvLayout::fieldNames(); // no Num: the logbook gives it
    const int rows = int(flights.size());
    auto *table = new QTableWidget(rows, int(headers.size()), parent);
    table->setObjectName(QStringLiteral("Apercu"));
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    for (int row = 0; row < rows; ++row) {
        const FlightRecord &flight = flights[row];
        // These follow the same order as the header names; an empty value shows as an empty cell.
        const QVariant values[] = {flight.date,  flight.avion, flight.type,        flight.societe,
                                   flight.duree, flight.vol,   flight.commentaires};
        for (int column = 0; column < int(std::size(values)); ++column)
            table->setItem(row, column, new QTableWidgetItem(shown(values[column])));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    // The height is capped at the header, all rows and both frame edges, so a short preview leaves
    // no blank space below its last row; length() counts the rows even though the vertical header
    // is hidden.
    table->setMaximumHeight(table->horizontalHeader()->height() +
                            table->verticalHeader()->length() + 2 * table->frameWidth() + 2);
    return table;
}

QWidget *makeRejectedList(QWidget *parent, const FlightCsvReader::Preview &preview)
{
    QStringList lines;
    // Each refusal takes two lines: its line number and reason, then the refused text, indented.
    for (const FlightCsvReader::Rejected &line : preview.rejected)
        lines << QStringLiteral("Ligne %1 : %2\n    %3").arg(line.line).arg(line.reason, line.text);
    // rejected holds only the refusals kept for display, while rejectedCount counts them all: with
    // 1250 counted and 1000 kept, one last line reports the other 250.
    if (const qint64 more = preview.rejectedCount - preview.rejected.size(); more > 0)
        lines << QStringLiteral("… et %1 de plus.")
                     .arg(frenchCount(more, QStringLiteral("ligne refusée"),
                                      QStringLiteral("lignes refusées")));
    return lineList(parent, QStringLiteral("LignesRefusees"), lines);
}
} // namespace

CsvImportDialog::CsvImportDialog(const QString &fileName, const FlightCsvReader::Preview &preview,
                                 bool askDates, Reread reread, QWidget *parent)
    : QDialog(parent)
    , mFileName(fileName)
    , mPreview(preview)
    , mReread(std::move(reread))
    , mAskDates(askDates && preview.datesAmbiguous)
{
    setObjectName(QStringLiteral("ImportVols"));
    setWindowTitle(QStringLiteral("Vols à importer"));
    auto *layout = new QVBoxLayout(this);
    mSummary = new QLabel(this);
    mSummary->setObjectName(QStringLiteral("Resume"));
    mSummary->setWordWrap(true);
    layout->addWidget(mSummary);
    // A file with our own header needs no mapping, so only the summary, the content and the
    // buttons appear.
    if (!mPreview.ownHeader)
        layout->addWidget(makeLayoutChoice());
    mContent = new QVBoxLayout;
    layout->addLayout(mContent, 1);

    auto *buttons = new QDialogButtonBox(this);
    mAdd = buttons->addButton(QStringLiteral("Ajouter"), QDialogButtonBox::AcceptRole);
    mAdd->setObjectName(QStringLiteral("Ajouter"));
    mCancel = buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    mCancel->setObjectName(QStringLiteral("Annuler"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The content is built before the resize, so sizeHint's height includes it; the width is fixed
    // at 820.
    showPreview();
    resize(820, sizeHint().height());
}

bool CsvImportDialog::includeDoubles() const
{
    // A tick counts for nothing when there are no doubles, since the tick survives rereads that
    // may find none.
    return mDoublesTicked && mPreview.doubles > 0;
}

qint64 CsvImportDialog::flightsToAdd() const
{
    // For example, 40 new flights and 3 doubles give 40, or 43 once the doubles are ticked.
    return mPreview.flights + (includeDoubles() ? mPreview.doubles : 0);
}

// For each of our fields the file's column that holds it, then how dates, durations and kind
// words are written; each change reads the file again.
QWidget *CsvImportDialog::makeLayoutChoice()
{
    auto *box = new QGroupBox(QStringLiteral("Colonnes du fichier"), this);
    box->setObjectName(QStringLiteral("Colonnes"));
    auto *grid = new QGridLayout(box);
    QStringList columns = {noColumn};
    for (int column = 0; column < mPreview.header.size(); ++column)
        columns << columnName(mPreview.header, column);
    const QStringList &fields = FlightCsvLayout::fieldNames();
    constexpr int fieldsPerColumn = 4;
    for (int field = 0; field < fields.size(); ++field) {
        QComboBox *column = choice(box, fields[field], columns);
        column->setObjectName(QStringLiteral("Colonne%1").arg(field));
        auto *label = new QLabel(fields[field] + QStringLiteral(" :"), box);
        label->setBuddy(column);
        // Fields fill label/choice column pairs, four rows to a pair: field 5 goes to row 1, with
        // its label in grid column 2 and its choice in column 3.
        const int row = field % fieldsPerColumn;
        const int side = 2 * (field / fieldsPerColumn);
        grid->addWidget(label, row, side);
        grid->addWidget(column, row, side + 1);
        // mColumns is indexed like the field names, which chosenLayout and showLayout both rely
        // on.
        mColumns << column;
    }
    mDurations = choice(box, QStringLiteral("Durées"), durationUnits);
    auto *durationsLabel = new QLabel(QStringLiteral("Durées en :"), box);
    durationsLabel->setBuddy(mDurations);
    // Row 3 of the second pair stays free as long as there are fewer than eight fields.
    grid->addWidget(durationsLabel, 3, 2);
    grid->addWidget(mDurations, 3, 3);
    mDates = choice(box, QStringLiteral("Dates"), dateOrders);
    // The placeholder shows while the current index is −1, which showLayout sets while the date
    // order is still awaited.
    mDates->setPlaceholderText(QStringLiteral("— à choisir —"));
    auto *datesLabel = new QLabel(QStringLiteral("Dates en :"), box);
    datesLabel->setBuddy(mDates);
    grid->addWidget(datesLabel, 4, 0);
    grid->addWidget(mDates, 4, 1);
    mDatesQuestion = new QLabel(QStringLiteral("Ces dates se lisent de deux façons : "
                                               "Jour/Mois/Année ou Mois/Jour/Année ?"),
                                box);
    mDatesQuestion->setObjectName(QStringLiteral("QuestionDates"));
    mDatesQuestion->setStyleSheet(QStringLiteral("font-weight: bold"));
    mDatesQuestion->setWordWrap(true);
    grid->addWidget(mDatesQuestion, 4, 2, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    mKindsBox = new QGroupBox(QStringLiteral("Types de vol : les mots du fichier"), box);
    mKindsBox->setObjectName(QStringLiteral("TypesDeVol"));
    mKindsGrid = new QGridLayout(mKindsBox);
    grid->addWidget(mKindsBox, 5, 0, 1, 4);

    showLayout(mPreview.layout);
    for (QComboBox *combo : std::as_const(mColumns))
        connect(combo, &QComboBox::activated, this, &CsvImportDialog::layoutChosen);
    connect(mDurations, &QComboBox::activated, this, &CsvImportDialog::layoutChosen);
    // Any answer ends the date question, even one equal to the guessed order; layoutChosen then
    // refreshes the summary and the Add button.
    connect(mDates, &QComboBox::activated, this, [this] {
        mAskDates = false;
        layoutChosen();
    });
    return box;
}

void CsvImportDialog::showLayout(const FlightCsvLayout &layout)
{
    // A layout column of −1 (no column) lands on index 0.
    for (int field = 0; field < mColumns.size(); ++field)
        mColumns[field]->setCurrentIndex(layout.columns[field] + 1); // "— aucune —" first
    mDurations->setCurrentIndex(int(layout.durations));
    // While the order is awaited the choice stays empty, so the guess does not look like an
    // answer.
    mDates->setCurrentIndex(mAskDates ? -1 : int(layout.dates));
    mDatesQuestion->setVisible(mAskDates);
    fillKinds();
}

// A choice for each word of the kind column other than "S" and "D".
void CsvImportDialog::fillKinds()
{
    // Later: the choice being answered may be one of them.
    mKinds.clear();
    // takeAt(0) empties the grid one item at a time. Deleting the item frees only the layout
    // entry, while each widget is hidden at once and deleted when control returns to the event
    // loop.
    while (QLayoutItem *item = mKindsGrid->takeAt(0)) {
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    constexpr int wordsPerRow = 3;
    for (const QString &word : std::as_const(mPreview.kindWords)) {
        // Labels show a simplified, shortened word; the "word" property keeps the exact text of
        // the file, which chosenLayout uses as the key.
        const QString shownWord = shortened(word.simplified());
        QComboBox *kind =
            choice(mKindsBox, QStringLiteral("Vol « %1 »").arg(shownWord), kindChoices);
        kind->setProperty("word", word);
        const QString mapped = mPreview.layout.kinds.value(word);
        // indexOf gives −1 for a word with no mapping, which max turns into 0, "tel quel"; a word
        // mapped to "D" gets index 2.
        kind->setCurrentIndex(std::max(0, int(kindChoices.indexOf(mapped))));
        connect(kind, &QComboBox::activated, this, &CsvImportDialog::layoutChosen);
        auto *label = new QLabel(QStringLiteral("« %1 » :").arg(shownWord), mKindsBox);
        label->setBuddy(kind);
        const int at = int(mKinds.size());
        // Words sit three to a row: the fifth word (at 4) goes to row 1, with its label in column
        // 2 and its choice in column 3.
        mKindsGrid->addWidget(label, at / wordsPerRow, 2 * (at % wordsPerRow));
        mKindsGrid->addWidget(kind, at / wordsPerRow, 2 * (at % wordsPerRow) + 1);
        mKinds << kind;
    }
    mKindsBox->setVisible(!mKinds.isEmpty());
}

FlightCsvLayout CsvImportDialog::chosenLayout() const
{
    FlightCsvLayout layout;
    for (int field = 0; field < mColumns.size(); ++field)
        layout.columns[field] = mColumns[field]->currentIndex() - 1;
    layout.durations = FlightCsvLayout::DurationUnit(mDurations->currentIndex());
    // An unanswered date choice (index −1) keeps the order of the last reading.
    layout.dates = mDates->currentIndex() < 0 ? mPreview.layout.dates
                                              : FlightCsvLayout::DateOrder(mDates->currentIndex());
    // Mappings start from the last reading, so words with no choice shown keep theirs. Each shown
    // choice then sets S or D, or drops the word when set to "tel quel".
    layout.kinds = mPreview.layout.kinds;
    for (const QComboBox *kind : mKinds) {
        const QString word = kind->property("word").toString();
        if (kind->currentIndex() > 0)
            layout.kinds.insert(word, kind->currentText());
        else
            layout.kinds.remove(word);
    }
    return layout;
}

void CsvImportDialog::layoutChosen()
{
    const FlightCsvLayout layout = chosenLayout();
    // An unchanged layout is not read again. It is shown again so that a cleared date question
    // disappears and the Add button is reconsidered.
    if (layout == mPreview.layout) {
        showLayout(layout);
        showPreview();
        return;
    }
    // Only a completed reading replaces the preview, counts and refused lines included.
    if (std::optional<FlightCsvReader::Preview> read = mReread(layout))
        mPreview = std::move(*read);
    showLayout(mPreview.layout); // back to the last layout read when the reading was stopped
    showPreview();
}

void CsvImportDialog::showPreview()
{
    // The old content is taken out of the layout and hidden at once, then deleted later.
    // makeDoubles parents its widgets to the new mShown, so that widget must exist before it is
    // called.
    if (mShown) {
        mContent->removeWidget(mShown);
        mShown->hide();
        mShown->deleteLater();
    }
    mShown = new QWidget(this);
    auto *content = new QVBoxLayout(mShown);
    content->setContentsMargins(0, 0, 0, 0);
    // Each part appears only when it has something to show; the stretch keeps the parts at the
    // top.
    if (mPreview.flights > 0)
        content->addWidget(makePreviewTable(mShown, mPreview.first));
    if (mPreview.doubles > 0)
        content->addWidget(makeDoubles());
    if (mPreview.rejectedCount > 0)
        content->addWidget(makeRejectedList(mShown, mPreview));
    content->addStretch();
    mContent->addWidget(mShown);
    updateSummary();
}

// The flights already present, listed, with the tick that adds them all the same.
QWidget *CsvImportDialog::makeDoubles()
{
    // Parented to mShown, so it goes with the rest of the content on the next rebuild.
    auto *box = new QWidget(mShown);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *count = new QLabel(frenchCount(mPreview.doubles, QStringLiteral("vol déjà présent"),
                                         QStringLiteral("vols déjà présents")),
                             box);
    count->setObjectName(QStringLiteral("DejaPresents"));
    layout->addWidget(count);
    QStringList lines;
    for (const FlightCsvReader::Double &found : std::as_const(mPreview.shownDoubles)) {
        const FlightRecord &flight = found.flight;
        lines << QStringLiteral("Ligne %1 : %2  %3  %4 min  %5")
                     .arg(found.line)
                     .arg(shown(flight.date), flight.avion.toString(), flight.duree.toString(),
                          flight.vol.toString());
    }
    // Doubles beyond those listed are counted in one more line.
    if (const qint64 more = mPreview.doubles - mPreview.shownDoubles.size(); more > 0)
        lines << QStringLiteral("… et %1 de plus.").arg(more);
    layout->addWidget(lineList(box, QStringLiteral("VolsDejaPresents"), lines));
    auto *include = new QCheckBox(QStringLiteral("Importer aussi les vols déjà présents"), box);
    include->setObjectName(QStringLiteral("ImporterDoubles"));
    // The tick is kept in mDoublesTicked, so it survives the rebuild that each reread causes.
    include->setChecked(mDoublesTicked);
    // Ticking only changes the count; the file is not read again.
    connect(include, &QCheckBox::toggled, this, [this](bool ticked) {
        mDoublesTicked = ticked;
        updateSummary();
    });
    layout->addWidget(include);
    return box;
}

void CsvImportDialog::updateSummary()
{
    QString text = QStringLiteral("Fichier « %1 » :\n").arg(QFileInfo(mFileName).fileName());
    const qint64 added = flightsToAdd();
    if (!mPreview.layout.hasColumns())
        text += QStringLiteral("aucun vol à ajouter : choisissez les colonnes du fichier.");
    else if (added == 0)
        text += QStringLiteral("aucun vol à ajouter.");
    else
        text += frenchCount(added, QStringLiteral("vol sera ajouté"),
                            QStringLiteral("vols seront ajoutés")) +
                QStringLiteral(" au carnet, avec de nouveaux numéros.");
    // The colon leads into the refused lines listed below.
    if (mPreview.rejectedCount > 0)
        text += QLatin1Char('\n') +
                frenchCount(mPreview.rejectedCount, QStringLiteral("ligne est refusée"),
                            QStringLiteral("lignes sont refusées")) +
                QStringLiteral(" :");
    if (mAskDates)
        text += QStringLiteral("\nChoisissez d'abord comment lire les dates.");
    mSummary->setText(text);
    // Ajouter is enabled only with flights to add and no date order awaited, and the default
    // button follows that state, so Return never lands on a disabled Ajouter.
    mAdd->setEnabled(added > 0 && !mAskDates);
    (mAdd->isEnabled() ? mAdd : mCancel)->setDefault(true);
}
