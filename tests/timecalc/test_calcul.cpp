// The hours-and-minutes calculator through its real widgets, offscreen.
#include "shell/beep.h"
#include "tests/support/uirecorder.h"
#include "timecalc/calcul.h"

#include <memory>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

// Each slot runs against a new Calcul built in init and destroyed in cleanup, with a fresh
// UiRecorder and beep hook, so no total, focus or event carries from one test to the next.
class CalculTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addsTheWorkedExampleThroughEnterAndTheButton();
    void pointSwitchesBoxesWithoutTyping();
    void emptyBoxCountsAsZero();
    void tabGoesFromHoursToMinutes();
    void refusesSixtyMinutesOrMore_data();
    void refusesSixtyMinutesOrMore();
    void refusesAnEmptyPairAndChangesNothing();
    void keepsOnlyDigitsWithinTheLength_data();
    void keepsOnlyDigitsWithinTheLength();
    void filtersPastedTextToDigitsWithinTheLength_data();
    void filtersPastedTextToDigitsWithinTheLength();
    void showsMinutesWithTwoDigitsAndHoursWithout_data();
    void showsMinutesWithTwoDigitsAndHoursWithout();
    void clearIsEnabledOnlyWhileThereIsATotal();
    void sumsMinutesPastSixteenBits();
    void showsTheHelpMessage();
    void quitClosesTheWindow();

private:
    QLineEdit *box(const char *name) const { return window->findChild<QLineEdit *>(name); }
    // The found label is dereferenced at once, so a misspelled name crashes the test instead of
    // failing a comparison.
    QString label(const char *name) const { return window->findChild<QLabel *>(name)->text(); }
    // What a screen reader reads for the label.
    QString accessibleName(const char *name) const
    {
        // Reads the name Qt's accessibility layer reports for the label, checking that the shown
        // total reaches assistive tools as well as the screen.
        return QAccessible::queryAccessibleInterface(window->findChild<QLabel *>(name))
            ->text(QAccessible::Name);
    }
    // Only meaningful while the window is active, which init waits for.
    QWidget *focus() const { return QApplication::focusWidget(); }
    // Types each character into whichever box has the focus at that moment.
    void type(const QString &keys);
    void clickButton(int index);
    // The boxes shown, in order, with "beep" where the beep came.
    QStringList events() const;

    // Declared before window, so even the implicit destruction order drops the window before the
    // recorder its hooks write into.
    std::unique_ptr<UiRecorder> recorder;
    // For each beep, how many recorder events had happened before it; events() uses these
    // positions to place the beeps.
    QList<qsizetype> beepsAt;
    std::unique_ptr<Calcul> window;
};

// The recorder and the beep hook exist before the window is built, so anything it shows or beeps
// from the start is caught.
void CalculTest::init()
{
    recorder = std::make_unique<UiRecorder>();
    beepsAt.clear();
    // A beep before any box records 0, which events() turns into "beep" at the head of the list.
    Beep::setHook([this] { beepsAt << recorder->events().size(); });
    window = std::make_unique<Calcul>();
    window->show();
    // Offscreen, the window has to be made active and waited for before key clicks and focusWidget
    // reach it. The last check pins the starting focus that every test assumes: the hours box.
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(focus(), box("CalcHeures"));
}

void CalculTest::cleanup()
{
    // The window goes first, while the hook and the recorder still exist. The hook is cleared
    // before the recorder it reaches through this is destroyed.
    window.reset();
    Beep::setHook({});
    recorder.reset();
}

