#pragma once

#include "data/accesslogbookreader.h"
#include "jet4writer.h"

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
    static QVector<QVariantList> sampleFlights()
    {
        return {
            {1, QDate(2019, 6, 2), "F-GKLM", "DR400", "Aéroclub d'Étampes", 90, "S",
             "Premier solo, \"enfin\"\nbon vent"},
            {2, QDate(2019, 6, 9), "F-GKLM", "DR400", "Aéroclub d'Étampes", 45, "D", ""},
            {5, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
            {40000, QDate(2024, 2, 29), "F-BXYZ", "C152", "ÇA VOLE", 1, "S", "Ω"},
        };
    }
    static QVector<QVariantList> sampleAircraft()
    {
        return {{"F-GKLM", "DR400", "AÉROCLUB D'ÉTAMPES"}, {QVariant(), "C152", ""}};
    }

    AccessLogbookFixture() { writeLogbook(sampleFlights(), sampleAircraft()); }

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
