/*
 * Runs the mdb-export tool on one table and turns its CSV output into rows of field texts,
 * dropping the header row. If the tool cannot start, crashes or exits non-zero, std::runtime_error
 * is raised with its standard error.
 */
#include "mdbexport.h"

#include <QProcess>
#include <stdexcept>

namespace {
// mdb-export's CSV: commas, texts in double quotes with quotes doubled, newlines kept.
QVector<QStringList> parseCsv(const QString &text)
{
    QVector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one, so the input "a ""b""",c followed by a
            // newline gives the two fields a "b" and c.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                field += text[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                field += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            // A newline ends a row only outside quotes; a newline inside a quoted text stays in
            // the field, which the sample comment's line break relies on.
            rows << (row << field);
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    return rows;
}
} // namespace

QVector<QStringList> mdbExport(const QString &path, const QString &table)
{
    QProcess process;
    process.start(QStringLiteral("mdb-export"),
                  {QStringLiteral("-0"), QStringLiteral("NULL"), QStringLiteral("-T"),
                   QStringLiteral("%Y-%m-%dT%H:%M:%S"), QStringLiteral("-D"),
                   QStringLiteral("%Y-%m-%dT%H:%M:%S"), path, table});
    // A wait of -1 has no time limit; waitForFinished also returns false when the program could
    // not be started.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error("mdb-export failed: " +
                                 process.readAllStandardError().toStdString());
    QVector<QStringList> rows = parseCsv(QString::fromUtf8(process.readAllStandardOutput()));
    if (!rows.isEmpty())
        rows.removeFirst();
    return rows;
}
