/*
 * A bar, hidden at first, with a labelled search box. Each edit of the box is passed on as
 * wordsChanged, and open shows the bar focused. Esc, caught by an event filter on the box, empties
 * it without a signal, hides the bar and emits closed.
 */
#include "logbook/flightsearchbar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

FlightSearchBar::FlightSearchBar(QWidget *parent)
    : QWidget(parent)
    , mBox(new QLineEdit(this))
{
    setObjectName(QStringLiteral("BarreRecherche"));
    mBox->setObjectName(QStringLiteral("Rechercher"));
    mBox->setAccessibleName(QStringLiteral("Rechercher"));
    mBox->setClearButtonEnabled(true);
    auto *label = new QLabel(QStringLiteral("&Rechercher :"), this);
    // The label's &R makes Alt+R put the focus in the box.
    label->setBuddy(mBox);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(label);
    layout->addWidget(mBox, 1);
    connect(mBox, &QLineEdit::textChanged, this, &FlightSearchBar::wordsChanged);
    mBox->installEventFilter(this);
    hide();
}

void FlightSearchBar::open()
{
    show();
    mBox->setFocus(Qt::ShortcutFocusReason);
    // Selecting the words left from before lets the first key typed replace them.
    mBox->selectAll();
}

void FlightSearchBar::close()
{
    // Emptied quietly: closing shows every flight anyway.
    {
        const QSignalBlocker quiet(mBox);
        mBox->clear();
    }
    hide();
    emit closed();
}

bool FlightSearchBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mBox && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
