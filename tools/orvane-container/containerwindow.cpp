/*
 * The main window puts a DesignForm at its centre and connects the menu actions to inserting and
 * deleting controls, showing property pages, showing a control's about box, and switching between
 * design and run mode. It also opens and saves the form as a JSON file. mFilePath and the form's
 * modified flag together decide the window title and whether Save must ask for a path.
 * maySetFormAside runs before another file is opened and before the window closes, so unsaved
 * changes are offered for saving first.
 */
#include "orvane-container/containerwindow.h"

#include "orvane-container/designform.h"
#include "orvane-container/propertypageframe.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QMetaObject>

namespace {

// This program identifier is prefilled in the insert dialog.
const QString defaultProgId = QStringLiteral("Orvane.QelCbCalc");
const QString fileFilter = QStringLiteral("Feuilles de contrôles (*.json)");
const QString appTitle = QStringLiteral("Conteneur Orvane");

} // namespace

ContainerWindow::ContainerWindow(QWidget *parent)
    : QMainWindow(parent)
{
    ui.setupUi(this);
    mForm = new DesignForm(this);
    setCentralWidget(mForm);
    // The form replaces the placeholder central widget from the generated UI; the ui pointer is
    // cleared so nothing reaches the widget it named.
    delete ui.centralwidget;
    ui.centralwidget = nullptr;

    connect(ui.actOpen, &QAction::triggered, this, &ContainerWindow::askOpen);
    connect(ui.actSave, &QAction::triggered, this, &ContainerWindow::askSave);
    connect(ui.actSaveAs, &QAction::triggered, this, &ContainerWindow::askSaveAs);
    connect(ui.actQuit, &QAction::triggered, this, &QWidget::close);
    connect(ui.actInsert, &QAction::triggered, this, &ContainerWindow::askInsert);
    // Delete acts on the form directly, on whatever is currently selected.
    connect(ui.actDelete, &QAction::triggered, mForm, &DesignForm::removeSelected);
    connect(ui.actProperties, &QAction::triggered, this, &ContainerWindow::showPropertyPages);
    connect(ui.actAbout, &QAction::triggered, this, &ContainerWindow::showAbout);
    // setRunMode calls setChecked only when the action's state differs, so this toggled connection
    // cannot loop.
    connect(ui.actRunMode, &QAction::toggled, this, &ContainerWindow::setRunMode);
    connect(mForm, &DesignForm::selectionChanged, this, &ContainerWindow::updateActions);
    connect(mForm, &DesignForm::modifiedChanged, this, &ContainerWindow::updateTitle);
    connect(mForm, &DesignForm::propertyPagesRequested, this, &ContainerWindow::showPropertyPages);
    // The window starts in design mode, which also sets the status message and the action states.
    setRunMode(false);
    updateTitle();
}

void ContainerWindow::showError(const QString &text)
{
    QMessageBox::warning(this, appTitle, text);
}

// The new control's top is 10, or 10 below the lowest bottom edge among the existing controls;
// with bottoms of 40 and 75 it is 85. The identifier is trimmed, and on failure the form's reason
// is shown and false is returned.
bool ContainerWindow::insertControl(const QString &progId)
{
    // Each new control goes below the last one.
    int top = 10;
    for (const QWidget *control : mForm->controls())
        top = std::max(top, control->geometry().bottom() + 10);
    QString reason;
    if (!mForm->addControl(progId.trimmed(), QPoint(10, top), &reason)) {
        showError(reason);
        return false;
    }
    return true;
}

void ContainerWindow::askInsert()
{
    bool ok = false;
    const QString progId = QInputDialog::getText(this, QStringLiteral("Insérer un contrôle"),
                                                 QStringLiteral("Identificateur de programme :"),
                                                 QLineEdit::Normal, defaultProgId, &ok);
    // Cancelling the dialog or entering only spaces inserts nothing.
    if (ok && !progId.trimmed().isEmpty())
        insertControl(progId);
}

bool ContainerWindow::openFile(const QString &path)
{
    QString reason;
    // A read or parse failure returns before the form is cleared, so the current form stays as it
    // was.
    if (!mForm->load(path, &reason)) {
        showError(reason);
        return false;
    }
    mFilePath = path;
    updateTitle();
    updateActions();
    // load succeeded but left a reason, meaning some entries were skipped. The form is marked
    // modified and the path is forgotten, so the next Save asks for a new file instead of
    // overwriting this one; the method then returns false although the form has changed.
    if (!reason.isEmpty()) {
        // Some controls could not be placed: saving now would drop them from the file.
        showError(reason);
        mForm->setModified(true);
        mFilePath.clear();
        updateTitle();
        return false;
    }
    return true;
}

