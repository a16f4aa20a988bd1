#include "logbook/zivada.h"

#include "data/sqlite/engineerror.h"
#include "data/store/flightstore.h"
#include "data/store/storeddate.h"
#include "logbook/abouttarvelin.h"
#include "logbook/flightsearchbar.h"
#include "logbook/flighttablemodel.h"
#include "logbook/flighttotalspanel.h"
#include "logbook/helpguide.h"
#include "logbook/logbookcheckwindow.h"
#include "logbook/logbookwindowstate.h"
#include "logbook/toolicons.h"
#include "shell/childwindows.h"
#include "shell/clock.h"
#include "shell/controlhost.h"
#include "shell/logbookwrite.h"
#include "shell/messagebox.h"
#include "shell/programend.h"
#include "shell/soundcue.h"
#include "widgets/clippedtexttooltip.h"
#include "widgets/datecombo.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

namespace {

constexpr int twipsPerPixel = 15;
constexpr int clientWidth = 9450 / twipsPerPixel;
constexpr int clientHeight = 5970 / twipsPerPixel;

// Num, Date, Avion, Type, Société, Durée, Vol, Commentaires.
constexpr int columnTwips[] = {450, 1000, 700, 1100, 1550, 530, 400, 4000};
// The widest usual content of the narrow columns, which must stay readable whatever the font.
const char *const columnSamples[] = {"00000", "00/00/0000", "F-GKLM", "", "", "0000", "", ""};

// Toolbar positions; the odd ones are spacers.
enum ToolbarButton {
    Quit = 2,
    Aircraft = 4,
    Calendar = 6,
    Calculator = 8,
    HoursCalc = 10,
    Hours = 12
};

struct ToolbarEntry
{
    ToolbarButton index;
    const char *toolTip;
    const char *picture;
};
constexpr ToolbarEntry toolbarEntries[] = {
    {Quit, "Quitter", "quit"},
    {Aircraft, "Avions", "aircraft"},
    {Calendar, "Calendrier", "calendar"},
    {Calculator, "Calculatrice", "calculator"},
    {HoursCalc, "Calcul d'heures", "hours-calculator"},
    {Hours, "Graphiques et heures de vol", "hours-chart"},
};

QIcon toolbarIcon(ToolbarButton button)
{
    for (const ToolbarEntry &entry : toolbarEntries) {
        if (entry.index == button)
            return ToolIcons::icon(QLatin1String(entry.picture));
    }
    return {};
}

// The columns that show numbers, written against the right edge as numbers are.
constexpr int numColumn = 0;
constexpr int dureeColumn = 5;

enum FileItem { FileAircraft = 0, FileQuit = 2 };
enum EditItem { EditModify = 0, EditNew = 1, EditDelete = 3 };

const QColor numCellColor(0, 255, 255); // cyan
} // namespace

