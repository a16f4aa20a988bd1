/*
 * Converts an old Access logbook at start, but only if the user agrees. A file without the Access
 * header passes untouched, and a refusal ends the program. A conversion reports its counts; on
 * AccessError it reports the reason with its first letter capitalised, and the program ends. The
 * wait cursor is set only around the conversion and is restored on both outcomes before any
 * message box shows.
 */
#include "shell/accesslogbookoffer.h"

#include "data/exchange/accesserror.h"
#include "data/exchange/accessfile.h"
#include "data/exchange/accesslogbookconversion.h"
#include "shell/messagebox.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>

bool AccessLogbookOffer::run(const QString &logbookPath, const AccessLogbookReader &reader)
{
    // Only the file header decides, so a logbook already in the current format answers true at
    // once.
    if (!AccessFile::hasAccessHeader(logbookPath))
        return true;
    const QString name = QFileInfo(logbookPath).fileName();
    const QString question =
        QStringLiteral("Le carnet « %1 » est au format Access de l'ancien programme.\n\n"
                       "Le convertir au format de Tarvelin ? L'original sera gardé tel quel "
                       "sous un autre nom.\nSans conversion, Tarvelin ne peut pas l'ouvrir et "
                       "s'arrête.")
            .arg(name);
    // Any answer but Yes ends the program, closing the box included, since the unconverted logbook
    // cannot be opened.
    if (MessageBox::show(question, MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return false;

    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    try {
        const auto result = AccessLogbookConversion(reader).convert(logbookPath);
        // Restored before the result box, so the box does not show under the wait cursor.
        QGuiApplication::restoreOverrideCursor();
        MessageBox::show(QStringLiteral("Le carnet a été converti : %1 vols et %2 avions.\n"
                                        "L'original Access est gardé sous le nom « %3 ».")
                             .arg(result.flights)
                             .arg(result.aircraft)
                             .arg(QFileInfo(result.keptOriginal).fileName()),
                         MsgButtons::Ok, MsgIcon::Information);
        return true;
    } catch (const AccessError &error) {
        QGuiApplication::restoreOverrideCursor();
        QString why = error.text();
        if (!why.isEmpty())
            why[0] = why[0].toUpper();
        MessageBox::show(QStringLiteral("Le carnet Access « %1 » n'a pas pu être converti.\n\n"
                                        "%2\n\nLe fichier n'a pas été modifié.")
                             .arg(name, why),
                         MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
}
