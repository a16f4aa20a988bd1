/*
 * Keeps a window's connection settings and a record set opened from them. It pushes the current
 * row's field values to every bound control whenever the record set's current row changes or
 * refresh replaces the record set.
 */
#include "data/datasource.h"

#include "data/sqliteconnection.h"

#include <QLineEdit>

DataSource::DataSource(QObject *parent)
    : QObject(parent)
    , mRecordset(std::make_unique<Recordset>())
{}

DataSource::~DataSource() = default;

void DataSource::refresh()
{
    // The open connection is reused while the database name still names its file; changing the
    // name opens a new one.
    if (!mConnection || mConnection->path() != mDatabaseName)
        mConnection = std::make_shared<SqliteConnection>(mDatabaseName);
    auto recordset = std::make_unique<Recordset>(mConnection, mRecordSource);
    mRecordset = std::move(recordset);
    QObject::connect(mRecordset.get(), &Recordset::currentChanged, this,
                     &DataSource::showCurrentRow);
    showCurrentRow();
    emit refreshed();
}

void DataSource::open(std::shared_ptr<SqliteConnection> connection, const QString &statement)
{
    mConnection = std::move(connection);
    mConnect = QStringLiteral("Access 2000;");
    mDatabaseName = mConnection->path();
    mRecordSource = statement;
    refresh();
}

void DataSource::bind(const QString &field, std::function<void(const QVariant &)> show)
{
    mBindings.push_back({field, std::move(show)});
}

void DataSource::bind(QLineEdit *box, const QString &field)
{
    bind(field, [box](const QVariant &value) { box->setText(value.toString()); });
}

void DataSource::showCurrentRow()
{
    const Recordset &set = *mRecordset;
    // Off any row, past the end or before the first, each control is given an invalid QVariant, so
    // a QLineEdit is cleared; a row being added counts as on a row.
    const bool onRow = set.editMode() == Recordset::EditMode::AddNew ||
                       (!set.eof() && set.absolutePosition() >= 0);
    for (const Binding &binding : mBindings)
        binding.show(onRow ? set.field(binding.field) : QVariant());
}
