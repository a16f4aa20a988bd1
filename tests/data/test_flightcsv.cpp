// Flights out to CSV and back in, through real files and real logbooks.
#include "data/exchange/flightcsvreader.h"
#include "data/exchange/flightcsvwriter.h"
#include "data/store/flightstore.h"
#include "tests/support/qtprinters.h"
#include "tests/support/tempprogramfolder.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {
const QString flightsWithoutNum =
    QStringLiteral("SELECT Date, Avion, Type, \"Société\", \"Durée\", Vol, Commentaires FROM "
                   "Tbl_Vols ORDER BY Num");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

class FlightCsvTest : public testing::Test
{
protected:
    QString csv() const { return folder.path() + "/vols.csv"; }

    TempProgramFolder folder;
};

TEST_F(FlightCsvTest, ExportIsWhatAFrenchSpreadsheetOpens)
{
    folder.addFlight(QDate(2021, 3, 5), "F-GKLM", "DR400", "Aéroclub", 90, "S",
                     "Vol d'été; \"beau\"\nretour");
    folder.addFlight(QDate(2022, 11, 30), "F-HBCD", "C152", QVariant(), QVariant(), "D", "");

    EXPECT_EQ(FlightCsvWriter::write(FlightStore(folder.databasePath()), csv()), 2);

    EXPECT_EQ(QString::fromUtf8(readAll(csv())),
              QString::fromUtf8("\xEF\xBB\xBF"
                                "Num;Date;Avion;Type;Société;Durée;Vol;Commentaires\r\n"
                                "1;05/03/2021;\"F-GKLM\";\"DR400\";\"Aéroclub\";90;\"S\";"
                                "\"Vol d'été; \"\"beau\"\"\nretour\"\r\n"
                                "2;30/11/2022;\"F-HBCD\";\"C152\";;;\"D\";\"\"\r\n"));
}

// Every field but Num comes back as it was: accents, quotes, separators, line breaks of every
// kind, spaces, Null and empty texts.
TEST_F(FlightCsvTest, ExportThenImportIntoAnEmptyLogbookGivesTheSameFlights)
{
    folder.addFlight(QDate(2020, 6, 21), "F-GKLM", "DR400", "Société Aéro-Club de l'Île", 75, "S",
                     "Vol été ; très « beau » ✈️");
    folder.addFlight(QDate(2020, 6, 22), "F;GK", "A,B", "\"Club\"", 5, "D",
                     "Il a dit \"bonjour\"; puis \"au revoir\"");
    folder.addFlight(QDate(2020, 6, 23), "F-HBCD", "C152", "CLUB", 60, "S",
                     "ligne 1\nligne 2\r\nligne 3\rfin\tavec tabulation");
    folder.addFlight(QDate(2020, 6, 24), "", "  espaces  ", "", 0, "", "");
    folder.exec("INSERT INTO Tbl_Vols (Date) VALUES (NULL)");
    folder.addFlight(QDate(1999, 12, 31), "0042", "\"", "\"\"", 1440, "S", "\"citation\"");
    // Gaps in the numbering: the import gives new numbers anyway.
    folder.exec("DELETE FROM Tbl_Vols WHERE Num = 2");
    folder.addFlight(QDate(2020, 6, 22), "F;GK", "A,B", "\"Club\"", 5, "D", ";\n;");
    FlightCsvWriter::write(FlightStore(folder.databasePath()), csv());

    const QString empty = folder.path() + "/vide.mdb";
    TempProgramFolder::createLogbook(empty);
    const FlightCsvReader::Result read = FlightCsvReader::readFile(csv());
    ASSERT_TRUE(read.problem.isEmpty()) << read.problem.toStdString();
    for (const FlightCsvReader::Rejected &rejected : read.rejected)
        ADD_FAILURE() << "line " << rejected.line << ": " << rejected.reason.toStdString();
    FlightStore(empty).addFlights(read.flights);

    EXPECT_EQ(TempProgramFolder::rowsOf(empty, flightsWithoutNum), folder.rows(flightsWithoutNum));
    EXPECT_EQ(TempProgramFolder::rowsOf(empty, "SELECT Num FROM Tbl_Vols ORDER BY Num"),
              QVector<QVariantList>({{1}, {2}, {3}, {4}, {5}, {6}}));
}

