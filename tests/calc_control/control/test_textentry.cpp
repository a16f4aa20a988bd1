// Typing into the control's text box, in a comma locale and a dot locale: the key filter, the
// separator rules, the one-key commands, the operators, F4, F9, Locked and the output format
// applied when the box loses the focus.

#include "calculatorwatch.h"
#include "control/dropbutton.h"
#include "control/qelcbcalc.h"
#include "control/systembeep.h"
#include "dropdown/frmcalc.h"
#include "testsite.h"

#include <QClipboard>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// Each test builds its own control with makeControl. init resets the counters before every test
// and every data row, and cleanup destroys the host and restores the default locale afterwards.
class TestTextEntry : public QObject
{
    Q_OBJECT

private:
    // Owns the parent widget, so resetting it also deletes mControl and mOther, which are its Qt
    // children.
    std::unique_ptr<QWidget> mHost;
    // Owned by mHost, not by this pointer, and left dangling after cleanup until the next
    // makeControl.
    QelCbCalc *mControl = nullptr;
    // A second box that takes the focus in leaveControl, so the control loses it and runs its
    // focus-out handling.
    QLineEdit *mOther = nullptr;
    // Lives as long as the test object, so it outlives every control given to it, and its changed
    // list is never cleared between tests.
    TestSite mSite;
    // Incremented by the hook installed in init, so each refused key can be counted against a
    // row's expected beeps.
    int mBeeps = 0;
    // Passed to whenCalculatorOpens. The tests read it as the number of times the calculator came
    // up, and several of them assert 0 to show that a key did not open it.
    int mOpenings = 0;

    // Looked up by object name on every call. Qt's findChild gives nullptr if no child has that
    // name.
    QLineEdit *txtCalc() const { return mControl->findChild<QLineEdit *>("txtCalc"); }

    // A control made in `locale`, its text box holding `text` and the focus.
    void makeControl(const QLocale &locale, const QString &text)
    {
        // Set before the control is built, because the calculator engine takes its separator and
        // messages when it is created (see separatorAndMessageAreTakenAtCreation in the engine
        // tests).
        QLocale::setDefault(locale);
        // Assigning a new host deletes any host and control left from an earlier call.
        mHost = std::make_unique<QWidget>();
        mControl = new QelCbCalc(mHost.get());
        mControl->setClientSite(&mSite);
        mControl->initNew();
        mControl->setGeometry(10, 10, 153, mControl->height());
        mOther = new QLineEdit(mHost.get());
        mOther->setGeometry(10, 60, 100, 25);
        // Focus is only given inside the active window, so the test waits for activation before
        // setFocus; otherwise leaveControl would not trigger a focus-out.
        mHost->show();
        mHost->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mHost.get()));
        txtCalc()->setFocus();
        // setText writes the text directly, without key events, so the start text skips the key
        // filter that the keys typed afterwards go through.
        txtCalc()->setText(text);
    }

    // Each use registers the actions right before the key that opens the calculator, and each set
    // of actions ends with a Return to the calculator, so it has closed before the test checks
    // Value.
    void whenOpen(std::function<void(FrmCalc *)> actions)
    {
        whenCalculatorOpens(this, mOpenings, std::move(actions));
    }

    // The tests expect this focus-out to put the value and apply the output format; for example,
    // typed "-5" becomes "-5," with Value -5.
    void leaveControl() { mOther->setFocus(); }