// ASCII characters are sent as key clicks, so '.', '\r' and '\b' act as the point, Enter and
// Backspace keys. Other characters, such as é, go as text with an unknown key, because keyClick
// takes a char. Focus is read per character, so after a point the next digit lands in the other
// box.
void CalculTest::type(const QString &keys)
{
    for (const QChar c : keys) {
        if (c.unicode() < 128)
            QTest::keyClick(focus(), char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, focus(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void CalculTest::clickButton(int index)
{
    auto *toolbar = window->findChild<QToolBar *>("Toolbar1");
    // Clicks the tool button Qt made for the window's action at that index, such as Calcul::Add.
    QTest::mouseClick(toolbar->widgetForAction(window->toolbarButton(index)), Qt::LeftButton);
}

QStringList CalculTest::events() const
{
    QStringList merged = recorder->events();
    // Inserts from the last position back to the first, so each insertion leaves the earlier
    // positions valid; events {box:A} with beepsAt {0} become {beep, box:A}.
    for (qsizetype i = beepsAt.size() - 1; i >= 0; --i)
        merged.insert(beepsAt.at(i), QStringLiteral("beep"));
    return merged;
}

// Three pairs are entered three ways: Enter after 1.50, the Add button after .20, and Enter after
// 2.05. Hours sum to 1+0+2 = 3 and minutes to 50+20+5 = 75. total() keeps these uncarried parts,
// while the labels carry 60 minutes into the hours and show 4 and 15.
void CalculTest::addsTheWorkedExampleThroughEnterAndTheButton()
{
    type("1.50\r");
    type(".20");
    clickButton(Calcul::Add);
    type("2.05\r");

    QCOMPARE(window->total().cumulHeures(), 3);
    QCOMPARE(window->total().cumulMinutes(), 75);
    QCOMPARE(label("THeures"), "4");
    QCOMPARE(label("TMinutes"), "15");
    QCOMPARE(accessibleName("THeures"), "4");
    QCOMPARE(accessibleName("TMinutes"), "15");
    QCOMPARE(box("CalcHeures")->text(), "");
    QCOMPARE(box("CalcMinutes")->text(), "");
    QCOMPARE(focus(), box("CalcHeures"));
    QCOMPARE(events(), QStringList());
}

// '1.' fills hours and moves to minutes; '3.' fills minutes and moves back. The next '.' returns
// to minutes, where '0' makes 30, so Enter adds 1 h 30. No point is ever typed into a box.
void CalculTest::pointSwitchesBoxesWithoutTyping()
{
    type("1.");
    QCOMPARE(focus(), box("CalcMinutes"));
    type("3.");
    QCOMPARE(focus(), box("CalcHeures"));
    type(".0\r");

    QCOMPARE(label("THeures"), "1");
    QCOMPARE(label("TMinutes"), "30");
    QCOMPARE(events(), QStringList());
}

// '.15' adds 0 h 15 with the hours box empty. Enter puts the focus back on hours, so '2' alone
// then adds 2 h 0, giving 2 h 15.
void CalculTest::emptyBoxCountsAsZero()
{
    type(".15\r");
    QCOMPARE(label("THeures"), "0");
    QCOMPARE(label("TMinutes"), "15");

    type("2\r");
    QCOMPARE(label("THeures"), "2");
    QCOMPARE(label("TMinutes"), "15");
}

void CalculTest::tabGoesFromHoursToMinutes()
{
    QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(focus(), box("CalcMinutes"));
    QTest::keyClick(focus(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focus(), box("CalcHeures"));
}

// Exactly 60 has its own message; 61 to 99 share the other.
void CalculTest::refusesSixtyMinutesOrMore_data()
{
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("message");
    const QString sixty = QStringLiteral("Hé hé! 60 minutes c'est 1 heures.");
    const QString over = QStringLiteral("Pfft, pas plus de 60 pour les minutes");
    QTest::newRow("60") << "60" << sixty;
    QTest::newRow("61") << "61" << over;
    QTest::newRow("75") << "75" << over;
    QTest::newRow("99") << "99" << over;
}

void CalculTest::refusesSixtyMinutesOrMore()
{
    QFETCH(QString, minutes);
    QFETCH(QString, message);
    // The first pair, 1 h 10, gives the 70-minute total that the refused pair must leave
    // unchanged. The refusal still empties both boxes, returns the focus to hours, and beeps
    // before showing its box.
    type("1.10\r");

    type("2." + minutes + "\r");

    QCOMPARE(events(), QStringList({"beep", "box:" + message}));
    const MessageRequest &shown = recorder->boxes().constFirst();
    QCOMPARE(shown.buttons, MsgButtons::Ok);
    QCOMPARE(shown.icon, MsgIcon::None);
    QCOMPARE(shown.title, "Tarvelin");
    QCOMPARE(window->total().totalMinutes(), 70);
    QCOMPARE(label("THeures"), "1");
    QCOMPARE(label("TMinutes"), "10");
    QCOMPARE(box("CalcHeures")->text(), "");
    QCOMPARE(box("CalcMinutes")->text(), "");
    QCOMPARE(focus(), box("CalcHeures"));
    QVERIFY(window->toolbarButton(Calcul::Clear)->isEnabled());
}

// An empty pair is refused three ways: Enter in hours, Enter in minutes after '.', and the Add
// button. Each gives a beep and a box. The focus stays in the minutes box, and with no total the
// labels stay blank and Clear stays disabled.
void CalculTest::refusesAnEmptyPairAndChangesNothing()
{
    type("\r");
    QCOMPARE(events(), QStringList({"beep", "box:Il faut au moins mettre quelque chose"}));
    QCOMPARE(recorder->boxes().constFirst().title, "Tarvelin");

    type(".\r");
    QCOMPARE(focus(), box("CalcMinutes"));
    clickButton(Calcul::Add);
    QCOMPARE(focus(), box("CalcMinutes"));

    QCOMPARE(events().count("beep"), 3);
    QCOMPARE(recorder->boxes().size(), 3);
    QCOMPARE(box("CalcHeures")->text(), "");
    QCOMPARE(box("CalcMinutes")->text(), "");
    QCOMPARE(label("THeures"), "");
    QCOMPARE(label("TMinutes"), "");
    QVERIFY(!window->toolbarButton(Calcul::Clear)->isEnabled());
}

// '\b' is a Backspace key that erases the 2. Hours keep at most four digits and minutes two. Extra
// digits are dropped, not shifted in, so '98765.4321' leaves 9876 and 43. The 'é' takes the
// non-ASCII path of type().
void CalculTest::keepsOnlyDigitsWithinTheLength_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("minutes");
    QTest::newRow("letters, spaces and signs") << "a1 b,2-+3é"
                                               << "123"
                                               << "";
    QTest::newRow("backspace") << "12\b3"
                               << "13"
                               << "";
    QTest::newRow("four hour digits") << "123456"
                                      << "1234"
                                      << "";
    QTest::newRow("two minute digits") << ".1x23"
                                       << ""
                                       << "12";
    QTest::newRow("both boxes") << "98765.4321"
                                << "9876"
                                << "43";
}

void CalculTest::keepsOnlyDigitsWithinTheLength()
{
    QFETCH(QString, keys);
    QFETCH(QString, hours);
    QFETCH(QString, minutes);

    type(keys);

    QCOMPARE(box("CalcHeures")->text(), hours);
    QCOMPARE(box("CalcMinutes")->text(), minutes);
    QCOMPARE(events(), QStringList());
}

// A paste keeps only the digits of the clipboard text, and only as many as still fit: '12' plus
// '345' gives 1234, and a full minutes box takes nothing.
void CalculTest::filtersPastedTextToDigitsWithinTheLength_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::newRow("hours with a colon") << "CalcHeures"
                                        << ""
                                        << "12:30"
                                        << "1230";
    QTest::newRow("hours, digits past the limit") << "CalcHeures"
                                                  << ""
                                                  << "1a2b3c4d5"
                                                  << "1234";
    QTest::newRow("hours, appended to digits") << "CalcHeures"
                                               << "12"
                                               << "345"
                                               << "1234";
    QTest::newRow("minutes with a leading space") << "CalcMinutes"
                                                  << ""
                                                  << " 15"
                                                  << "15";
    QTest::newRow("minutes, negative") << "CalcMinutes"
                                       << ""
                                       << "-5"
                                       << "5";
    QTest::newRow("minutes, no digit") << "CalcMinutes"
                                       << "4"
                                       << "abc"
                                       << "4";
    QTest::newRow("minutes, full box") << "CalcMinutes"
                                       << "45"
                                       << "6"
                                       << "45";
}

void CalculTest::filtersPastedTextToDigitsWithinTheLength()
{
    QFETCH(QString, boxName);
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    // The box is focused first, so before is typed into it and not into the hours box.
    QLineEdit *target = box(qPrintable(boxName));
    target->setFocus();
    type(before);

    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(target->text(), after);
}

// 0012 is shown as 12. Two halves of 30 make 60 minutes, shown as 1 and 00. 9999 h 59 twice is
// 19998 h 118; carrying 60 gives 19999 and 58.
void CalculTest::showsMinutesWithTwoDigitsAndHoursWithout_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("minutes");
    QTest::newRow("zero") << "0\r"
                          << "0"
                          << "00";
    QTest::newRow("seven minutes") << ".7\r"
                                   << "0"
                                   << "07";
    QTest::newRow("hours typed with zeros") << "0012.05\r"
                                            << "12"
                                            << "05";
    QTest::newRow("minutes carried to an hour") << ".30\r.30\r"
                                                << "1"
                                                << "00";
    QTest::newRow("large hours") << "9999.59\r9999.59\r"
                                 << "19999"
                                 << "58";
}

void CalculTest::showsMinutesWithTwoDigitsAndHoursWithout()
{
    QFETCH(QString, keys);
    QFETCH(QString, hours);
    QFETCH(QString, minutes);

    type(keys);

    QCOMPARE(label("THeures"), hours);
    QCOMPARE(label("TMinutes"), minutes);
}

// Clear resets only the total. The '3' and '2' left in the boxes are then added by Enter as 3 h 2,
// shown as 3 and 02.
void CalculTest::clearIsEnabledOnlyWhileThereIsATotal()
{
    QAction *clear = window->toolbarButton(Calcul::Clear);
    QVERIFY(!clear->isEnabled());

    type("1.45\r");
    QVERIFY(clear->isEnabled());

    // The boxes and the focus are left as they are.
    type("3.2");
    clickButton(Calcul::Clear);
    QVERIFY(!clear->isEnabled());
    QCOMPARE(window->total().totalMinutes(), 0);
    QCOMPARE(label("THeures"), "");
    QCOMPARE(label("TMinutes"), "");
    QCOMPARE(box("CalcHeures")->text(), "3");
    QCOMPARE(box("CalcMinutes")->text(), "2");
    QCOMPARE(focus(), box("CalcMinutes"));

    type("\r");
    QVERIFY(clear->isEnabled());
    QCOMPARE(label("THeures"), "3");
    QCOMPARE(label("TMinutes"), "02");
    QCOMPARE(events(), QStringList());
}

void CalculTest::sumsMinutesPastSixteenBits()
{
    // 600 additions of 59 minutes: 35,400 minutes, past what a 16-bit sum can hold.
    for (int i = 0; i < 600; ++i)
        type(".59\r");

    // 35,400 minutes carry to exactly 590 hours and 0 minutes, shown as 00.
    QCOMPARE(window->total().cumulMinutes(), 35400);
    QCOMPARE(label("THeures"), "590");
    QCOMPARE(label("TMinutes"), "00");
    QCOMPARE(events(), QStringList());
}

// Help lines end with \r\n. Unlike the refusal boxes, which use the title Tarvelin and no icon,
// this box has the Information icon and a title of two spaces.
void CalculTest::showsTheHelpMessage()
{
    clickButton(Calcul::Help);

    const QString text = "Pourquoi ce bout de programme ? \r\n"
                         "Parce qu'à chaque changement de page du Tarvelin\r\n"
                         ", il faut faire quelques calculs d'heure.\r\n"
                         "Un Ch'ti peu fainéant le mec \r\n"
                         " \r\n"
                         "Touche Entrer pour ajouter\r\n"
                         "Touche Point pour passer d'un champ à un autre.\r\n"
                         "Exemple 0H15, tapez .15";
    QCOMPARE(events(), QStringList({"box:" + text}));
    const MessageRequest &shown = recorder->boxes().constFirst();
    QCOMPARE(shown.buttons, MsgButtons::Ok);
    QCOMPARE(shown.icon, MsgIcon::Information);
    QCOMPARE(shown.title, "  ");
}

// Checks the tooltips of the four actions first (Help has none), and that each listed index gives
// a null action. Once Quit is clicked, the window object is still there to be asked and is no
// longer visible.
void CalculTest::quitClosesTheWindow()
{
    const QStringList tips = {"Quitter", "Ajouter", "Effacer", ""};
    const int indices[] = {Calcul::Quit, Calcul::Add, Calcul::Clear, Calcul::Help};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(window->toolbarButton(indices[i])->toolTip(), tips.at(i));
    for (int index : {1, 3, 5, 7, 8, 9, 10, 11, 12, 13})
        QVERIFY(!window->toolbarButton(index));

    clickButton(Calcul::Quit);
    QVERIFY(!window->isVisible());
}

// QTEST_MAIN builds the QApplication and runs the slots. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(CalculTest)
#include "test_calcul.moc"
