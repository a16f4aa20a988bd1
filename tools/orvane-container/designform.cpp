/*
 * The design surface creates hosted controls through ControlLoader and records each one with its
 * program identifier in mPlaced. It keeps the selection in mSelection, and both lists hold guarded
 * pointers so a deleted control reads as null and is skipped. In design mode an event filter on
 * every control and its child widgets turns mouse input into selecting, dragging and property-page
 * requests, and swallows key and wheel input. The layout and each control's property bag are saved
 * to and loaded from a JSON object with a "controls" array. The modified flag and the selection,
 * property and modified signals keep the container window up to date.
 */
#include "orvane-container/designform.h"

#include "hosting/controlloader.h"
#include "hosting/hostedcontrol.h"
#include "hosting/propertybag.h"
#include "orvane-container/designsite.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>

namespace {

// Returns null for a widget that is not a HostedControl.
HostedControl *hostedOf(QWidget *control)
{
    return qobject_cast<HostedControl *>(control);
}

} // namespace

DesignForm::DesignForm(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    setMinimumSize(400, 300);
}

// This creates the control as a child of the form, names it, gives it a DesignSite client site,
// records it and watches its input. It does not initialise, position or show the control;
// addControl uses initNew for a new control and load uses readProperties for a saved one.
QWidget *DesignForm::place(const QString &progId, const QString &name, QString *reason)
{
    QWidget *control =
        ControlLoader::create(progId, QCoreApplication::applicationDirPath(), this, reason);
    if (!control)
        return nullptr;
    control->setObjectName(name);
    hostedOf(control)->setClientSite(new DesignSite(this, control));
    mPlaced.append({control, progId});
    watchInput(control);
    return control;
}

QWidget *DesignForm::addControl(const QString &progId, const QPoint &position, QString *reason)
{
    QWidget *control = place(progId, newName(progId), reason);
    if (!control)
        return nullptr;
    hostedOf(control)->initNew();
    control->move(position);
    // The width is at least 153 and the height never shrinks: a size hint of 100×20 on a control
    // 30 high gives 153×30.
    control->resize(control->sizeHint().expandedTo(QSize(153, control->height())));
    control->show();
    select(control);
    setModified(true);
    return control;
}

// The name is the part after the last dot, or the whole identifier if it has no dot, followed by
// the first number from 1 that no direct child widget already uses as its name. The loop ends
// because the form has finitely many children.
QString DesignForm::newName(const QString &progId) const
{
    // "Orvane.QelCbCalc" gives QelCbCalc1, QelCbCalc2 ... as a form designer names them.
    const QString base = progId.section(QLatin1Char('.'), -1);
    for (int number = 1;; ++number) {
        const QString name = base + QString::number(number);
        if (!findChild<QWidget *>(name, Qt::FindDirectChildrenOnly))
            return name;
    }
}

// Filters go on the control and on the child widgets it has now; widgets it creates later are not
// watched.
void DesignForm::watchInput(QWidget *control)
{
    control->installEventFilter(this);
    for (QWidget *child : control->findChildren<QWidget *>())
        child->installEventFilter(this);
}

void DesignForm::removeSelected()
{
    // The selection is copied before mSelection is cleared, and each control is removed from
    // mPlaced before it is deleted.
    const QList<QWidget *> selected = selection();
    if (selected.isEmpty())
        return;
    mSelection.clear();
    for (QWidget *control : selected) {
        mPlaced.removeIf([control](const Placed &placed) { return placed.widget == control; });
        delete control;
    }
    setModified(true);
    update();
    emit selectionChanged();
}

// This does not touch the modified flag; load sets it after filling the form again.
void DesignForm::removeAll()
{
    mSelection.clear();
    for (const Placed &placed : std::as_const(mPlaced))
        delete placed.widget.data();
    mPlaced.clear();
    update();
    emit selectionChanged();
}

QList<QWidget *> DesignForm::controls() const
{
    QList<QWidget *> result;
    for (const Placed &placed : mPlaced) {
        if (placed.widget)
            result.append(placed.widget);
    }
    return result;
}