Zivada::Zivada(FlightStore &store, ChildWindows &children, QWidget *parent)
    : QMainWindow(parent)
    , mStore(store)
    , mChildren(children)
{
    ui.setupUi(this);
    fixRowHeight();
    mModel = new FlightTableModel(mStore, this);
    ui.MSFlexGrid1->setModel(mModel);
    ui.MSFlexGrid1->setItemDelegate(new ClippedTextToolTip(ui.MSFlexGrid1));
    auto *rightAligned = new ClippedTextToolTip(Qt::AlignRight | Qt::AlignVCenter, ui.MSFlexGrid1);
    for (int column : {numColumn, dureeColumn})
        ui.MSFlexGrid1->setItemDelegateForColumn(column, rightAligned);
    buildMenus();
    buildToolbar();

    auto *today = new QLabel(Clock::today().toString(StoredDate::shownFormat));
    today->setObjectName(QStringLiteral("StatusBarPanel1"));
    today->setMinimumWidth(1764 / twipsPerPixel);
    ui.StatusBar->addWidget(today);
    mTotals = new FlightTotalsPanel(mStore);
    ui.StatusBar->addWidget(mTotals);

    mSearchBar = new FlightSearchBar(ui.centralwidget);
    ui.centralLayout->insertWidget(0, mSearchBar);
    connect(mSearchBar, &FlightSearchBar::wordsChanged, mModel, &FlightTableModel::setSearch);
    connect(mSearchBar, &FlightSearchBar::closed, this, &Zivada::closeSearch);
    for (auto change : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(mModel, change, this, &Zivada::gridRowsChanged);
    connect(mModel, &QAbstractItemModel::modelReset, this, [this] {
        setEditCommandsEnabled(false);
        gridRowsChanged();
    });

    connect(ui.MSFlexGrid1, &QTableView::clicked, this, &Zivada::gridClicked);
    connect(ui.MSFlexGrid1, &QTableView::doubleClicked, this, &Zivada::gridDoubleClicked);
    connect(ui.MSFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &Zivada::gridCurrentChanged);
    // The Edition menu pops up over the header row as over the flights.
    ui.MSFlexGrid1->viewport()->installEventFilter(this);
    ui.MSFlexGrid1->horizontalHeader()->viewport()->installEventFilter(this);
    ui.MSFlexGrid1->installEventFilter(this);
    orderTabStops();

    loadWindow();
}

Zivada::~Zivada()
{
    // The grid goes with the window's children, after the model it shows.
    ui.MSFlexGrid1->setModel(nullptr);
}

void Zivada::buildMenus()
{
    mFileItems = {ui.MNU_File_0, nullptr, ui.MNU_File_2};
    mEditItems = {ui.MNU_Edit_0, ui.MNU_Edit_1, nullptr, ui.MNU_Edit_3};
    for (int index : {FileAircraft, FileQuit})
        connect(mFileItems[index], &QAction::triggered, this,
                [this, index] { fileMenuClicked(index); });
    for (int index : {EditModify, EditNew, EditDelete})
        connect(mEditItems[index], &QAction::triggered, this,
                [this, index] { editMenuClicked(index); });

    // The same pictures as the toolbar's where a command is on both.
    const std::pair<QAction *, const char *> pictures[] = {
        {ui.MNU_File_0, "aircraft"},      {ui.MNU_File_2, "quit"},
        {ui.MNU_Edit_0, "flight-edit"},   {ui.MNU_Edit_1, "flight-new"},
        {ui.MNU_Edit_3, "flight-delete"},
    };
    for (const auto &[item, picture] : pictures)
        item->setIcon(ToolIcons::icon(QLatin1String(picture)));

    // The toolbar's commands, reached from the menu bar by the keyboard too.
    const std::pair<QAction *, ToolbarButton> tools[] = {
        {ui.MNU_Outils_Heures, Hours},
        {ui.MNU_Outils_CalculHeures, HoursCalc},
        {ui.MNU_Outils_Calculatrice, Calculator},
        {ui.MNU_Outils_Avions, Aircraft},
    };
    for (const auto &[item, button] : tools) {
        item->setIcon(toolbarIcon(button));
        connect(item, &QAction::triggered, this, [this, button] { toolbarClicked(button); });
    }

    // The desktop's own keys; none of them is a key of the date box or the calculator.
    ui.MNU_Edit_1->setShortcut(QKeySequence::New);
    ui.MNU_File_2->setShortcut(QKeySequence::Quit);
    ui.MNU_Imprimer->setShortcut(QKeySequence::Print);
    // Ctrl+P is also the memory key of the calculator dropped from the toolbar, a window of its
    // own that the logbook's keys reach too: printing takes it only from the logbook's window.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
        const QWidget *active = QApplication::activeWindow();
        ui.MNU_Imprimer->setShortcut(active && active != this ? QKeySequence()
                                                              : QKeySequence(QKeySequence::Print));
    });
    ui.MNU_Aide_Guide->setShortcut(QKeySequence::HelpContents);

    ui.MNU_Rechercher->setShortcut(QKeySequence::Find);
    connect(ui.MNU_Rechercher, &QAction::triggered, this, &Zivada::openSearch);
    // The grid's own: in a box, the same key copies the box's text.
    ui.MNU_Copier->setShortcut(QKeySequence::Copy);
    ui.MNU_Copier->setShortcutContext(Qt::WidgetShortcut);
    ui.MSFlexGrid1->addAction(ui.MNU_Copier);
    connect(ui.MNU_Copier, &QAction::triggered, this, &Zivada::copyRows);

    connect(ui.MNU_Verifier, &QAction::triggered, this, &Zivada::showLogbookCheck);
    connect(ui.MNU_Aide_Guide, &QAction::triggered, this, &Zivada::showHelpGuide);
    connect(ui.MNU_Aide_APropos, &QAction::triggered, this, &Zivada::showAbout);
}

