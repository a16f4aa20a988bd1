// Flights out to CSV and back in, through real files and real logbooks.
#include "data/exchange/flightcsvimport.h"
#include "data/exchange/flightcsvreader.h"
#include "data/exchange/flightcsvwriter.h"
#include "data/store/flightstore.h"
#include "tests/support/qtprinters.h"
#include "tests/support/tempprogramfolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <QFile>
#include <sys/stat.h>

namespace {
// Num is left out because an import numbers its flights anew. ORDER BY Num keeps insertion order,
// and the accented column names are written as quoted identifiers.
const QString flightsWithoutNum =
    QStringLiteral("SELECT Date, Avion, Type, \"Société\", \"Durée\", Vol, Commentaires FROM "
                   "Tbl_Vols ORDER BY Num");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// What the import previews of some bytes, and every flight it would add.
struct Read
{
    // The whole-file result of the preview: counts, rejected lines, layout and any problem.
    FlightCsvReader::Preview preview;
    // Every flight the reader passed to the callback, doubles included.
    QList<FlightRecord> flights;
};

// Every flight read, the doubles inside the file too.
Read readBytes(const QByteArray &bytes)
{
    FlightCsvReader::Reading everyFlight;
    // Doubles are passed to the callback too, so the list must hold the counted flights plus the
    // counted doubles.
    everyFlight.includeDoubles = true;
    // preview() returns an optional that is dereferenced here, so these bytes must always give a
    // preview.
    Read read{*FlightCsvReader::preview(bytes), {}};
    FlightCsvReader::forEachFlight(
        bytes,
        [&](const FlightRecord &flight) {
            // Each flight is kept in reading order, and the callback returns true every time.
            read.flights << flight;
            return true;
        },
        everyFlight);
    // For example, 2 flights and 1 double in the preview must give exactly 3 callbacks.
    EXPECT_EQ(read.flights.size(), read.preview.flights + read.preview.doubles);
    return read;
}

Read readFile(const QString &path)
{
    QString problem;
    const std::optional<QByteArray> bytes = FlightCsvReader::readFile(path, &problem);
    EXPECT_TRUE(bytes) << problem.toStdString();
    // When the file cannot be read, empty bytes are previewed instead, so the test goes on and
    // reports the problem text alongside the failure.
    return readBytes(bytes.value_or(QByteArray()));
}

class FlightCsvTest : public testing::Test
{
protected:
    // The export target inside the temporary folder, replaced by each test that writes it.
    QString csv() const { return folder.path() + "/vols.csv"; }

