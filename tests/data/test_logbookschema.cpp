// Only our schema in a logbook: what a file holds beyond it is named, an optional table of ours
// is taken whether it is there or not, and the store opens none of the rest.
#include "data/sqlite/datevalue.h"
#include "data/sqlite/engineerror.h"
#include "data/sqlite/sqlitefile.h"
#include "data/sqlite/sqlitestatement.h"
#include "data/store/foreignschemaerror.h"
#include "data/store/logbookconnection.h"
#include "data/store/logbookschema.h"
#include "data/store/schemadeclaration.h"
#include "tests/data/craftedlogbooks.h"
#include "tests/support/qtprinters.h"
#include "tests/support/tempprogramfolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace {
class LogbookSchemaTest : public testing::Test
{
protected:
    QStringList foreignIn(const QString &path, const SchemaDeclaration &schema)
    {
        SqliteFile file(path, SqliteFile::Mode::ReadOnly);
        schema.checkShape(file);
        return schema.foreignObjects(file);
    }

    TempProgramFolder folder;
};

// Every crafted file is refused by the store's opening, naming what was found; the file is read
// only.
TEST_F(LogbookSchemaTest, StoreOpensNoLogbookHoldingMoreThanOurSchema)
{
    for (const CraftedLogbook &crafted : CraftedLogbooks::foreign()) {
        SCOPED_TRACE(crafted.name);
        const QString path = folder.path() + "/" + crafted.name + ".mdb";
        crafted.make(path);
        const QByteArray before = CraftedLogbooks::bytes(path);
        try {
            LogbookConnection opened(path);
            ADD_FAILURE() << "opened";
        } catch (const ForeignSchemaError &error) {
            EXPECT_EQ(error.objects(), crafted.found);
        }
        EXPECT_EQ(CraftedLogbooks::bytes(path), before);
    }
    // Our own logbook, as the build makes it, opens.
    EXPECT_NO_THROW(LogbookConnection(folder.databasePath()));
}

// A table of ours that later versions make when first needed: a logbook with it or without it
// is ours, one with another form of it is not.
TEST_F(LogbookSchemaTest, OptionalTableOfOursIsTakenWhetherThereOrNot)
{
    const QByteArray carried = "CREATE TABLE IF NOT EXISTS Tbl_Report (Page INTEGER PRIMARY KEY, "
                               "\"Minutes\" INTEGER)";
    QFile schemaFile(QStringLiteral(TARVELIN_SCHEMA));
    ASSERT_TRUE(schemaFile.open(QIODevice::ReadOnly));
    const SchemaDeclaration schema(schemaFile.readAll(),
                                   {{"Tbl_Vols", {}}, {"Tbl_Avions", {}}, {"Tbl_Report", carried}});

    EXPECT_EQ(foreignIn(folder.databasePath(), schema), QStringList());
    folder.exec(QString::fromUtf8(carried));
    EXPECT_EQ(foreignIn(folder.databasePath(), schema), QStringList());
    EXPECT_EQ(schema.copiedColumns("tbl_report"), QStringList({"Page", "Minutes"}));

    folder.exec("DROP TABLE Tbl_Report");
    folder.exec("CREATE TABLE Tbl_Report (Page, \"Minutes\" TEXT)");
    EXPECT_EQ(foreignIn(folder.databasePath(), schema),
              QStringList{"la table « Tbl_Report » déclarée autrement"});
}

// Tables without a number of their own are copied with the engine's rowid, so their order stays.
TEST_F(LogbookSchemaTest, CopiedColumnsKeepTheOrderOfRowsWithoutANumber)
{
    const SchemaDeclaration &ours = LogbookSchema::declaration();
    EXPECT_EQ(
        ours.copiedColumns("Tbl_Vols"),
        QStringList({"Num", "Date", "Avion", "Type", "Société", "Durée", "Vol", "Commentaires"}));
    EXPECT_EQ(ours.copiedColumns("Tbl_Avions"),
              QStringList({"rowid", "Avion", "Type_Avion", "Société"}));
}

// What a file brings can neither run our functions nor write its own schema.
TEST_F(LogbookSchemaTest, EveryConnectionIsDefensiveAndTrustsNoSchema)
{
    folder.exec("CREATE VIEW jour AS SELECT DateValue('01/02/2020') AS d");
    SqliteFile file(folder.databasePath(), SqliteFile::Mode::ReadWrite);
    registerDateValue(file);
    EXPECT_EQ(SqliteStatement(file, "SELECT DateValue('01/02/2020')").rows(),
              QVector<QVariantList>{{"2020-02-01"}});
    try {
        SqliteStatement(file, "SELECT d FROM jour").rows();
        ADD_FAILURE() << "the view ran DateValue";
    } catch (const EngineError &error) {
        EXPECT_TRUE(error.text().contains("unsafe use of DateValue")) << error.what();
    }
    file.exec("PRAGMA writable_schema = ON");
    EXPECT_THROW(file.exec("UPDATE sqlite_schema SET sql = 'CREATE VIEW jour AS SELECT 1' "
                           "WHERE name = 'jour'"),
                 EngineError);
}

// A FIFO in the logbook's place would hold the opening forever.
TEST_F(LogbookSchemaTest, OnlyARegularFileIsOpened)
{
    const QString fifo = folder.path() + "/tube.mdb";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir(folder.path()).mkdir("dossier.mdb");
    for (const QString &path : {fifo, folder.path() + "/dossier.mdb"}) {
        try {
            LogbookConnection opened(path);
            ADD_FAILURE() << "opened " << path.toStdString();
        } catch (const EngineError &error) {
            EXPECT_EQ(error.text(), "unable to open database file");
        }
    }
}
} // namespace