void Zivada::buildToolbar()
{
    for (const ToolbarEntry &button : toolbarEntries) {
        ui.Toolbar->addSeparator();
        const QString tip = QString::fromUtf8(button.toolTip);
        QAction *action = ui.Toolbar->addAction(toolbarIcon(button.index), tip);
        action->setObjectName(QStringLiteral("Toolbar_Button_%1").arg(button.index));
        action->setToolTip(tip);
        const int index = button.index;
        connect(action, &QAction::triggered, this, [this, index] { toolbarClicked(index); });
    }

    // The two controls lie inside the toolbar at places of their own, not in its row of buttons.
    mDateControl = new DateCombo(ui.Toolbar);
    mDateControl->setObjectName(QStringLiteral("QelCbDate"));
    placeInToolbar(mDateControl, QRect(3120, 30, 1215, 315));

    mCalcControl = ControlHost::createControl(QStringLiteral("Orvane.QelCbCalc"), ui.Toolbar,
                                              &mCalcControlProblem);
    if (mCalcControl) {
        mCalcControl->setObjectName(QStringLiteral("QelCbCalc"));
        // As wide as the calculator that drops below it (2415 twips rather than 1335), so that
        // the messages it shows in the box, the division's first, read whole at a readable size.
        placeInToolbar(mCalcControl, QRect(6000, 30, 2415, 315));
    }
}

// Places a toolbar control at its spot in twips, hidden; it may be wider where the platform
// font needs it.
void Zivada::placeInToolbar(QWidget *control, const QRect &twips)
{
    const int width = std::max(twips.width() / twipsPerPixel, control->sizeHint().width());
    control->setGeometry(twips.x() / twipsPerPixel, twips.y() / twipsPerPixel, width,
                         std::max(twips.height() / twipsPerPixel, control->sizeHint().height()));
    control->hide();
}

void Zivada::loadWindow()
{
    sizeColumns();
    setEditCommandsEnabled(false);

    placeForFirstStart();
    mWindowState = new LogbookWindowState(*this, *ui.MSFlexGrid1);
    mWindowState->restore();
}

// The first start's size and place, centred; later starts give back the user's own. The
// window keeps the proportions of its design and takes two thirds of the screen, never less
// than its design size unless the screen is smaller.
void Zivada::placeForFirstStart()
{
    const int menuHeight = menuBar()->sizeHint().height();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available =
        screen ? screen->availableGeometry() : QRect(0, 0, clientWidth, menuHeight + clientHeight);
    const qreal scale = std::max(1.0, std::min(available.width() * 2.0 / 3 / clientWidth,
                                               available.height() * 2.0 / 3 / clientHeight));
    const QSize client = (QSizeF(clientWidth, clientHeight) * scale)
                             .toSize()
                             .boundedTo(available.size() - QSize(0, menuHeight));
    resize(client.width(), menuHeight + client.height());
    move(available.center() - rect().center());
}

void Zivada::sizeColumns()
{
    QHeaderView *header = ui.MSFlexGrid1->horizontalHeader();
    const QFontMetrics metrics(header->font());
    for (int column = 0; column < int(std::size(columnTwips)); ++column) {
        // Keep names and usual values readable where the platform font is wider than the original.
        const QString name = mModel->headerData(column, Qt::Horizontal).toString();
        const int textWidth =
            std::max(metrics.horizontalAdvance(name),
                     metrics.horizontalAdvance(QLatin1String(columnSamples[column])));
        ui.MSFlexGrid1->setColumnWidth(
            column, std::max(columnTwips[column] / twipsPerPixel, textWidth + 12));
    }
}