    TempProgramFolder folder;
};

TEST_F(FlightCsvTest, ExportIsWhatAFrenchSpreadsheetOpens)
{
    folder.addFlight(QDate(2021, 3, 5), "F-GKLM", "DR400", "Aéroclub", 90, "S",
                     "Vol d'été; \"beau\"\nretour");
    folder.addFlight(QDate(2022, 11, 30), "F-HBCD", "C152", QVariant(), QVariant(), "D", "");

    // write() returns the number of flights written, here both of them.
    EXPECT_EQ(FlightCsvWriter::write(FlightStore(folder.databasePath()), csv()), 2);

    // Expected bytes: the leading bytes and header, then CRLF line ends, dates as dd/mm/yyyy, and
    // quoted texts with inner quotes doubled and the newline kept inside the quotes. Numbers are
    // unquoted. The Null Société and Durée are written as nothing between separators, while the
    // empty comment is written as "".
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
    // A row with a Null date and every other field left to the table's defaults.
    folder.exec("INSERT INTO Tbl_Vols (Date) VALUES (NULL)");
    folder.addFlight(QDate(1999, 12, 31), "0042", "\"", "\"\"", 1440, "S", "\"citation\"");
    // Gaps in the numbering: the import gives new numbers anyway.
    folder.exec("DELETE FROM Tbl_Vols WHERE Num = 2");
    // Adds a line with the same fields as the deleted Num 2 but a different comment. Six rows
    // remain, so the import must number them 1 to 6.
    folder.addFlight(QDate(2020, 6, 22), "F;GK", "A,B", "\"Club\"", 5, "D", ";\n;");
    FlightCsvWriter::write(FlightStore(folder.databasePath()), csv());

    const QString empty = folder.path() + "/vide.mdb";
    // A new, empty logbook file receives the import, so the numbers it gives start from 1.
    TempProgramFolder::createLogbook(empty);
    const Read read = readFile(csv());
    ASSERT_TRUE(read.preview.problem.isEmpty()) << read.preview.problem.toStdString();
    // Each rejected line counts as a failure and names its line, since every exported flight must
    // be read back.
    for (const FlightCsvReader::Rejected &rejected : read.preview.rejected)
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
    const Read read = readBytes(text);
    const FlightCsvReader::Preview &result = read.preview;

    EXPECT_TRUE(result.problem.isEmpty());
    ASSERT_EQ(read.flights.size(), 2);
    EXPECT_EQ(read.flights[0].commentaires, "deux\nlignes");
    EXPECT_EQ(read.flights[1].date, QDate(2020, 2, 1));

    const std::pair<int, const char *> expected[] = {
        {4, "date incorrecte « 31/02/2020 »"}, {5, "date incorrecte « 2020-02-01 »"},
        {6, "durée incorrecte « 1h30 »"},      {7, "durée incorrecte « -5 »"},
        {8, "7 champs au lieu de 8"},          {11, "texte après des guillemets fermés"},
        {13, "guillemets non fermés"},
    };
    ASSERT_EQ(result.rejected.size(), int(std::size(expected)));
    // rejectedCount equals the size of the list when every rejection is listed.
    EXPECT_EQ(result.rejectedCount, result.rejected.size());
    for (int i = 0; i < int(std::size(expected)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(result.rejected[i].line, expected[i].first);
        EXPECT_TRUE(result.rejected[i].reason.startsWith(QString::fromUtf8(expected[i].second)))
            << result.rejected[i].reason.toStdString();
    }
    // text keeps the raw record as it appears in the file, starting with its Num.
    EXPECT_TRUE(result.rejected[0].text.startsWith("2;31/02/2020;F-A"));
}

// Only a file with nothing in it, or bytes that are not text, is refused whole; otherwise the
// header's names choose the columns, and a field no column names is left Null.
TEST_F(FlightCsvTest, OnlyAnEmptyOrBinaryFileIsRefusedAsAWhole)
{
    // Refused whole: no bytes at all, the export's three leading bytes alone, and bytes starting
    // with a database file header.
    const std::pair<QByteArray, const char *> refused[] = {
        {"", "Le fichier est vide."},
        {"\xEF\xBB\xBF", "Le fichier est vide."},
        {QByteArray("SQLite format 3\0\x10\x00\x01", 19) + "\n01/01/2020;F;T;S;1;S\n",
         "Ce n'est pas un fichier texte"},
    };
    for (const auto &[bytes, says] : refused) {
        SCOPED_TRACE(says);
        const Read read = readBytes(bytes);
        EXPECT_TRUE(read.preview.problem.startsWith(QString::fromUtf8(says)))
            << read.preview.problem.toStdString();
        EXPECT_TRUE(read.flights.isEmpty());
    }

    // The unknown Pilote column is ignored. With no comment column, Commentaires is Null, not
    // empty.
    const Read withoutComments = readBytes("Date;Avion;Type;Société;Durée;Vol;Pilote\n"
                                           "01/01/2020;F-A;T;CLUB;1;S;moi\n");
    ASSERT_EQ(withoutComments.flights.size(), 1);
    EXPECT_EQ(withoutComments.flights[0],
              (FlightRecord{QDate(2020, 1, 1), "F-A", "T", "CLUB", 1, "S", QVariant()}));

    // A first line of data is taken as the header: its seven cells name no known column, so no
    // flight is read, yet no problem is reported.
    const Read withoutHeader = readBytes("01/01/2020;F-A;DR400;ACB;60;S;\n");
    EXPECT_TRUE(withoutHeader.preview.problem.isEmpty());
    EXPECT_FALSE(withoutHeader.preview.layout.hasColumns());
    EXPECT_EQ(withoutHeader.preview.header.size(), 7);
    EXPECT_TRUE(withoutHeader.flights.isEmpty());
}

// A spreadsheet saving the file again may write it in its 8-bit code page, with another
// separator, without quotes and with columns in another order.
TEST_F(FlightCsvTest, FileSavedAgainByASpreadsheetIsRead)
{
    // Comma separator, CRLF, columns in another order and unaccented column names. Bytes that are
    // not UTF-8 are decoded from the 8-bit code page, as the expected texts below show, and " 90 "
    // is trimmed to 90.
    const Read read = readBytes("Commentaires,Date,Avion,Type,Societe,Duree,Vol\r\n"
                                "caf\xE9 \x80 \x9C,15/03/2021,F-GKLM,DR400,A\xC9ROCLUB, 90 ,S\r\n");

    ASSERT_TRUE(read.preview.problem.isEmpty()) << read.preview.problem.toStdString();
    ASSERT_EQ(read.flights.size(), 1);
    const FlightRecord &flight = read.flights[0];
    EXPECT_EQ(flight.commentaires, QString::fromUtf8("café € œ"));
    EXPECT_EQ(flight.societe, QString::fromUtf8("AÉROCLUB"));
    EXPECT_EQ(flight.date, QDate(2021, 3, 15));
    EXPECT_EQ(flight.duree, 90);
}

// A spreadsheet opening the export must show these texts, not run them; our import gives them
// back exactly, and also when a spreadsheet saved the file again without quotes.
TEST_F(FlightCsvTest, TextsThatLookLikeFormulasAreWrittenAsTextAndComeBackExactly)
{
    // Each pair is a stored text and the exact cell written for it. A text starting with =, +, -,
    // @, a tab or a carriage return gets one leading apostrophe. "'=déjà" becomes "''=déjà" so
    // that removing one apostrophe gives it back. "'apostrophe" and "a=b" are written unchanged
    // because no formula character starts them.
    const std::pair<const char *, const char *> cases[] = {
        {"=1+1", "\"'=1+1\""},
        {"=HYPERLINK(\"http://x.example\";\"clic\")",
         "\"'=HYPERLINK(\"\"http://x.example\"\";\"\"clic\"\")\""},
        {"+33 6 12 34 56 78", "\"'+33 6 12 34 56 78\""},
        {"-5 min de retard", "\"'-5 min de retard\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"\tcaché", "\"'\tcaché\""},
        {"\rretour", "\"'\rretour\""},
        {"'=déjà protégé", "\"''=déjà protégé\""},
        {"'apostrophe", "\"'apostrophe\""},
        {"a=b", "\"a=b\""},
    };
    for (const auto &[text, cell] : cases)
        folder.addFlight(QDate(2021, 1, 1), "F-GKLM", QString::fromUtf8(text), "CLUB", 60, "S",
                         QString::fromUtf8(text));
    FlightCsvWriter::write(FlightStore(folder.databasePath()), csv());

    const QString exported = QString::fromUtf8(readAll(csv()));
    for (const auto &[text, cell] : cases) {
        SCOPED_TRACE(text);
        const QString expected = QString::fromUtf8(cell);
        EXPECT_TRUE(exported.contains(";" + expected + ";\"CLUB\";60;\"S\";" + expected + "\r\n"))
            << exported.toStdString();
    }
    const QString empty = folder.path() + "/vide.mdb";
    TempProgramFolder::createLogbook(empty);
    // Importing the export into an empty logbook must restore every text, the apostrophes added on
    // export included.
    FlightStore(empty).addFlights(readFile(csv()).flights);
    EXPECT_EQ(TempProgramFolder::rowsOf(empty, flightsWithoutNum), folder.rows(flightsWithoutNum));

    // Unquoted cells as a spreadsheet saves them: the apostrophe before @ and = is removed on
    // reading.
    const Read resaved = readBytes("Date;Avion;Type;Société;Durée;Vol;Commentaires\n"
                                   "01/02/2020;'@F;DR400;CLUB;60;S;'=1+1\n");
    ASSERT_EQ(resaved.flights.size(), 1);
    EXPECT_EQ(resaved.flights[0].avion, "@F");
    EXPECT_EQ(resaved.flights[0].commentaires, "=1+1");
}

// A FIFO or a folder chosen by mistake would hold the reading forever or make no sense.
TEST_F(FlightCsvTest, OnlyARegularFileIsRead)
{
    const QString fifo = folder.path() + "/tube.csv";
    // A named pipe: opening it to read would block until a writer appears, so readFile must refuse
    // it by its type. The second path is the folder itself.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &path : {fifo, folder.path()}) {
        QString problem;
        EXPECT_FALSE(FlightCsvReader::readFile(path, &problem));
        EXPECT_EQ(problem, "« " + path + " » n'est pas un fichier ordinaire.");
    }
}

// A NUL byte or a field longer than a comment can be is never stored: the line is refused with
// its reason and the others are read.
TEST_F(FlightCsvTest, LinesWithANulByteOrAHugeFieldAreRefusedWithTheirReason)
{
    const QByteArray head = "Date;Avion;Type;Société;Durée;Vol;Commentaires\n";
    const QByteArray flight = "01/02/2020;F-A;DR400;CLUB;60;S;";
    // The longest field length the reader accepts, shared with the cases below.
    const int limit = FlightCsvReader::maxFieldLength;
    const QByteArray e = "\xC3\xA9"; // é, two bytes in UTF-8
    struct Case
    {
        const char *name;
        QByteArray line;
        const char *reason; // empty when the line is read
    };
    // At the limit, x's are kept and one more is refused. The limit count of é, twice as many
    // bytes, is also kept, so the limit counts characters, not bytes. A registration eight times
    // the limit is refused as well.
    const Case cases[] = {
        {"nul in quotes", flight + "\"avant" + QByteArray(1, '\0') + "après\"",
         "la ligne contient un caractère nul"},
        {"nul unquoted", "01/02/2020;F-" + QByteArray(1, '\0') + "A;DR400;CLUB;60;S;",
         "la ligne contient un caractère nul"},
        {"longest comment", flight + QByteArray(limit, 'x'), ""},
        {"one character more", flight + QByteArray(limit + 1, 'x'), "un champ a plus de "},
        {"longest in accents", flight + e.repeated(limit), ""},
        {"accents one more", flight + "\"" + e.repeated(limit + 1) + "\"", "un champ a plus de "},
        {"huge registration", "01/02/2020;" + QByteArray(limit * 8, 'F') + ";DR400;CLUB;60;S;",
         "un champ a plus de "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Read read = readBytes(head + c.line + "\n" + flight + "suivant\n");
        // An empty reason means the case line is kept, giving 2 flights; otherwise only the
        // following flight is.
        EXPECT_EQ(read.flights.size(), *c.reason ? 1 : 2);
        EXPECT_EQ(read.flights.last().commentaires, "suivant");
        if (*c.reason) {
            ASSERT_EQ(read.preview.rejected.size(), 1);
            EXPECT_EQ(read.preview.rejected[0].line, 2);
            EXPECT_TRUE(read.preview.rejected[0].reason.startsWith(QString::fromUtf8(c.reason)))
                << read.preview.rejected[0].reason.toStdString();
            // The rejected line's text is stored cut to at most 81 characters, however long the
            // line.
            EXPECT_LE(read.preview.rejected[0].text.size(), 81);
        }
    }
}

// Files from our export, spreadsheets and other logbooks (tests/data/imports), imported as the
// Fichier menu does into a logbook that may already hold flights: what each adds, in order,
// which lines it refuses and why, and how many of its flights are already present.
TEST_F(FlightCsvTest, ImportFixturesAddAndRefuseTheirLines)
{
    using Row = QVariantList;
    // A refused line: where its record starts and the beginning of its reason.
    struct Refused
    {
        int line;
        const char *reason; // its beginning
    };
    struct Case
    {
        const char *file;
        std::function<void(FlightCsvLayout &)> choose; // the user's changes to the guess
        // Whether flights already present count as added.
        bool includeDoubles;
        // The rows the import must append to the logbook, in order, without Num.
        QVector<Row> added;
        std::vector<Refused> refused;
        // How many flights of the file the preview counts as already present.
        qint64 doubles;
    };
    const QVariant null;
    // Leaves the guessed layout untouched.
    const auto keep = [](FlightCsvLayout &) {
    };
    const Case cases[] = {
        {"notre-export.csv",
         keep,
         false,
         {{"2024-03-05", "F-GKLM", "DR400", "Aéroclub", 90, "S", "Vol d'été; \"beau\""},
          {"2024-03-06", "F-HBCD", "C152", null, 45, "D", ""}},
         {{4, "date incorrecte « 2024-03-07 » (jj/mm/aaaa attendu)"}},
         0},
        {"anglais-virgules.csv",
         keep,
         false,
         {{"2024-03-05", "F-GKLM", "DR400", "Aeroclub", 90, "S", "Local, calm"},
          {"2024-03-06", "F-HBCD", "C152", null, 45, "D", null}},
         {{4, "date incorrecte « 05/03/2024 » (aaaa-mm-jj attendu)"},
          {5, "date incorrecte « 2024-02-30 »"},
          {6, "6 champs au lieu de 8"}},
         0},
        {"heures-minutes.csv",
         keep,
         false,
         {{"2023-06-15", "F-GKLM", "DR400", null, 90, "S", null},
          {"2023-06-16", "F-GKLM", "DR400", null, 5, "S", null}},
         {{4, "durée incorrecte « 1:75 » (h:mm attendu)"}, {5, "durée incorrecte « 90 »"}},
         0},
        {"heures-decimales.csv",
         keep,
         false,
         {{"2023-06-15", "F-GKLM", "DR400", "ACB", 90, "S", null},
          {"2023-06-16", "F-GKLM", "DR400", "ACB", 6, "D", "tour de piste"},
          {"2023-06-17", "F-GKLM", "DR400", "ACB", 120, "D", null}},
         {{5, "durée incorrecte « 1h » (des heures comme 1,5 attendues)"}},
         0},
        {"heures-decimales.csv",
         [](FlightCsvLayout &layout) {
             // Without "Instruction" among the kinds, that word is stored as it is in Vol. With
             // Société set to noColumn, every Société is Null.
             layout.kinds.remove("Instruction");
             layout.columns[FlightCsvLayout::Societe] = FlightCsvLayout::noColumn;
         },
         false,
         {{"2023-06-15", "F-GKLM", "DR400", null, 90, "S", null},
          {"2023-06-16", "F-GKLM", "DR400", null, 6, "D", "tour de piste"},
          {"2023-06-17", "F-GKLM", "DR400", null, 120, "Instruction", null}},
         {{5, "durée incorrecte « 1h »"}},
         0},
        {"dates-ambigues.csv",
         keep,
         false,
         {{"2024-05-03", "F-GKLM", "DR400", null, 60, "S", null},
          {"2024-06-04", "F-GKLM", "DR400", null, 60, "S", null}},
         {{4, "date incorrecte « 2024/05/03 » (jj/mm/aaaa attendu)"}},
         0},
        {"dates-ambigues.csv",
         [](FlightCsvLayout &layout) { layout.dates = FlightCsvLayout::DateOrder::MonthDayYear; },
         false,
         {{"2024-03-05", "F-GKLM", "DR400", null, 60, "S", null},
          {"2024-04-06", "F-GKLM", "DR400", null, 60, "S", null}},
         {{4, "date incorrecte « 2024/05/03 » (mm/jj/aaaa attendu)"}},
         0},
        {"windows-1252.csv",
         keep,
         false,
         {{"2020-02-01", "F-GKLM", "DR400", "Aéroclub de l'Étang", 60, "S", "Vent à 20 nœuds, €"}},
         {{3, "durée incorrecte « soixante » (un nombre entier de minutes attendu)"}},
         0},
        {"doubles.csv",
         keep,
         false,
         {{"2024-04-10", "F-GKLM", "DR400", null, 60, "S", "matin"},
          {"2024-04-12", "F-GKLM", "DR400", null, 60, "D", null}},
         {},
         2},
        {"doubles.csv",
         keep,
         true,
         {{"2024-04-10", "F-GKLM", "DR400", null, 60, "S", "matin"},
          {"2024-04-10", "F-GKLM", "DR400", null, 60, "S", "après-midi"},
          {"2024-04-11", "F-GKLM", "DR400", null, 60, "S", "déjà au carnet"},
          {"2024-04-12", "F-GKLM", "DR400", null, 60, "D", null}},
         {},
         2},
    };
    // Each case imports into its own numbered logbook, so no case sees another case's flights.
    int logbookNumber = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString logbook =
            folder.path() + QStringLiteral("/carnet%1.mdb").arg(++logbookNumber);
        TempProgramFolder::createLogbook(logbook);
        FlightStore store(logbook);
        // The flight the doubles file shares with the logbook.
        store.addFlight({QDate(2024, 4, 11), "F-GKLM", "DR400", QVariant(), 60, "S", "au carnet"});
        // The logbook's own row comes first, and its count is used below to cut it off before
        // comparing.
        const QVector<QVariantList> before = TempProgramFolder::rowsOf(logbook, flightsWithoutNum);

        QString problem;
        const QByteArray bytes = *FlightCsvReader::readFile(
            QStringLiteral(TARVELIN_IMPORT_FIXTURES "/") + c.file, &problem);
        // No layout, so it is guessed. The logbook's flight keys let doubles be detected, and
        // includeDoubles comes from the case.
        FlightCsvReader::Reading reading{std::nullopt, store.flightKeys(), c.includeDoubles};
        // A first preview only supplies the guessed layout. The user's changes are applied to it,
        // and a second preview with that fixed layout gives the counts that are checked.
        FlightCsvLayout layout = FlightCsvReader::preview(bytes, reading)->layout;
        c.choose(layout);
        reading.layout = layout;
        const FlightCsvReader::Preview preview = *FlightCsvReader::preview(bytes, reading);
        ASSERT_TRUE(preview.problem.isEmpty()) << preview.problem.toStdString();
        EXPECT_EQ(preview.doubles, c.doubles);
        // The count addFlights must reach; for the doubles.csv case with doubles included, 2
        // flights plus 2 doubles gives 4.
        const qint64 expected = preview.flights + (c.includeDoubles ? preview.doubles : 0);
        ASSERT_TRUE(FlightCsvImport::addFlights(store, bytes, reading, expected));

        EXPECT_EQ(TempProgramFolder::rowsOf(logbook, flightsWithoutNum).mid(before.size()),
                  c.added);
        ASSERT_EQ(preview.rejected.size(), qsizetype(c.refused.size()));
        for (size_t i = 0; i < c.refused.size(); ++i) {
            EXPECT_EQ(preview.rejected[i].line, c.refused[i].line);
            EXPECT_TRUE(
                preview.rejected[i].reason.startsWith(QString::fromUtf8(c.refused[i].reason)))
                << preview.rejected[i].reason.toStdString();
        }
    }
}

// The header says the columns in French or English, whatever their order, case and accents;
// a file of ours is known as such, and its dates are never asked about.
TEST_F(FlightCsvTest, ColumnsAndWritingsAreGuessedFromTheFile)
{
    // English names in another order, and 13 cannot be a month, so dates must be month first with
    // no ambiguity. "1.5" in decimal hours gives 90 minutes, and "Dual" maps to D.
    const Read english = readBytes("Remarks,TOTAL TIME,Registration,Date,Kind\n"
                                   "x,1.5,F-A,03/13/2024,Dual\n");
    // The column of each field, in the order Date, Avion, Type, Société, Durée, Vol, Commentaires;
    // -1 marks a field no column names.
    const std::array<int, FlightCsvLayout::FieldCount> englishColumns = {3, 2, -1, -1, 1, 4, 0};
    EXPECT_EQ(english.preview.layout.columns, englishColumns);
    EXPECT_EQ(english.preview.layout.dates, FlightCsvLayout::DateOrder::MonthDayYear);
    EXPECT_EQ(english.preview.layout.durations, FlightCsvLayout::DurationUnit::DecimalHours);
    ASSERT_EQ(english.flights.size(), 1);
    EXPECT_EQ(english.flights[0].date, QDate(2024, 3, 13));
    EXPECT_EQ(english.flights[0].duree, 90);
    EXPECT_EQ(english.flights[0].vol, "D");
    EXPECT_EQ(english.preview.kindWords, QStringList{"Dual"});
    EXPECT_FALSE(english.preview.datesAmbiguous);

    // A header of ours fixes dates as day first, so 03/05/2024 is 3 May and is never reported as
    // ambiguous.
    const Read ours = readBytes("Num;Date;Avion;Type;Société;Durée;Vol;Commentaires\n"
                                "1;03/05/2024;F-A;DR400;CLUB;60;S;\n");
    EXPECT_TRUE(ours.preview.ownHeader);
    EXPECT_FALSE(ours.preview.datesAmbiguous);
    EXPECT_EQ(ours.flights[0].date, QDate(2024, 5, 3));

    // An unknown header with a day and month both under 13 leaves the date order undecided.
    const Read ambiguous = readBytes("Jour;Immat;Durée\n03/05/2024;F-A;60\n");
    EXPECT_FALSE(ambiguous.preview.ownHeader);
    EXPECT_TRUE(ambiguous.preview.datesAmbiguous);
}

// Our own export imported again into the logbook it came from adds nothing: every flight is
// already present, and listed as such.
TEST_F(FlightCsvTest, OwnExportImportedAgainAddsNothing)
{
    folder.addFlight(QDate(2021, 3, 5), "F-GKLM", "DR400", "Aéroclub", 90, "S", "un");
    folder.addFlight(QDate(2021, 3, 5), "F-GKLM", "DR400", "Aéroclub", 45, "S", "deux");
    folder.addFlight(QDate(2021, 3, 6), "F-HBCD", "C152", QVariant(), QVariant(), "D", "");
    FlightStore store(folder.databasePath());
    FlightCsvWriter::write(store, csv());
    QString problem;
    const QByteArray bytes = *FlightCsvReader::readFile(csv(), &problem);

    // The logbook's own keys let each exported flight be found as already present.
    const FlightCsvReader::Reading reading{std::nullopt, store.flightKeys()};
    const FlightCsvReader::Preview preview = *FlightCsvReader::preview(bytes, reading);
    EXPECT_EQ(preview.flights, 0);
    EXPECT_EQ(preview.doubles, 3);
    ASSERT_EQ(preview.shownDoubles.size(), 3);
    EXPECT_EQ(preview.shownDoubles[1].line, 3);
    EXPECT_EQ(preview.shownDoubles[1].flight.commentaires, "deux");
    // With nothing to add, an expected count of 0 must still succeed and leave three rows.
    EXPECT_TRUE(FlightCsvImport::addFlights(store, bytes, reading, 0));
    EXPECT_EQ(folder.rows("SELECT count(*) FROM Tbl_Vols"), QVector<QVariantList>{{3}});
}

// The process's peak memory from its making on, read where the kernel keeps it. Under
// AddressSanitizer freed memory waits in the sanitizer's quarantine instead of being used
// again, so the peak then tells of the sanitizer, not of the code measured.
class PeakMemory
{
public:
#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer the peak is not compared.
    static constexpr bool measurable = false;
#else
    static constexpr bool measurable = true;
#endif