// Returns an empty string for a widget the form did not place; controlOf relies on that to
// recognise controls.
QString DesignForm::progIdOf(const QWidget *control) const
{
    for (const Placed &placed : mPlaced) {
        if (placed.widget == control)
            return placed.progId;
    }
    return {};
}

QList<QWidget *> DesignForm::selection() const
{
    QList<QWidget *> result;
    for (const QPointer<QWidget> &control : mSelection) {
        if (control)
            result.append(control);
    }
    return result;
}

QList<QObject *> DesignForm::selectedObjects() const
{
    QList<QObject *> result;
    for (QWidget *control : selection())
        result.append(control);
    return result;
}

// Without addToSelection the selection becomes just this control, or empty if it is null. With it,
// the control's membership is toggled. Repainting and the signal happen in every case.
void DesignForm::select(QWidget *control, bool addToSelection)
{
    if (!addToSelection)
        mSelection.clear();
    if (addToSelection && mSelection.contains(control))
        mSelection.removeAll(control);
    else if (control)
        mSelection.append(control);
    update();
    emit selectionChanged();
}

void DesignForm::clearSelection()
{
    mSelection.clear();
    update();
    emit selectionChanged();
}

void DesignForm::setUserMode(bool userMode)
{
    if (mUserMode == userMode)
        return;
    mUserMode = userMode;
    // Each control is told that the ambient property "UserMode" changed; the repaint shows or
    // hides the selection frames.
    for (QWidget *control : controls())
        hostedOf(control)->ambientChanged(QStringLiteral("UserMode"));
    update();
}

void DesignForm::setModified(bool modified)
{
    // modifiedChanged is emitted only when the flag actually changes value.
    if (mModified == modified)
        return;
    mModified = modified;
    emit modifiedChanged(modified);
}

void DesignForm::controlPropertyChanged(QWidget *control, const QString &name)
{
    setModified(true);
    emit propertyChanged(control, name);
}

// Walks up from the watched widget to the placed direct child of the form, so a press on a button
// inside a control resolves to that control. A non-widget object or an unplaced widget gives null.
QWidget *DesignForm::controlOf(QObject *object) const
{
    for (auto *widget = qobject_cast<QWidget *>(object); widget; widget = widget->parentWidget()) {
        if (widget->parentWidget() == this && !progIdOf(widget).isEmpty())
            return widget;
    }
    return nullptr;
}

bool DesignForm::eventFilter(QObject *watched, QEvent *event)
{
    // In run mode every event reaches the controls unchanged.
    if (mUserMode)
        return QWidget::eventFilter(watched, event);
    QWidget *control = controlOf(watched);
    if (!control)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // designMouse always returns true, so in design mode no mouse event reaches a control.
        return designMouse(control, event);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
        // A control being designed takes no input of its own.
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

bool DesignForm::designMouse(QWidget *control, QEvent *event)
{
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // Positions are taken in form coordinates through the global position, so events from a child
    // widget and from the control itself are measured the same way.
    const QPoint onForm = mapFromGlobal(mouse->globalPosition().toPoint());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            const bool add = mouse->modifiers() & Qt::ControlModifier;
            // Ctrl+click toggles the control and starts no drag. A plain click on a control that
            // is already selected keeps the whole selection, but only the pressed control is
            // dragged.
            if (add || !mSelection.contains(control))
                select(control, add);
            mDragged = add ? nullptr : control;
            mDragStart = onForm;
        }
        break;
    case QEvent::MouseMove:
        // The control moves by the distance since the last event; a press at (50,40) and a move to
        // (55,42) move it by (5,2). mDragStart is then updated so each distance counts once.
        if (mDragged && (mouse->buttons() & Qt::LeftButton) && onForm != mDragStart) {
            mDragged->move(mDragged->pos() + onForm - mDragStart);
            mDragStart = onForm;
            setModified(true);
            update();
        }
        break;
    case QEvent::MouseButtonRelease:
        mDragged = nullptr;
        break;
    case QEvent::MouseButtonDblClick:
        // A double click makes the control the only selection before the property pages are
        // requested for it.
        select(control);
        emit propertyPagesRequested();
        break;
    default:
        break;
    }
    return true;
}