// Each refused record is reported with the line it starts on and why; the others are kept.
TEST_F(FlightCsvTest, RejectedLinesAreListedWithTheirReasons)
{
    const QByteArray text = "Num;Date;Avion;Type;Société;Durée;Vol;Commentaires\n"
                            "1;01/02/2020;F-A;DR400;CLUB;60;S;\"deux\nlignes\"\n"
                            "2;31/02/2020;F-A;DR400;CLUB;60;S;\n"
                            "3;2020-02-01;F-A;DR400;CLUB;60;S;\n"
                            "4;01/02/2020;F-A;DR400;CLUB;1h30;S;\n"
                            "5;01/02/2020;F-A;DR400;CLUB;-5;S;\n"
                            "6;01/02/2020;F-A;DR400;CLUB;60;S\n"
                            "\n"
                            ";;;;;;;\n"
                            "7;01/02/2020;F-A;DR400;CLUB;60;S;\"fermé\"après\n"
                            "8;1/2/2020;F-A;DR400;CLUB;60;S;ok\n"
                            "9;01/02/2020;F-A;DR400;CLUB;60;S;\"jamais fermé\n";
    const FlightCsvReader::Result result = FlightCsvReader::read(text);

    EXPECT_TRUE(result.problem.isEmpty());
    ASSERT_EQ(result.flights.size(), 2);
    EXPECT_EQ(result.flights[0].commentaires, "deux\nlignes");
    EXPECT_EQ(result.flights[1].date, QDate(2020, 2, 1));

    const std::pair<int, const char *> expected[] = {
        {4, "date incorrecte « 31/02/2020 »"}, {5, "date incorrecte « 2020-02-01 »"},
        {6, "durée incorrecte « 1h30 »"},      {7, "durée incorrecte « -5 »"},
        {8, "7 champs au lieu de 8"},          {11, "texte après des guillemets fermés"},
        {13, "guillemets non fermés"},
    };
    ASSERT_EQ(result.rejected.size(), int(std::size(expected)));
    for (int i = 0; i < int(std::size(expected)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(result.rejected[i].line, expected[i].first);
        EXPECT_TRUE(result.rejected[i].reason.startsWith(QString::fromUtf8(expected[i].second)))
            << result.rejected[i].reason.toStdString();
    }
    EXPECT_TRUE(result.rejected[0].text.startsWith("2;31/02/2020;F-A"));
}

TEST_F(FlightCsvTest, FileWithoutOurColumnsIsRefusedAsAWhole)
{
    const std::pair<QByteArray, const char *> cases[] = {
        {"", "Le fichier est vide."},
        {"\xEF\xBB\xBF", "Le fichier est vide."},
        {"Date;Avion;Type;Société;Durée;Vol\n01/01/2020;F;T;S;1;S\n",
         "la colonne « Commentaires » manque"},
        {"Date;Avion;Type;Société;Durée;Vol;Commentaires;Pilote\n", "« Pilote » est inconnue"},
        {"Date;Date;Avion;Type;Société;Durée;Vol;Commentaires\n", "« Date » est en double"},
        {"01/01/2020;F-A;DR400;CLUB;60;S;\n", "« 01/01/2020 » est inconnue"},
    };
    for (const auto &[bytes, says] : cases) {
        SCOPED_TRACE(says);
        const FlightCsvReader::Result result = FlightCsvReader::read(bytes);
        EXPECT_TRUE(result.problem.contains(QString::fromUtf8(says)))
            << result.problem.toStdString();
        EXPECT_TRUE(result.flights.isEmpty());
    }
}

// A spreadsheet saving the file again may write it in its 8-bit code page, with another
// separator, without quotes and with columns in another order.
TEST_F(FlightCsvTest, FileSavedAgainByASpreadsheetIsRead)
{
    const FlightCsvReader::Result result =
        FlightCsvReader::read("Commentaires,Date,Avion,Type,Societe,Duree,Vol\r\n"
                              "caf\xE9 \x80 \x9C,15/03/2021,F-GKLM,DR400,A\xC9ROCLUB, 90 ,S\r\n");

    ASSERT_TRUE(result.problem.isEmpty()) << result.problem.toStdString();
    ASSERT_EQ(result.flights.size(), 1);
    const FlightRecord &flight = result.flights[0];
    EXPECT_EQ(flight.commentaires, QString::fromUtf8("café € œ"));
    EXPECT_EQ(flight.societe, QString::fromUtf8("AÉROCLUB"));
    EXPECT_EQ(flight.date, QDate(2021, 3, 15));
    EXPECT_EQ(flight.duree, 90);
}

} // namespace