    // Resets the kernel's peak through clear_refs, then records the current resident size as the
    // base, so only growth after construction is measured.
    PeakMemory()
    {
        QFile clear("/proc/self/clear_refs");
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            ADD_FAILURE() << "the peak memory cannot be reset";
        clear.close();
        mBase = statusKb("VmRSS");
    }

    // The peak minus the base, from kB to bytes: a base of 100,000 kB and a peak of 160,000 kB
    // gives 61,440,000.
    qint64 grownBytes() const
    {
        return (statusKb("VmHWM") - mBase) * 1024;
    }

private:
    // Finds the "Field:" line in /proc/self/status and reads the first number after the colon, in
    // kB. When the field is missing, it reports a failure and returns 0.
    static qint64 statusKb(const QByteArray &field)
    {
        QFile status("/proc/self/status");
        status.open(QIODevice::ReadOnly);
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith(field + ':'))
                return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
        }
        ADD_FAILURE() << "no " << field.constData() << " in /proc/self/status";
        return 0;
    }

    qint64 mBase = 0;
};

// Read, previewed and written as the Fichier menu imports; the memory it took at its peak.
qint64 importedWithin(const QString &csv, const QString &logbook, Read *seen)
{
    // Built before the file is read, so the file's bytes count toward the peak.
    const PeakMemory peak;
    QString problem;
    const std::optional<QByteArray> bytes = FlightCsvReader::readFile(csv, &problem);
    EXPECT_TRUE(bytes) << problem.toStdString();
    // Without a Reading, no logbook keys are given and no flight counts as a double.
    seen->preview = *FlightCsvReader::preview(*bytes);
    FlightStore store(logbook);
    // A default Reading is passed, with the preview's flight count as the expected count.
    EXPECT_TRUE(FlightCsvImport::addFlights(store, *bytes, {}, seen->preview.flights));
    return peak.grownBytes();
}

