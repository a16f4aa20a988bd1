/*
 * Turns an engine failure into a short French sentence for the user. The extended code of a
 * leftover journal is tested first, then the primary code, and the engine's own text is the
 * fallback.
 */
#include "data/store/logbookfileerror.h"

#include "data/sqlite/engineerror.h"

#include <sqlite3.h>

QString LogbookFileError::reason(const EngineError &error)
{
    // Tested before the mask below, which would fold this extended code into the plain read-only
    // case.
    if (error.code() == SQLITE_READONLY_ROLLBACK)
        return QStringLiteral("un journal laissé par un programme interrompu se trouve à côté "
                              "et doit d'abord être appliqué");
    // The low byte is the primary code, so an extended code such as SQLITE_IOERR_WRITE lands in
    // its family's case.
    switch (error.code() & 0xff) {
    case SQLITE_NOTADB:
        return QStringLiteral("ce n'est pas une base de données");
    case SQLITE_CORRUPT:
        return QStringLiteral("le fichier est endommagé");
    case SQLITE_CANTOPEN:
        return QStringLiteral("le fichier ne peut pas être ouvert");
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return QStringLiteral("le fichier ne peut pas être modifié");
    case SQLITE_FULL:
        return QStringLiteral("le disque est plein");
    case SQLITE_IOERR:
        return QStringLiteral("erreur de lecture ou d'écriture sur le disque");
    default:
        return error.text();
    }
}

LogbookFileError LogbookFileError::from(const EngineError &error, const QString &what)
{
    if (error.isBusy())
        return LogbookFileError(what + QStringLiteral(" est utilisé par un autre programme."),
                                true);
    return LogbookFileError(what + QStringLiteral(" : ") + reason(error) + QStringLiteral("."));
}
