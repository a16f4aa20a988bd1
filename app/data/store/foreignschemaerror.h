#pragma once

#include "data/sqlite/engineerror.h"

#include <QStringList>

// A logbook holding more than our schema, or something else in place of part of it: what was
// found, each in French (see LogbookSchema::foreignObjects). The file is not opened as it is.
class ForeignSchemaError : public EngineError
{
public:
    explicit ForeignSchemaError(const QStringList &objects)
        : EngineError(QStringLiteral("Le carnet contient autre chose que les tables de "
                                     "Tarvelin : %1.")
                          .arg(objects.join(QStringLiteral(", "))))
        , mObjects(objects)
    {}

    const QStringList &objects() const { return mObjects; }

private:
    QStringList mObjects;
};