TEST_F(FlightCsvTest, ImportTakesAFewTimesTheFilesSizeInMemoryWhateverTheFileHolds)
{
    struct Case
    {
        const char *name;
        std::function<void(QFile &)> write;
        qint64 flights;
        qint64 rejected;
    };
    const Case cases[] = {
        {"a line of 50 MB",
         [](QFile &file) {
             // One record whose comment is 50 blocks of 1 MiB, far over the field limit, so it is
             // refused, while the short record after it is added.
             file.write("1;01/02/2020;F-A;DR400;CLUB;60;S;\"");
             const QByteArray block(1 << 20, 'x');
             for (int i = 0; i < 50; ++i)
                 file.write(block);
             file.write("\"\r\n2;01/02/2020;F-A;DR400;CLUB;60;S;court\r\n");
         },
         1, 1},
        {"200,000 flights",
         [](QFile &file) {
             // Num runs from 1 to 200,000, the day cycles through 01 to 28 and each duration is 20
             // plus the index.
             for (int i = 0; i < 200000; ++i)
                 file.write(
                     QStringLiteral("%1;%2/03/2021;F-GKLM;DR400;AÉROCLUB;%3;S;\"Vol n° %1\"\r\n")
                         .arg(i + 1)
                         .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                         .arg(20 + i) // each flight its own, none a double
                         .toUtf8());
         },
         200000, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(csv());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Every case starts with the export's leading bytes and header.
        file.write("\xEF\xBB\xBFNum;Date;Avion;Type;Société;Durée;Vol;Commentaires\r\n");
        c.write(file);
        file.close();
        const QString logbook = folder.path() + "/" + c.name + ".mdb";
        TempProgramFolder::createLogbook(logbook);

        Read read;
        const qint64 grown = importedWithin(csv(), logbook, &read);

        EXPECT_EQ(read.preview.flights, c.flights);
        EXPECT_EQ(read.preview.rejectedCount, c.rejected);
        EXPECT_EQ(TempProgramFolder::rowsOf(logbook, "SELECT count(*) FROM Tbl_Vols"),
                  QVector<QVariantList>{{c.flights}});
        if (PeakMemory::measurable) {
            // For example, a 50 MB file must not grow the peak by 150 MB or more.
            EXPECT_LT(grown, 3 * file.size())
                << grown / (1 << 20) << " MB for a file of " << file.size() / (1 << 20) << " MB";
        }
    }
}
} // namespace