private slots:
    void init()
    {
        mBeeps = 0;
        mOpenings = 0;
        // The hook counts beeps for the assertions and is cleared again in cleanup.
        SystemBeep::setHook([this] { ++mBeeps; });
    }

    void cleanup()
    {
        mHost.reset();
        SystemBeep::setHook({});
        // Puts back the comma locale as the default, so a row that switched to the dot locale does
        // not leak into the next test.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        // Fails the test if a calculator is still open, which would otherwise catch the next
        // test's keys.
        QVERIFY(!openCalculator());
    }

    // Each row gives the start text, the keys typed and the resulting text and beep count. For
    // example, in the comma locale either separator key types ",", and "%" on "50," gives 50 / 100
    // = "0,5".
    void typing_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        const QLocale comma(QLocale::French, QLocale::France);
        const QLocale dot(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("empty, comma key") << comma << ""
                                          << ","
                                          << "0," << 0;
        QTest::newRow("empty, dot key, comma locale") << comma << ""
                                                      << "."
                                                      << "0," << 0;
        QTest::newRow("empty, comma key, dot locale") << dot << ""
                                                      << ","
                                                      << "0." << 0;
        // A second separator is dropped without a beep, unlike a letter.
        QTest::newRow("second separator refused") << comma << "12,"
                                                  << "."
                                                  << "12," << 0;
        QTest::newRow("dot types the comma") << comma << "12"
                                             << "."
                                             << "12," << 0;
        QTest::newRow("comma types the dot") << dot << "12"
                                             << ","
                                             << "12." << 0;
        QTest::newRow("digit replaces a lone zero") << comma << "0"
                                                    << "7"
                                                    << "7" << 0;
        QTest::newRow("digits after a separator") << comma << "0,"
                                                  << "25"
                                                  << "0,25" << 0;
        QTest::newRow("letter beeps") << comma << "5,"
                                      << "a"
                                      << "5," << 1;
        // One beep per refused key: the blank and the Enter give two.
        QTest::newRow("blank and enter beep") << comma << "5,"
                                              << " \r"
                                              << "5," << 2;
        QTest::newRow("leading minus on empty text") << comma << ""
                                                     << "-5"
                                                     << "-5" << 0;
        // "%" on text that is no number is not taken as a command and is typed as an ordinary
        // character.
        QTest::newRow("command on a non-number is typed") << comma << "-"
                                                          << "%"
                                                          << "-%" << 0;
        QTest::newRow("percent") << comma << "50,"
                                 << "%"
                                 << "0,5" << 0;
        // A command that cannot apply (percent or reciprocal of zero, root of a negative) leaves
        // the text unchanged and does not beep.
        QTest::newRow("percent of zero") << comma << "0,"
                                         << "%"
                                         << "0," << 0;
        QTest::newRow("square root") << comma << "4,"
                                     << "@"
                                     << "2," << 0;
        QTest::newRow("square root of a negative") << comma << "-4,"
                                                   << "@"
                                                   << "-4," << 0;
        QTest::newRow("reciprocal") << dot << "4."
                                    << "R"
                                    << "0.25" << 0;
        QTest::newRow("reciprocal of zero") << comma << "0,"
                                            << "r"
                                            << "0," << 0;
    }

    // The check that mOpenings is 0 shows that none of these keys, the commands included, opened
    // the calculator.
    void typing()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        makeControl(locale, start);
        QTest::keyClicks(txtCalc(), keys);
        QCOMPARE(txtCalc()->text(), text);
        QCOMPARE(mBeeps, beeps);
        QCOMPARE(mOpenings, 0);
    }

    // The control puts a value and takes the focus, as the logbook does: typing replaces the
    // whole value, and every typing rule looks at the text as it will be once replaced.
    void typingOverAPutValue_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("valueAfterLeaving");
        const QLocale fr(QLocale::French, QLocale::France);
        const QLocale en(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("fr digits replace zero") << fr << 0.0 << 0 << "12,5"
                                                << "12,5" << 12.5;
        QTest::newRow("en digits replace zero") << en << 0.0 << 0 << "12.5"
                                                << "12.5" << 12.5;
        QTest::newRow("fr separator first") << fr << 8.0 << 0 << ",5"
                                            << "0,5" << 0.5;
        QTest::newRow("en separator first") << en << 8.0 << 0 << ",5"
                                            << "0.5" << 0.5;
        QTest::newRow("fr minus starts a negative number") << fr << 8.0 << 0 << "-3"
                                                           << "-3" << -3.0;
        QTest::newRow("fr dot after lone minus") << fr << 8.0 << 0 << "-.5"
                                                 << "-0,5" << -0.5;
        QTest::newRow("en comma after lone minus") << en << 8.0 << 0 << "-,5"
                                                   << "-0.5" << -0.5;
        QTest::newRow("fr currency value replaced") << fr << 12.0 << 1 << "5"
                                                    << "5" << 5.0;
        QTest::newRow("en standard value replaced") << en << 1234.5 << 8 << "7"
                                                    << "7" << 7.0;
    }

    // The box is left first so that Value is put from outside, and entering afterwards has to
    // select the whole text; the check right after setFocus proves this.
    void typingOverAPutValue()
    {
        QFETCH(QLocale, locale);
        QFETCH(double, value);
        QFETCH(int, format);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(double, valueAfterLeaving);
        makeControl(locale, "");
        leaveControl();
        mControl->setProperty("OutPutFormat", format);
        mControl->setProperty("Value", value);
        mControl->setFocus();
        QCOMPARE(txtCalc()->selectedText(), txtCalc()->text());
        QTest::keyClicks(txtCalc(), keys);
        QCOMPARE(txtCalc()->text(), text);
        QCOMPARE(mOpenings, 0);
        leaveControl();
        QCOMPARE(mControl->Value(), valueAfterLeaving);
    }

    // A value shown in an output format is edited as its plain number, and the format comes
    // back when the box is left.
    void editingAFormattedValue_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("left");
        QTest::addColumn<double>("valueAfterLeaving");
        const QLocale fr(QLocale::French, QLocale::France);
        const QLocale en(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("fr currency, digit") << fr << 1 << 12.0 << "5"
                                            << "12,5"
                                            << "12,50\u00A0€" << 12.5;
        QTest::newRow("en currency, digit") << en << 1 << 12.0 << "5"
                                            << "12.5"
                                            << "$12.50" << 12.5;
        // Backspace on "($64.00)" works on the plain "-64,", so it removes the separator and
        // leaves "-64".
        QTest::newRow("en negative currency, backspace") << en << 1 << -64.0 << "\b"
                                                         << "-64"
                                                         << "($64.00)" << -64.0;
        QTest::newRow("fr standard, digit") << fr << 8 << 1234.0 << "5"
                                            << "1234,5"
                                            << "1\u202F234,50" << 1234.5;
        QTest::newRow("en standard, digits") << en << 8 << 1234.0 << "56"
                                             << "1234.56"
                                             << "1,234.56" << 1234.56;
        // The plain text "1500." already holds a separator, so "." is refused and only "2" is
        // added.
        QTest::newRow("en scientific, separator refused") << en << 7 << 1500.0 << ".2"
                                                          << "1500.2"
                                                          << "1.50E+03" << 1500.0;
    }

    void editingAFormattedValue()
    {
        QFETCH(QLocale, locale);
        QFETCH(int, format);
        QFETCH(double, value);
        QFETCH(QString, keys);
        QFETCH(QString, edited);
        QFETCH(QString, left);
        QFETCH(double, valueAfterLeaving);
        makeControl(locale, "");
        mControl->setProperty("OutPutFormat", format);
        mControl->setProperty("Value", value);
        // Clearing the selection makes the keys append to the plain text instead of replacing it.
        txtCalc()->end(false); // the caret after the text, nothing selected
        QTest::keyClicks(txtCalc(), keys);
        QCOMPARE(txtCalc()->text(), edited);
        leaveControl();
        QCOMPARE(txtCalc()->text(), left);
        QCOMPARE(mControl->Value(), valueAfterLeaving);
    }

    // Each command rewrites the text and puts Value at once, with no need to leave the box. The
    // refused reciprocal of "0," leaves Value at 2.0 from the earlier square root.
    void commandsPutTheValue()
    {
        makeControl(QLocale(QLocale::French, QLocale::France), "50,");
        QTest::keyClick(txtCalc(), '%');
        QCOMPARE(mControl->Value(), 0.5);
        QCOMPARE(txtCalc()->cursorPosition(), txtCalc()->text().length());
        txtCalc()->setText("4,");
        QTest::keyClick(txtCalc(), '@');
        QCOMPARE(mControl->Value(), 2.0);
        txtCalc()->setText("0,");
        QTest::keyClick(txtCalc(), 'r');
        QCOMPARE(mControl->Value(), 2.0);
    }

    // "+" opens the calculator with 5 as its first operand and "+" pending. The box follows the
    // calculator's display while it is open, and Return evaluates 5 + 3 = 8. Opening from the
    // keyboard leaves the drop button up.
    void operatorOpensTheCalculatorWithTheOperatorPending()
    {
        makeControl(QLocale(QLocale::French, QLocale::France), "5,");
        auto *drop = mControl->findChild<DropButton *>("cmdDrop");
        whenOpen([this, drop](FrmCalc *calc) {
            QVERIFY(!drop->isDown());
            QCOMPARE(calc->engine().opFlag(), QStringLiteral("+"));
            QCOMPARE(txtCalc()->text(), QStringLiteral("5,"));
            QTest::keyClick(calc, '3');
            QCOMPARE(txtCalc()->text(), QStringLiteral("3,"));
            QTest::keyClick(calc, Qt::Key_Return);
        });
        QTest::keyClick(txtCalc(), '+');
        QCOMPARE(mOpenings, 1);
        QCOMPARE(mControl->Value(), 8.0);
        QCOMPARE(txtCalc()->text(), QStringLiteral("8,"));
        // Typing after the calculator closed replaces its result.
        QTest::keyClick(txtCalc(), '7');
        QCOMPARE(txtCalc()->text(), QStringLiteral("7"));
    }

    // Shift+F4 and Ctrl+Down open the calculator, but Down alone does not. Return with nothing
    // pending closes it on the loaded 7, so Value stays 7.
    void f4AndControlDownOpenButDownAloneDoesNot()
    {
        makeControl(QLocale(QLocale::French, QLocale::France), "7,");
        auto *drop = mControl->findChild<DropButton *>("cmdDrop");
        const auto closeAtOnce = [drop](FrmCalc *calc) {
            QVERIFY(!drop->isDown());
            QTest::keyClick(calc, Qt::Key_Return);
        };
        whenOpen(closeAtOnce);
        QTest::keyClick(txtCalc(), Qt::Key_F4, Qt::ShiftModifier);
        QCOMPARE(mOpenings, 1);
        whenOpen(closeAtOnce);
        QTest::keyClick(txtCalc(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(mOpenings, 2);
        QTest::keyClick(txtCalc(), Qt::Key_Down);
        QCOMPARE(mOpenings, 2);
        QCOMPARE(mControl->Value(), 7.0);
    }

    // The box shows what the calculator opened on at once, not only after the first key.
    void theBoxShowsTheCalculatorsDisplayFromTheOpening_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no number") << "-"
                                   << "0,";
        QTest::newRow("whole number") << "12"
                                      << "12,";
    }

    // The comparison runs in the opening callback before any key reaches the calculator, so it
    // proves the box was updated on the opening itself.
    void theBoxShowsTheCalculatorsDisplayFromTheOpening()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        makeControl(QLocale(QLocale::French, QLocale::France), typed);
        whenOpen([this, shown](FrmCalc *calc) {
            QCOMPARE(txtCalc()->text(), shown);
            QCOMPARE(calc->display(), shown);
            QTest::keyClick(calc, Qt::Key_Escape);
            QTest::keyClick(calc, Qt::Key_Return);
        });
        QTest::keyClick(txtCalc(), Qt::Key_F4);
        QCOMPARE(mOpenings, 1);
    }

    // F9 toggles the minus sign on a number, leaves zero and empty text unchanged, and does not
    // beep in either case.
    void f9ChangesTheSign()
    {
        makeControl(QLocale(QLocale::French, QLocale::France), "5,");
        QTest::keyClick(txtCalc(), Qt::Key_F9);
        QCOMPARE(txtCalc()->text(), QStringLiteral("-5,"));
        QTest::keyClick(txtCalc(), Qt::Key_F9);
        QCOMPARE(txtCalc()->text(), QStringLiteral("5,"));
        txtCalc()->setText("0,");
        QTest::keyClick(txtCalc(), Qt::Key_F9);
        QCOMPARE(txtCalc()->text(), QStringLiteral("0,"));
        txtCalc()->clear();
        QTest::keyClick(txtCalc(), Qt::Key_F9);
        QCOMPARE(txtCalc()->text(), QString());
        QCOMPARE(mBeeps, 0);
    }

    void leavingTheControlPutsTheValue()
    {
        makeControl(QLocale(QLocale::French, QLocale::France), "");
        QTest::keyClicks(txtCalc(), "-5");
        leaveControl();
        QCOMPARE(mControl->Value(), -5.0);
        QCOMPARE(txtCalc()->text(), QStringLiteral("-5,"));
    }

    // With the caret after "12" in "123,45", entering selects "3,45", from the caret to the end.
    void enteringTheControlSelectsFromTheCaretToTheEnd()
    {
        makeControl(QLocale(QLocale::French, QLocale::France), "123,45");
        leaveControl();
        txtCalc()->setCursorPosition(2);
        txtCalc()->setFocus(Qt::OtherFocusReason);
        QCOMPARE(txtCalc()->selectedText(), QStringLiteral("3,45"));
    }

    // The format is applied to the value as well as the text: 3,14159 with two decimals puts 3.14.
    // The standard format groups thousands with a narrow no-break space.
    void outputFormatAppliesOnFocusLoss_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("two decimals") << 2 << "3,14159"
                                      << "3,14" << 3.14;
        QTest::newRow("standard") << 8 << "1234,5"
                                  << "1\u202F234,50" << 1234.5;
    }

    void outputFormatAppliesOnFocusLoss()
    {
        QFETCH(int, format);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(double, value);
        makeControl(QLocale(QLocale::French, QLocale::France), "");
        mControl->setProperty("OutPutFormat", format);
        txtCalc()->clear();
        QTest::keyClicks(txtCalc(), typed);
        QCOMPARE(txtCalc()->text(), typed); // exactly as typed until the box is left
        leaveControl();
        QCOMPARE(txtCalc()->text(), text);
        QCOMPARE(mControl->Value(), value);
    }

    // Locked refuses digits and separators, but commands and operators still work. For example,
    // "%" on "12," puts 0.12, F4 followed by Return leaves it as is, and "*" then 2 gives 0.24.
    void lockedRefusesDigitsButCommandsWork()
    {
        makeControl(QLocale(QLocale::French, QLocale::France), "0");
        mControl->setProperty("Locked", true);
        QTest::keyClicks(txtCalc(), "7.");
        QCOMPARE(txtCalc()->text(), QStringLiteral("0")); // the lone zero stays too
        txtCalc()->setText("12,");
        QTest::keyClick(txtCalc(), '%');
        QCOMPARE(mControl->Value(), 0.12);
        whenOpen([](FrmCalc *calc) { QTest::keyClick(calc, Qt::Key_Return); });
        QTest::keyClick(txtCalc(), Qt::Key_F4);
        whenOpen([](FrmCalc *calc) {
            QTest::keyClicks(calc, "2");
            QTest::keyClick(calc, Qt::Key_Return);
        });
        QTest::keyClick(txtCalc(), '*');
        QCOMPARE(mOpenings, 2);
        QCOMPARE(mControl->Value(), 0.24);
    }

    // The test only requires that the pasted text is not empty. F9 leaves that text alone, and "@"
    // is typed as itself, as on any text that is no number. Leaving then shows the last value,
    // "3,", again.
    void pastedTextIsKeptAndHarmless()
    {
        makeControl(QLocale(QLocale::French, QLocale::France), "");
        mControl->setProperty("Value", 3);
        txtCalc()->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("12abc\u00A0€\n"));
        txtCalc()->paste();
        const QString pasted = txtCalc()->text();
        QVERIFY(!pasted.isEmpty());
        QTest::keyClick(txtCalc(), Qt::Key_F9);
        QTest::keyClick(txtCalc(), '@');
        QCOMPARE(txtCalc()->text(), pasted + QLatin1Char('@'));
        // Leaving a text that is no number shows the value again.
        leaveControl();
        QCOMPARE(txtCalc()->text(), QStringLiteral("3,"));
        QCOMPARE(mControl->Value(), 3.0);
        QCOMPARE(mOpenings, 0);
    }
};

// QTEST_MAIN creates the QApplication that the widgets and the clipboard need. The moc include is
// required because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestTextEntry)
#include "test_textentry.moc"