void DesignForm::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (mUserMode)
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DashLine));
    const QList<QWidget *> selected = selection();
    for (QWidget *control : selected) {
        // Each selected control gets a dashed frame just outside its geometry; the small filled
        // square marks the first one.
        const QRect frame = control->geometry().adjusted(-3, -3, 2, 2);
        painter.drawRect(frame);
        // The first selected control is the one the property pages read.
        if (control == selected.first())
            painter.fillRect(QRect(frame.topLeft(), QSize(4, 4)),
                             palette().color(QPalette::Highlight));
    }
}

// Each live control is written with its identifier, name, left, top and width, plus its property
// bag as a JSON array; height is not stored, so load keeps the height the control gives itself.
// QSaveFile replaces the file only when commit succeeds, so a failed write leaves the old file in
// place.
bool DesignForm::save(const QString &path, QString *reason) const
{
    QJsonArray array;
    for (const Placed &placed : mPlaced) {
        if (!placed.widget)
            continue;
        PropertyBag bag;
        hostedOf(placed.widget)->writeProperties(bag);
        const QRect geometry = placed.widget->geometry();
        array.append(QJsonObject{
            {QStringLiteral("progId"), placed.progId},
            {QStringLiteral("name"), placed.widget->objectName()},
            {QStringLiteral("left"), geometry.x()},
            {QStringLiteral("top"), geometry.y()},
            {QStringLiteral("width"), geometry.width()},
            {QStringLiteral("properties"), QJsonDocument::fromJson(bag.toJson()).array()}});
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = QStringLiteral("Le fichier « %1 » ne peut pas être écrit (%2).")
                      .arg(path, file.errorString());
        return false;
    }
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("controls"), array}}).toJson());
    if (!file.commit()) {
        *reason = QStringLiteral("Le fichier « %1 » ne peut pas être écrit (%2).")
                      .arg(path, file.errorString());
        return false;
    }
    return true;
}

// Read or parse failures return false before anything is removed. Otherwise the form is cleared
// and refilled entry by entry, and true is returned even when some controls fail to be created.
// Their reasons are joined with newlines into *reason, which openFile treats as a partial load;
// when all entries succeed, *reason is left untouched.
bool DesignForm::load(const QString &path, QString *reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = QStringLiteral("Le fichier « %1 » ne peut pas être lu (%2).")
                      .arg(path, file.errorString());
        return false;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        !document.object().value(QStringLiteral("controls")).isArray()) {
        *reason = QStringLiteral("Le fichier « %1 » n'est pas une feuille de contrôles.").arg(path);
        return false;
    }
    removeAll();
    QStringList failures;
    for (const QJsonValue &item : document.object().value(QStringLiteral("controls")).toArray()) {
        const QJsonObject object = item.toObject();
        const QString progId = object.value(QStringLiteral("progId")).toString();
        QString name = object.value(QStringLiteral("name")).toString();
        // An empty name, or one already used by an earlier control in the file, is replaced with a
        // fresh name from newName.
        if (name.isEmpty() || findChild<QWidget *>(name, Qt::FindDirectChildrenOnly))
            name = newName(progId);
        QString why;
        QWidget *control = place(progId, name, &why);
        if (!control) {
            failures.append(why);
            continue;
        }
        const PropertyBag bag = PropertyBag::fromJson(
            QJsonDocument(object.value(QStringLiteral("properties")).toArray()).toJson());
        hostedOf(control)->readProperties(bag);
        control->move(object.value(QStringLiteral("left")).toInt(),
                      object.value(QStringLiteral("top")).toInt());
        // A missing width falls back to 153, and the height stays as the control set it.
        control->resize(object.value(QStringLiteral("width")).toInt(153), control->height());
        control->show();
    }
    // The freshly loaded form counts as unmodified, even though placing controls did not mark it.
    setModified(false);
    if (!failures.isEmpty())
        *reason = failures.join(QLatin1Char('\n'));
    return true;
}