// Set while the grid has no row yet: the header then has no section to tell one by one, and
// rows of one fixed height cost nothing to lay out however many there are.
void Zivada::fixRowHeight()
{
    QHeaderView *rows = ui.MSFlexGrid1->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(QFontMetrics(rows->font()).height() + 4);
}

bool Zivada::gridHoldsFlights() const
{
    return mModel->rowCount() > 0;
}

void Zivada::setEditCommandsEnabled(bool enabled)
{
    mEditItems[EditModify]->setEnabled(enabled);
    mEditItems[EditDelete]->setEnabled(enabled);
}

void Zivada::gridClicked(const QModelIndex &index)
{
    if (!(mShiftPressed && selectRangeTo(index)))
        chooseCell(index);
}

// A cell chosen by itself: a flight's Num cell marks that flight for the Edition commands and
// as the start of a range; any other cell leaves no flight chosen.
void Zivada::chooseCell(const QModelIndex &index)
{
    clearRange();
    if (index.column() != numColumn) {
        setEditCommandsEnabled(false);
        return;
    }
    mModel->setCellBackground(index, numCellColor);
    mRangeStart = mModel->numAt(index.row());
    setEditCommandsEnabled(true);
}

// Every flight from the one last chosen to the one of this Num cell, selected, with their
// count and hours in the status bar. The Edition commands act on one flight only, so they
// wait for a flight chosen by itself. False when there is no range to make.
bool Zivada::selectRangeTo(const QModelIndex &index)
{
    if (index.column() != numColumn || !mRangeStart)
        return false;
    const int start = mModel->rowOf(*mRangeStart);
    if (start < 0 || start == index.row())
        return false;
    const int first = std::min(start, index.row());
    const int last = std::max(start, index.row());
    std::optional<LogbookTotal> total;
    try {
        total = mModel->rowsTotal(first, last);
    } catch (const EngineError &error) {
        // Another program holds the logbook for a moment: the selection shows without them.
        if (!error.isBusy())
            throw;
    }
    mModel->setCellBackground(mModel->index(start, numColumn), QColor());
    mRange = {first, last};
    ui.MSFlexGrid1->selectionModel()->select(
        QItemSelection(mModel->index(first, 0), mModel->index(last, mModel->columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
    setEditCommandsEnabled(false);
    mTotals->showSelection(total);
    return true;
}

void Zivada::clearRange()
{
    if (!mRange)
        return;
    mRange.reset();
    ui.MSFlexGrid1->selectionModel()->clearSelection();
    mTotals->showSelection(std::nullopt);
}

// Rows that come or go move the rows a range was made of: it is let go. The totals of a
// search follow the flights it shows.
void Zivada::gridRowsChanged()
{
    clearRange();
    mTotals->showSearch(mModel->isSearching() ? std::optional(mModel->shownTotal()) : std::nullopt);
}

// A flight's Num cell chosen by the keyboard or the right button, as a left click chooses it;
// any other cell changes nothing.
void Zivada::chooseNumCell(const QModelIndex &index)
{
    if (!index.isValid() || index.column() != numColumn)
        return;
    ui.MSFlexGrid1->setCurrentIndex(index);
    chooseCell(index);
}

bool Zivada::isChosenFlight(const QModelIndex &index) const
{
    return index.isValid() && index.column() == numColumn &&
           mModel->cellBackground(index) == numCellColor;
}

// The Edition menu under the current cell, for the flight of the current row when it is on its
// Num cell.
void Zivada::popEditionMenuAtCurrentCell()
{
    QTableView *grid = ui.MSFlexGrid1;
    const QModelIndex current = grid->currentIndex();
    chooseNumCell(current);
    QPoint where;
    if (current.isValid()) {
        grid->scrollTo(current);
        where = grid->visualRect(current).bottomLeft();
    }
    ui.MNU_Edition->popup(grid->viewport()->mapToGlobal(where));
}

// The grid's keys; false for a key the grid handles itself (the arrows, the pages).
bool Zivada::gridKeyPressed(const QKeyEvent &key)
{
    const QModelIndex current = ui.MSFlexGrid1->currentIndex();
    switch (key.key()) {
    case Qt::Key_Delete:
        // Supprimer deletes one flight: never one of a range the user may think all go.
        if (current.isValid() && !mRange) {
            chooseFlightOfRow(current);
            deleteFlight();
        }
        return true;
    case Qt::Key_Space:
        chooseNumCell(current);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The first Return chooses the flight, the next one opens it, as a double-click does.
        if (isChosenFlight(current))
            editFlight();
        else
            chooseNumCell(current);
        return true;
    case Qt::Key_F10:
        if (key.modifiers() != Qt::ShiftModifier)
            return false;
        popEditionMenuAtCurrentCell();
        return true;
    default:
        return false;
    }
}

// A flight's row stands for its Num cell: the commands then run on that flight.
void Zivada::chooseFlightOfRow(const QModelIndex &index)
{
    chooseNumCell(mModel->index(index.row(), numColumn));
}

void Zivada::gridDoubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    chooseFlightOfRow(index);
    editFlight();
}

void Zivada::gridCurrentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    Q_UNUSED(current);
    mModel->setCellBackground(previous, QColor());
}

void Zivada::orderTabStops()
{
    QList<QWidget *> order{ui.Toolbar, ui.StatusBar, mDateControl};
    if (mCalcControl)
        order << mCalcControl;
    order << ui.MSFlexGrid1;
    for (qsizetype index = 0; index + 1 < order.size(); ++index)
        QWidget::setTabOrder(order[index], order[index + 1]);
}

bool Zivada::eventFilter(QObject *watched, QEvent *event)
{
    QTableView *grid = ui.MSFlexGrid1;
    const bool onGrid =
        watched == grid->viewport() || watched == grid->horizontalHeader()->viewport();
    if (onGrid && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        mShiftPressed = mouse->modifiers().testFlag(Qt::ShiftModifier);
        if (mouse->button() == Qt::RightButton) {
            // The menu acts on the flight under the pointer; elsewhere the choice stays.
            if (watched == grid->viewport())
                chooseNumCell(grid->indexAt(mouse->position().toPoint()));
            ui.MNU_Edition->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    if (watched == grid && event->type() == QEvent::KeyPress)
        return gridKeyPressed(*static_cast<QKeyEvent *>(event)) ||
               QMainWindow::eventFilter(watched, event);
    // The Menu key.
    if (watched == grid && event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent *>(event)->reason() != QContextMenuEvent::Mouse) {
        popEditionMenuAtCurrentCell();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The Num of the current cell into SelectedNum; false when no flight's Num cell is current.
bool Zivada::takeSelectedNum()
{
    const QModelIndex current = ui.MSFlexGrid1->currentIndex();
    if (!gridHoldsFlights() || !current.isValid() || current.column() != numColumn)
        return false;
    mSelectedNum = mModel->numAt(current.row());
    return true;
}

void Zivada::fileMenuClicked(int index)
{
    if (index == FileAircraft)
        mChildren.showAircraftRegister(*this);
    else if (index == FileQuit) {
        mWindowState->save();
        ProgramEnd::now(0);
    }
}

void Zivada::editMenuClicked(int index)
{
    if (index == EditModify)
        editFlight();
    else if (index == EditNew)
        newFlight();
    else if (index == EditDelete)
        deleteFlight();
}

void Zivada::editFlight()
{
    if (takeSelectedNum())
        mChildren.showEditFlight(*this, mSelectedNum);
}

void Zivada::newFlight()
{
    if (!gridHoldsFlights() && !mStore.hasAircraft()) {
        MessageBox::show(QStringLiteral("Il faut commencer par ajouter des avions"));
        fileMenuClicked(FileAircraft);
        return;
    }
    mChildren.showAddFlight(*this);
}

void Zivada::deleteFlight()
{
    if (!takeSelectedNum())
        return;
    SoundCue::play(QStringLiteral("supprime.wav"));
    const MsgAnswer answer = MessageBox::show(
        QStringLiteral("Voulez-vous vraiment supprimer l'enregistrement  %1 ?").arg(mSelectedNum),
        MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Supprimer enregistrement"));
    if (answer != MsgAnswer::Yes || !gridHoldsFlights())
        return;
    // A flight already gone deletes nothing; the grid follows the store.
    LogbookWrite::run(mStore.path(), [this] { mStore.removeFlight(mSelectedNum); });
}

void Zivada::toolbarClicked(int index)
{
    switch (index) {
    case Quit:
        fileMenuClicked(FileQuit);
        break;
    case Aircraft:
        fileMenuClicked(FileAircraft);
        break;
    case Calendar:
        toggleDateControl();
        break;
    case Calculator:
        toggleCalculatorControl();
        break;
    case HoursCalc:
        mChildren.showHoursCalculator(*this);
        break;
    case Hours:
        if (gridHoldsFlights())
            mChildren.showHoursStatistics(*this);
        break;
    default:
        break;
    }
}

void Zivada::toggleDateControl()
{
    if (dateControlVisible()) {
        mDateControl->hide();
        return;
    }
    mDateControl->show();
    mDateControl->setValue(Clock::today());
}

void Zivada::toggleCalculatorControl()
{
    if (!mCalcControl) {
        MessageBox::show(QStringLiteral("La calculatrice n'est pas disponible.\n") +
                         mCalcControlProblem);
        return;
    }
    if (calculatorControlVisible()) {
        mCalcControl->hide();
        return;
    }
    mCalcControl->setProperty("Value", 0);
    mCalcControl->show();
    mCalcControl->setFocus();
}

bool Zivada::dateControlVisible() const
{
    return !mDateControl->isHidden();
}

bool Zivada::calculatorControlVisible() const
{
    return mCalcControl && !mCalcControl->isHidden();
}

void Zivada::closeEvent(QCloseEvent *event)
{
    event->ignore();
    // While a form holds the logbook, ending the program would drop what is typed in it: the
    // form is brought forward instead.
    if (QWidget *form = mChildren.formHoldingLogbook()) {
        form->raise();
        form->activateWindow();
        return;
    }
    // The window's close button ends the program like Quitter: the hidden splash would
    // otherwise keep it running.
    fileMenuClicked(FileQuit);
}

// One check window, which stays open beside the logbook while the pilot mends the flights it
// lists; each opens in the edit form, as from the grid.
void Zivada::showLogbookCheck()
{
    auto *check = findChild<LogbookCheckWindow *>();
    if (!check)
        check = new LogbookCheckWindow(
            mStore, [this](qint64 num) { mChildren.showEditFlight(*this, num); }, this);
    else
        check->check();
    check->show();
    check->raise();
    check->activateWindow();
}

void Zivada::showHelpGuide()
{
    // One guide, which stays open beside the logbook while the user follows it.
    auto *guide = findChild<HelpGuide *>();
    if (!guide) {
        guide = new HelpGuide(this);
        // To the right of the logbook where the screen has room, so the grid stays in view.
        const QRect beside(frameGeometry().topRight() + QPoint(1, 0), guide->size());
        if (const QScreen *screen = this->screen();
            screen && screen->availableGeometry().contains(beside))
            guide->move(beside.topLeft());
    }
    guide->show();
    guide->raise();
    guide->activateWindow();
}

void Zivada::showAbout()
{
    auto *about = new AboutTarvelin(mStore.path(), this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->open();
}

// The bar opens on every flight: the words typed then narrow what the grid shows.
void Zivada::openSearch()
{
    if (!mModel->isSearching() &&
        !LogbookWrite::run(mStore.path(), [this] { mModel->openSearch(); }))
        return;
    mSearchBar->open();
}

void Zivada::closeSearch()
{
    mModel->closeSearch();
    ui.MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

// The flights selected, or the one chosen, for a spreadsheet.
void Zivada::copyRows()
{
    std::pair<int, int> rows;
    if (mRange)
        rows = *mRange;
    else if (const QModelIndex current = ui.MSFlexGrid1->currentIndex(); isChosenFlight(current))
        rows = {current.row(), current.row()};
    else
        return;
    QString text;
    if (LogbookWrite::run(mStore.path(), [&] { text = mModel->rowsText(rows.first, rows.second); }))
        QGuiApplication::clipboard()->setText(text);
}