// Only a successful write records the path and clears the modified flag; on failure both stay as
// they were.
bool ContainerWindow::saveFile(const QString &path)
{
    QString reason;
    if (!mForm->save(path, &reason)) {
        showError(reason);
        return false;
    }
    mFilePath = path;
    mForm->setModified(false);
    updateTitle();
    return true;
}

void ContainerWindow::askOpen()
{
    // The open is abandoned if the user cancels the save prompt or the save fails; an empty path
    // from the dialog means the dialog was cancelled.
    if (!maySetFormAside())
        return;
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Ouvrir"), QString(), fileFilter);
    if (!path.isEmpty())
        openFile(path);
}

void ContainerWindow::askSave()
{
    // A form never saved or opened has no path, so Save behaves like Save As.
    if (mFilePath.isEmpty())
        askSaveAs();
    else
        saveFile(mFilePath);
}

void ContainerWindow::askSaveAs()
{
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Enregistrer sous"), mFilePath,
                                                fileFilter);
    if (path.isEmpty())
        return;
    // A path without a suffix gets ".json" ("feuille" becomes "feuille.json"); any existing suffix
    // is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".json");
    saveFile(path);
}

// Returns whether the current form may be replaced or closed: always if it is unmodified, true
// when changes are discarded, false on Cancel. After Save, the result is whether the modified flag
// was cleared, so a cancelled dialog or a failed write keeps the form.
bool ContainerWindow::maySetFormAside()
{
    if (!mForm->isModified())
        return true;
    const auto answer = QMessageBox::question(
        this, appTitle,
        QStringLiteral("La feuille a été modifiée. Enregistrer les modifications ?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Save) {
        askSave();
        return !mForm->isModified();
    }
    return true;
}

void ContainerWindow::showPropertyPages()
{
    const QList<QObject *> selected = mForm->selectedObjects();
    if (selected.isEmpty())
        return;
    // The frame is modal over every selected object; the form is repainted afterwards so its
    // selection frames follow any change the pages made.
    PropertyPageFrame frame(selected, this);
    frame.exec();
    mForm->update();
}

void ContainerWindow::showAbout()
{
    const QList<QObject *> selected = mForm->selectedObjects();
    if (selected.isEmpty())
        return;
    // ShowAboutFrm is invoked synchronously on the first selected object only; invokeMethod
    // returns false when that object has no invokable method of that name.
    if (!QMetaObject::invokeMethod(selected.first(), "ShowAboutFrm", Qt::DirectConnection))
        showError(QStringLiteral("Ce contrôle n'a pas de boîte « À propos »."));
}

void ContainerWindow::setRunMode(bool run)
{
    mForm->setUserMode(run);
    if (ui.actRunMode->isChecked() != run)
        ui.actRunMode->setChecked(run);
    statusBar()->showMessage(run ? QStringLiteral("Mode exécution")
                                 : QStringLiteral("Mode création"));
    updateActions();
}

// Inserting needs design mode, and Delete and Properties also need a selection. About needs only a
// selection, so it stays available in run mode.
void ContainerWindow::updateActions()
{
    const bool design = !mForm->userMode();
    const bool selected = !mForm->selection().isEmpty();
    ui.actInsert->setEnabled(design);
    ui.actDelete->setEnabled(design && selected);
    ui.actProperties->setEnabled(design && selected);
    ui.actAbout->setEnabled(selected);
}

void ContainerWindow::updateTitle()
{
    const QString name =
        mFilePath.isEmpty() ? QStringLiteral("Sans titre") : QFileInfo(mFilePath).fileName();
    // A new modified form is titled "Sans titre *" followed by " - " and the application title.
    setWindowTitle(
        QStringLiteral("%1%2 - %3")
            .arg(name, mForm->isModified() ? QStringLiteral(" *") : QString(), appTitle));
}

void ContainerWindow::closeEvent(QCloseEvent *event)
{
    // The close is refused while the user cancels the save prompt or saving fails.
    if (maySetFormAside())
        event->accept();
    else
        event->ignore();
}
