/*
 * Runs the reader program on an Access file and turns the JSON it prints into an AccessDatabase.
 * read checks the program, starts it with the file's path followed by the wanted table names, and
 * waits up to timeoutMs; a timeout, a crash or a nonzero exit each raise their own AccessError.
 * databaseFrom then checks the document's format and completion flag. tableFrom rebuilds each
 * table, with cellValue giving each JSON value the type its column kind calls for.
 */
#include "data/exchange/accesslogbookreader.h"

#include "data/exchange/accesserror.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {
constexpr int expectedFormat = 1;

[[noreturn]] void garbled()
{
    throw AccessError(QStringLiteral("le lecteur Access a rendu une réponse illisible."));
}

QVariant cellValue(const QJsonValue &value, const QString &kind)
{
    if (value.isNull())
        return QVariant();
    // JSON numbers arrive as doubles; an integer column turns them into qint64, and a real one
    // keeps the double.
    if (kind == QLatin1String("integer") && value.isDouble())
        return QVariant(qint64(value.toInteger()));
    if (kind == QLatin1String("real") && value.isDouble())
        return QVariant(value.toDouble());
    if (kind == QLatin1String("boolean") && value.isBool())
        return QVariant(value.toBool());
    // Any string is kept as text whatever the column's kind, which covers text, decimal and date
    // columns; a value fitting none of these cases, such as a number in a text column, marks the
    // answer as garbled.
    if (value.isString())
        return QVariant(value.toString());
    garbled();
}

AccessTable tableFrom(const QJsonObject &object)
{
    AccessTable table;
    table.name = object.value(QLatin1String("name")).toString();
    table.lastAutoNumber = object.value(QLatin1String("lastAutoNumber")).toInteger();
    for (const QJsonValue column : object.value(QLatin1String("columns")).toArray()) {
        table.columns << column[QLatin1String("name")].toString();
        table.kinds << column[QLatin1String("kind")].toString();
    }
    for (const QJsonValue rowValue : object.value(QLatin1String("rows")).toArray()) {
        const QJsonArray row = rowValue.toArray();
        // A row must be an array with one value per column, which also keeps table.kinds[i] in
        // range below.
        if (!rowValue.isArray() || row.size() != table.columns.size())
            garbled();
        QVariantList values;
        for (int i = 0; i < row.size(); ++i)
            values << cellValue(row[i], table.kinds[i]);
        table.rows << values;
    }
    // The reader counts the rows against the table's own count; its answer must agree.
    if (object.value(QLatin1String("rowCount")).toInteger(-1) != table.rows.size())
        throw AccessError(
            QStringLiteral("la table « %1 » n'a pas pu être lue en entier.").arg(table.name));
    return table;
}

AccessDatabase databaseFrom(const QByteArray &output)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(output, &error);
    const QJsonObject root = document.object();
    // A document that is not an object gives an empty root, whose missing format reads as 0 and
    // fails the check; complete must be present and true.
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        root.value(QLatin1String("format")).toInt() != expectedFormat ||
        !root.value(QLatin1String("complete")).toBool())
        garbled();
    AccessDatabase database;
    database.jetVersion = root.value(QLatin1String("jetVersion")).toInt();
    for (const QJsonValue name : root.value(QLatin1String("tableNames")).toArray())
        database.tableNames << name.toString();
    for (const QJsonValue table : root.value(QLatin1String("tables")).toArray())
        database.tables << tableFrom(table.toObject());
    return database;
}
} // namespace

AccessLogbookReader::AccessLogbookReader(QString program)
    : mProgram(std::move(program))
{}

QString AccessLogbookReader::defaultProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tarvelin-access-reader");
}

AccessDatabase AccessLogbookReader::read(const QString &path, const QStringList &tables) const
{
    if (!QFileInfo(mProgram).isExecutable())
        throw AccessError(
            QStringLiteral("le lecteur Access « %1 » est introuvable.").arg(mProgram));
    QProcess reader;
    // Standard error is kept apart so its text never mixes into the JSON read from standard
    // output.
    reader.setProcessChannelMode(QProcess::SeparateChannels);
    // Standard input is the null device, so a child that reads input gets end of file at once.
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.start(mProgram, QStringList{path} + tables);
    if (!reader.waitForStarted())
        throw AccessError(QStringLiteral("le lecteur Access n'a pas pu démarrer : %1.")
                              .arg(reader.errorString()));
    if (!reader.waitForFinished(timeoutMs)) {
        // After kill, the second wait lets the child's end be collected before the error is
        // raised.
        reader.kill();
        reader.waitForFinished();
        throw AccessError(QStringLiteral("la lecture du fichier n'a pas abouti."));
    }
    if (reader.exitStatus() != QProcess::NormalExit)
        throw AccessError(QStringLiteral(
            "le fichier est endommagé : le lecteur Access s'est arrêté en le lisant."));
    if (reader.exitCode() != 0) {
        // Standard error is read only on a nonzero exit, trimmed and shown in parentheses; empty
        // text gives the plain message.
        const QString detail = QString::fromLocal8Bit(reader.readAllStandardError().trimmed());
        throw AccessError(
            detail.isEmpty()
                ? QStringLiteral("le fichier est endommagé ou illisible.")
                : QStringLiteral("le fichier est endommagé ou illisible (%1).").arg(detail));
    }
    return databaseFrom(reader.readAllStandardOutput());
}
