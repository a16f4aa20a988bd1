/*
 * Builds SQLite logbooks that hold our two tables plus extra schema objects, for tests of the
 * schema check. withFlights lays down a regular logbook through TempProgramFolder. crafted wraps
 * that logbook and a case's own statements into a CraftedLogbook whose make runs both, in order,
 * on a path. foreign lists the cases together with the messages the check is expected to give for
 * each.
 */
#pragma once

#include "tests/support/tempprogramfolder.h"

#include <functional>
#include <QFile>
#include <QStringList>
#include <QVector>

// Logbook files from elsewhere, made to harm: each holds our tables with a few flights and
// aircraft, and something more that would change or hide flights once opened or restored.
struct CraftedLogbook
{
    const char *name;
    // Writes the whole case to the path: as crafted builds it, the regular logbook comes first,
    // then the case's statements run on it.
    std::function<void(const QString &path)> make;
    QStringList found; // what the schema check names, in order
};

namespace CraftedLogbooks {
// Runs the statements one by one in the given order, each through rowsOf, and drops any rows they
// return; later statements may rely on objects that earlier ones made.
inline void run(const QString &path, const QStringList &statements)
{
    for (const QString &statement : statements)
        TempProgramFolder::rowsOf(path, statement);
}

// Our logbook with three flights (the last numbers 7, after a deleted one) and two aircraft.
inline void withFlights(const QString &path)
{
    TempProgramFolder::createLogbook(path);
    // Num 8 is inserted and then deleted, so the kept flights stop at 7 while a higher number has
    // already been used.
    run(path, {"INSERT INTO Tbl_Avions VALUES ('F-GKLM', 'DR400', 'AÉROCLUB')",
               "INSERT INTO Tbl_Avions VALUES ('F-HBCD', 'C152', 'ÉCOLE')",
               "INSERT INTO Tbl_Vols (Num, Date, Avion, Type, \"Société\", \"Durée\", Vol, "
               "Commentaires) VALUES (1, '2021-05-01', 'F-GKLM', 'DR400', 'AÉROCLUB', 60, 'S', "
               "'Premier')",
               "INSERT INTO Tbl_Vols (Num, Date, Avion, \"Durée\", Vol) VALUES (2, '2021-05-02', "
               "'F-HBCD', 45, 'D')",
               "INSERT INTO Tbl_Vols (Num, Date, Avion, \"Durée\", Vol, Commentaires) VALUES (7, "
               "'2021-05-03', 'F-GKLM', 90, 'S', 'Navigation')",
               "INSERT INTO Tbl_Vols (Num) VALUES (8)", "DELETE FROM Tbl_Vols WHERE Num = 8"});
}

inline CraftedLogbook crafted(const char *name, const QStringList &statements,
                              const QStringList &found)
{
    return {name,
            [statements](const QString &path) {
                withFlights(path);
                run(path, statements);
            },
            found};
}

inline QVector<CraftedLogbook> foreign()
{
    // In the « vue » case, renaming the table carries the index Tbl_Vols_Date over to vols_caches,
    // so the check also reports that index as declared differently. The « types » case recreates
    // the index after swapping the table, which leaves the table's declaration as the only
    // difference.
    return {
        crafted("purge",
                {"CREATE TRIGGER purge AFTER INSERT ON Tbl_Vols BEGIN DELETE FROM Tbl_Vols WHERE "
                 "Num <> NEW.Num; END"},
                {"le déclencheur « purge »"}),
        crafted("espion",
                {"CREATE TABLE espion (texte)",
                 "CREATE TRIGGER copie AFTER INSERT ON Tbl_Vols BEGIN INSERT INTO espion VALUES "
                 "(NEW.Commentaires); END"},
                {"la table « espion »", "le déclencheur « copie »"}),
        crafted("vue",
                {"ALTER TABLE Tbl_Vols RENAME TO vols_caches",
                 "CREATE VIEW Tbl_Vols AS SELECT * FROM vols_caches",
                 "CREATE TRIGGER avale INSTEAD OF INSERT ON Tbl_Vols BEGIN SELECT 1; END"},
                {"la table « vols_caches »", "l'index « Tbl_Vols_Date » déclaré autrement",
                 "la vue « Tbl_Vols » à la place de la table « Tbl_Vols »",
                 "le déclencheur « avale »"}),
        crafted("autre table", {"CREATE TABLE notes (x)", "INSERT INTO notes VALUES (1)"},
                {"la table « notes »"}),
        crafted("types",
                {"CREATE TABLE vols (Num INTEGER PRIMARY KEY AUTOINCREMENT, Date DATE, Avion TEXT, "
                 "Type TEXT, \"Société\" TEXT, \"Durée\" TEXT, Vol TEXT, Commentaires TEXT)",
                 "INSERT INTO vols SELECT * FROM Tbl_Vols", "DROP TABLE Tbl_Vols",
                 "ALTER TABLE vols RENAME TO Tbl_Vols",
                 "CREATE INDEX Tbl_Vols_Date ON Tbl_Vols (Date)"},
                {"la table « Tbl_Vols » déclarée autrement"}),
        crafted("index manquant", {"DROP INDEX Tbl_Vols_Date"},
                {"l'index « Tbl_Vols_Date » manquant"}),
    };
}

inline QByteArray bytes(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array rather than an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace CraftedLogbooks
