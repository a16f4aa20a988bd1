#pragma once

#include "data/exchange/accesslogbookreader.h"
#include "jet4writer.h"
#include "samplelogbook.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

// A folder holding an old Access logbook "Zivada.mdb" for one test, and a look at every file
// in it, to show what a conversion left and what it did not touch.
class AccessLogbookFixture
{
public:
    AccessLogbookFixture() { writeLogbook(SampleLogbook::flights(), SampleLogbook::aircraft()); }

    void writeLogbook(const QVector<QVariantList> &flights, const QVector<QVariantList> &aircraft,
                      qint32 lastAutoNumber = 0) const
    {
        Jet4Writer writer;
        writer.addTable(Jet4Writer::flightsTable(flights, lastAutoNumber));
        writer.addTable(Jet4Writer::aircraftTable(aircraft));
        writer.write(logbookPath());
    }

    QString logbookPath() const { return mDir.filePath(QStringLiteral("Zivada.mdb")); }
    QString folder() const { return mDir.path(); }

    // Every file of the folder, hidden ones too, with its bytes.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> result;
        const auto names = QDir(mDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &name : names) {
            QFile file(mDir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                result.insert(name, file.readAll());
        }
        return result;
    }

    static AccessLogbookReader reader()
    {
        return AccessLogbookReader(QStringLiteral(TARVELIN_ACCESS_READER));
    }

private:
    QTemporaryDir mDir;
};
