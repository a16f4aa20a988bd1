// The control and its calculator through their real widgets: properties, persistence,
// layout, the drop button and every way the calculator closes.

#include "calculatorwatch.h"
#include "control/calcplacement.h"
#include "control/dropbutton.h"
#include "control/qelcbcalc.h"
#include "dropdown/frmcalc.h"
#include "hosting/olecolor.h"
#include "hosting/propertybag.h"
#include "testsite.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// Qt Test case that drives one QelCbCalc through its real child widgets. init gives each test slot
// a fresh host window, client site and control, and cleanup tears them down and checks that no
// drop session or calculator is left open. A test that opens the calculator queues its actions
// with whenOpen before the click, because the opening click only returns once the calculator has
// closed again.
class TestQelCbCalc : public QObject
{
    Q_OBJECT

private:
    // Owns the top-level window; the control is its Qt child, so resetting this pointer also
    // deletes the control.
    std::unique_ptr<QWidget> mHost;
    // Not owned here: it dies with mHost, and a test that deletes it must not touch it afterwards.
    QelCbCalc *mControl = nullptr;
    // Records the name of each property the control reports as changed in `changed`, and supplies
    // the tool tip, font and user mode the control asks for; init replaces it with a fresh one.
    TestSite mSite;
    // Counts openings seen by whenCalculatorOpens; reset to zero by init so each test counts only
    // its own.
    int mOpenings = 0;

    // Looked up by object name on each call, so these return null if the control has no child of
    // that name.
    QLineEdit *txtCalc() const { return mControl->findChild<QLineEdit *>("txtCalc"); }
    DropButton *cmdDrop() const { return mControl->findChild<DropButton *>("cmdDrop"); }
    static QAbstractButton *key(FrmCalc *calc, const char *name)
    {
        return calc->keyButton(QString::fromLatin1(name));
    }

    // Must be called before the click or key that opens the calculator, since the queued actions
    // only run once the event loop turns inside that opening.
    void whenOpen(std::function<void(FrmCalc *)> actions)
    {
        whenCalculatorOpens(this, mOpenings, std::move(actions));
    }

    // Clicks at a fixed point three pixels in from the button's corner; the call returns only
    // after any calculator it opened has closed.
    void clickDrop() { QTest::mouseClick(cmdDrop(), Qt::LeftButton, {}, QPoint(3, 3)); }

    // Sends one key click per character through QChar::toLatin1, so only Latin-1 characters such
    // as digits and operators arrive as themselves.
    static void typeKeys(FrmCalc *calc, const QString &keys)
    {
        for (const QChar c : keys)
            QTest::keyClick(calc, c.toLatin1());
    }

private slots:
    // Builds a 400×200 host with the control 153 pixels wide, keeping the height the control chose
    // for itself, and waits for the host to become active so keyboard and activation tests start
    // from it. The site's change list is cleared last so that only changes made by the test itself
    // are seen.
    void init()
    {
        mHost = std::make_unique<QWidget>();
        mHost->resize(400, 200);
        mSite = TestSite();
        mControl = new QelCbCalc(mHost.get());
        mControl->setClientSite(&mSite);
        mControl->initNew();
        mControl->setGeometry(10, 10, 153, mControl->height());
        mHost->show();
        mHost->activateWindow();
        // A host that never becomes active fails the test here rather than leaving the later key
        // tests to fail obscurely.
        QVERIFY(QTest::qWaitForWindowActive(mHost.get()));
        mSite.changed.clear();
        mOpenings = 0;
    }

    // Resets the host first, which deletes the control, then clears the injected screen so later
    // tests place against the real one.
    void cleanup()
    {
        mHost.reset();
        CalcPlacement::setScreenForTesting({});
        // Any test that leaves a drop session or a visible calculator behind fails here.
        QVERIFY(!DropSession::current());
        QVERIFY(!openCalculator());
    }

    // ---- Properties

    void newControlShowsZeroWithSeparator()
    {
        // Even a whole number is shown with its trailing comma separator, so zero reads "0,".
        QCOMPARE(txtCalc()->text(), QStringLiteral("0,"));
        QVERIFY(txtCalc()->alignment() & Qt::AlignRight);
        QCOMPARE(mControl->Value(), 0.0);
        QVERIFY(!cmdDrop()->picture().isNull());
        // The button sits at the right end, inside the text box, and the text stops short of it.
        QCOMPARE(cmdDrop()->geometry().right(), txtCalc()->width() - 2 - 1);
        // The right text margin of 19 pixels keeps typed text clear of the drop button drawn
        // inside the box.
        QCOMPARE(txtCalc()->textMargins().right(), 19);
    }

    // The height comes from the font alone: with a font 37 pixels high, (37 × 15 + 125) / 15 =
    // 45.33, which rounds to 45 pixels.
    void heightFollowsTheFont()
    {
        const int small = mControl->height();
        QFont big = mControl->Font();
        big.setPointSize(24);
        mControl->setProperty("Font", big);
        QVERIFY(mControl->height() > small);
        QCOMPARE(mControl->height(), qRound((QFontMetrics(big).height() * 15 + 125) / 15.0));
        // A resize to another height is overridden, and the height stays the one derived from the
        // font.
        mControl->resize(mControl->width(), 80);
        QCOMPARE(mControl->height(), qRound((QFontMetrics(big).height() * 15 + 125) / 15.0));
    }

    // Format 0 keeps the value as typed, 2 rounds to two decimals, 8 groups thousands with a
    // narrow no-break space and shows two decimals, and 9 is outside the list.
    void valuePutFormatsAndNotifies_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("readBack");
        QTest::newRow("general") << 0 << 12.5 << "12,5" << 12.5;
        QTest::newRow("whole number gets the separator") << 0 << 12.0 << "12," << 12.0;
        // The value itself is rounded, not only its display: 1.23456 reads back as 1.23.
        QTest::newRow("two decimals round the value") << 2 << 1.23456 << "1,23" << 1.23;
        QTest::newRow("standard groups digits") << 8 << 1234.5 << "1\u202F234,50" << 1234.5;
        // With format 9 the put still succeeds and notifies, but the display stays "0," and the
        // value reads back as 0.
        QTest::newRow("format out of range keeps the text") << 9 << 7.0 << "0," << 0.0;
    }

    void valuePutFormatsAndNotifies()
    {
        QFETCH(int, format);
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(double, readBack);
        // QObject::setProperty returns true only when the property exists and accepts the value,
        // so a false result here means the put was refused.
        QVERIFY(mControl->setProperty("OutPutFormat", format));
        QVERIFY(mControl->setProperty("Value", value));
        QCOMPARE(txtCalc()->text(), text);
        QCOMPARE(mControl->property("Value").toDouble(), readBack);
        // Value is the last name reported, after the OutPutFormat put that came before it.
        QCOMPARE(mSite.changed.last(), QStringLiteral("Value"));
    }

    void everyPutNotifiesUnderItsName()
    {
        // Colours are written as 0x00BBGGRR values, as the red and blue tests further down show:
        // 0xFF is red and 0xFF00 is green.
        const QList<QPair<const char *, QVariant>> puts = {
            {"BackColor", 0xFFu},         {"ForeColor", 0xFF00u},   {"ButtonWidth", 300},
            {"CalcBackColor", 1u},        {"CalcNumberColor", 2u},  {"CalcMemoryColor", 3u},
            {"CalcOpsColor", 4u},         {"CalcButtonColor", 5u},  {"CalcCancelColor", 6u},
            {"Enabled", false},           {"Locked", true},         {"CalcMousePointer", 11},
            {"CalcMemStatBackColor", 7u}, {"CalcMemStatColor", 8u}, {"CalcAdvOpsColor", 9u},
            {"OutPutFormat", 2},
        };
        for (const auto &put : puts) {
            // Cleared before each put, so `last()` can only be the name this put reported.
            mSite.changed.clear();
            QVERIFY2(mControl->setProperty(put.first, put.second), put.first);
            QCOMPARE(mSite.changed.last(), QString::fromLatin1(put.first));
            QVariant actual = mControl->property(put.first);
            QVERIFY(actual.convert(put.second.metaType())); // the pointer reads back as its enum
            QCOMPARE(actual, put.second);
        }
        // Enabled false disables both children, and Locked true leaves the text box read-only.
        QVERIFY(!txtCalc()->isEnabled() && !cmdDrop()->isEnabled());
        QVERIFY(txtCalc()->isReadOnly());
    }

    // The container's tool tip is copied onto both children when the control is shown, so it is
    // hidden and shown again to take the new one.
    void showingTakesTheContainersToolTip()
    {
        mSite.toolTip = QStringLiteral("Total de la page");
        mControl->hide();
        mControl->show();
        QCOMPARE(txtCalc()->toolTip(), mSite.toolTip);
        QCOMPARE(cmdDrop()->toolTip(), mSite.toolTip);
    }

    void oleColorsIncludingSystemIndices()
    {
        // The low byte is red, so 0x0000FF paints the text box red.
        mControl->setProperty("BackColor", 0x0000FFu); // red
        QCOMPARE(txtCalc()->palette().color(QPalette::Base), QColor(255, 0, 0));
        // With the top bit set, the low bits pick a system colour: index 5 maps to the
        // application's active Base colour.
        mControl->setProperty("BackColor", 0x80000005u); // system window colour
        QCOMPARE(txtCalc()->palette().color(QPalette::Base),
                 QGuiApplication::palette().color(QPalette::Active, QPalette::Base));
        QCOMPARE(OleColor::toColor(0x8000000Fu),
                 QGuiApplication::palette().color(QPalette::Button));
        // A system index with no mapped colour gives an invalid QColor.
        QVERIFY(!OleColor::toColor(0x800000FFu).isValid());
    }

    void membersCarryTheirMetadata()
    {
        // The list has 25 entries in a fixed order, so Value sits at position 4 and Enabled at
        // position 11.
        const QVariantList members = mControl->memberDescriptions();
        QCOMPARE(members.size(), 25);
        const QVariantMap value = members.at(4).toMap();
        QCOMPARE(value.value("name").toString(), QStringLiteral("Value"));
        QCOMPARE(value.value("dispId").toInt(), 0x68030010);
        QCOMPARE(value.value("helpContext").toInt(), 470);
        QCOMPARE(value.value("helpString").toString(),
                 QStringLiteral("Renvoie ou définit la valeur du nombre affiché."));
        const QVariantMap enabled = members.at(11).toMap();
        QCOMPARE(enabled.value("dispId").toInt(), -514);
        QVERIFY(enabled.value("helpString").toString().startsWith(QLatin1Char(' ')));
        // Every member is reachable by its name.
        const QMetaObject *meta = mControl->metaObject();
        // Each description must name a property or a method taking no arguments, so every
        // documented member can be reached through the meta-object.
        for (const QVariant &member : members) {
            const QByteArray name = member.toMap().value("name").toString().toLatin1();
            QVERIFY2(meta->indexOfProperty(name) >= 0 || meta->indexOfMethod(name + "()") >= 0,
                     name);
        }
        const QMetaEnum pointers = QMetaEnum::fromType<QelCbCalc::MousePointerConstants>();
        QCOMPARE(pointers.keyToValue("Custom"), 99);
        QCOMPARE(pointers.keyToValue("SizeAll"), 15);
        const QMetaEnum formats = QMetaEnum::fromType<Orvane::OutputFormatConstants>();
        QCOMPARE(formats.keyToValue("calcOFStandard"), 8);
        // The format is published with its enumeration and keeps any 32-bit value.
        const QMetaProperty format = meta->property(meta->indexOfProperty("OutPutFormat"));
        QVERIFY(format.isEnumType());
        QCOMPARE(format.metaType(), QMetaType::fromType<Orvane::OutputFormatConstants>());
        // The property is published with an enumeration type, yet a number far outside it, such as
        // -70000, is still stored and read back unchanged.
        QVERIFY(mControl->setProperty("OutPutFormat", -70000));
        QCOMPARE(mControl->property("OutPutFormat").toInt(), -70000);
    }

    // ---- Property bags

    void newControlSavesNothing()
    {
        // Defaults are not written, so a fresh control writes an empty bag, and writing it does
        // not notify the site.
        PropertyBag bag;
        mControl->writeProperties(bag);
        QCOMPARE(bag.names(), QStringList());
        QVERIFY(mSite.changed.isEmpty());
    }

    // A new control tells the container nothing; a load tells it of each property read through
    // its put, in the order of the load, and of none whose stored value has the wrong kind.
    void loadTellsTheContainerOfItsPutsInOrder_data()
    {
        // Even an empty bag runs these ten puts in this order and reports each one. Entries of the
        // wrong kind are skipped without a report. CalcBackColor is reported in neither row, so it
        // is read without telling the container.
        QTest::addColumn<QByteArray>("bag");
        QTest::addColumn<QString>("changed");
        QTest::newRow("empty bag") << QByteArray("[]")
                                   << "BackColor ForeColor Enabled Font Locked Value OutPutFormat "
                                      "DisableButtonPicture DownButtonPicture ButtonPicture";
        QTest::newRow("wrong kinds are skipped")
            << QByteArray(R"([{"name": "Enabled", "type": "double", "value": 2},
                              {"name": "Font", "type": "int", "value": 12},
                              {"name": "ButtonPicture", "type": "int", "value": 3},
                              {"name": "CalcBackColor", "type": "int", "value": 255}])")
            << "BackColor ForeColor Locked Value OutPutFormat DisableButtonPicture "
               "DownButtonPicture";
    }

    void loadTellsTheContainerOfItsPutsInOrder()
    {
        QFETCH(QByteArray, bag);
        QFETCH(QString, changed);
        // Built on the stack as a child of the host; Qt removes it from the host when it goes out
        // of scope, before cleanup deletes the host.
        QelCbCalc loaded(mHost.get());
        loaded.setClientSite(&mSite);
        loaded.initNew();
        // initNew alone reports nothing; only the load that follows does.
        QCOMPARE(mSite.changed, QStringList());
        bool ok = false;
        loaded.readProperties(PropertyBag::fromJson(bag, &ok));
        QVERIFY(ok);
        QCOMPARE(mSite.changed.join(QLatin1Char(' ')), changed);
    }

    // A bag read into a new control gives back what the designer left, a cleared drop button
    // picture included; a bag without the entry, as forms stored before, shows the arrow.
    void buttonPictureSurvivesSaveAndLoad_data()
    {
        // Three cases: a cleared null pixmap, a picture of the designer's own, and the built-in
        // arrow, each of which must survive being written and read back.
        QTest::addColumn<QPixmap>("picture");
        QPixmap red(6, 6);
        red.fill(Qt::red);
        QTest::newRow("cleared") << QPixmap();
        QTest::newRow("own picture") << red;
        QTest::newRow("the arrow") << DropButton::arrowBitmap();
    }

    void buttonPictureSurvivesSaveAndLoad()
    {
        QFETCH(QPixmap, picture);
        mControl->setProperty("ButtonPicture", picture);
        PropertyBag bag;
        mControl->writeProperties(bag);
        bool ok = false;
        // The bag is turned into JSON and parsed back, so the stored form is tested and not only
        // the bag held in memory.
        const PropertyBag stored = PropertyBag::fromJson(bag.toJson(), &ok);
        QVERIFY(ok);
        QelCbCalc loaded(mHost.get());
        loaded.setClientSite(&mSite);
        loaded.readProperties(stored);
        // Null is checked on its own because comparing the images would not tell a cleared picture
        // apart from an empty one.
        QCOMPARE(loaded.ButtonPicture().isNull(), picture.isNull());
        QCOMPARE(loaded.ButtonPicture().toImage(), picture.toImage());
    }

    // This bag was stored without a ButtonPicture entry; without one the control falls back to the
    // arrow, even with no client site and no initNew.
    void bagWithoutButtonPictureShowsTheArrow()
    {
        const QByteArray before = R"([{"name": "Value", "type": "double", "value": 2}])";
        QelCbCalc loaded(mHost.get());
        loaded.readProperties(PropertyBag::fromJson(before));
        QCOMPARE(loaded.ButtonPicture().toImage(), DropButton::arrowBitmap().toImage());
    }

    // Sets a mix of non-default properties, saves them, loads the save into a second control, then
    // checks that the values match and that saving again gives the same JSON.
    void savedBagReloadsToTheSameState()
    {
        QFont font = mSite.font;
        font.setPointSize(15);
        QPixmap down(8, 8);
        down.fill(Qt::green);
        mControl->setProperty("BackColor", 0x80000018u);
        mControl->setProperty("Font", font);
        mControl->setProperty("Locked", true);
        mControl->setProperty("ButtonWidth", 300);
        mControl->setProperty("CalcButtonColor", 0x123456u);
        mControl->setProperty("CalcMousePointer", 99);
        mControl->setProperty("CalcAdvOpsColor", 0u);
        mControl->setProperty("DownButtonPicture", down);
        mControl->setProperty("OutPutFormat", 2);
        mControl->setProperty("Value", 3.14159);
        PropertyBag bag;
        mControl->writeProperties(bag);
        // The names are written in the control's own order and not in the order they were set:
        // OutPutFormat was put before Value but is written after it, and ForeColor, left at its
        // default, is missing.
        QCOMPARE(bag.names(), (QStringList{"BackColor", "Font", "Locked", "ButtonWidth", "Value",
                                           "CalcButtonColor", "CalcMousePointer", "CalcAdvOpsColor",
                                           "OutPutFormat", "DownButtonPicture"}));

        bool ok = false;
        const PropertyBag stored = PropertyBag::fromJson(bag.toJson(), &ok);
        QVERIFY(ok);
        QelCbCalc loaded(mHost.get());
        loaded.setClientSite(&mSite);
        loaded.readProperties(stored);
        for (const char *name : {"BackColor", "Locked", "ButtonWidth", "Value", "CalcButtonColor",
                                 "CalcMousePointer", "CalcAdvOpsColor", "OutPutFormat"})
            QCOMPARE(loaded.property(name), mControl->property(name));
        QCOMPARE(loaded.Font().pointSize(), 15);
        QCOMPARE(loaded.DownButtonPicture().toImage().pixelColor(2, 2), QColor(Qt::green));
        // Format 2 shows 3.14159 as "3,14" in the loaded control too.
        QCOMPARE(loaded.findChild<QLineEdit *>("txtCalc")->text(), QStringLiteral("3,14"));
        PropertyBag again;
        loaded.writeProperties(again);
        // Byte-for-byte the same JSON, so loading and saving again changes nothing.
        QCOMPARE(again.toJson(), bag.toJson());
    }

    // Each entry of the wrong kind or out of range is skipped on its own, while the good entries
    // around it still load.
    void badBagLoadsWhatItCan()
    {
        PropertyBag bag;
        bag.write("BackColor", QStringLiteral("rouge"));
        bag.write("Enabled", 17.5);
        bag.write("ButtonWidth", 400000);
        bag.write("Value", 42);
        bag.write("CalcOpsColor", 0x00FF00u);
        bag.write("Font", QStringLiteral("not a font"));
        bag.write("ButtonPicture", 12);
        bag.write("CalcMousePointer", 929);
        QelCbCalc loaded(mHost.get());
        loaded.setClientSite(&mSite);
        loaded.readProperties(bag);
        // The string "rouge" is ignored, and BackColor keeps the system colour with index 5.
        QCOMPARE(loaded.BackColor(), 0x80000005u);
        QCOMPARE(loaded.Enabled(), true);
        // 400000 does not fit in a short, and the width stays 260.
        QCOMPARE(loaded.ButtonWidth(), short(260));
        // An integer 42 is accepted for the double Value and shown as "42,".
        QCOMPARE(loaded.Value(), 42.0);
        QCOMPARE(loaded.CalcOpsColor(), 0x00FF00u);
        QCOMPARE(loaded.findChild<QLineEdit *>("txtCalc")->text(), QStringLiteral("42,"));
        // A missing "ButtonPicture" reads as the built-in arrow; a wrong one leaves the arrow too.
        QCOMPARE(loaded.ButtonPicture().toImage(), DropButton::arrowBitmap().toImage());
        // A pointer number outside the list is kept and written back as it was read.
        PropertyBag written;
        loaded.writeProperties(written);
        QCOMPARE(written.read("CalcMousePointer").toInt(), 929);
    }

    // ---- The calculator

    void typingOnTheKeypadClosesWithTheResult()
    {
        // Keys act on release: while '1' is held its button shows as checked and the display is
        // unchanged. Then "2" and "+3" build 12 + 3, and Return lights chkOperator_4 while held
        // and closes the calculator on release, leaving 15.
        whenOpen([this](FrmCalc *calc) {
            QCOMPARE(txtCalc()->text(), QStringLiteral("0,"));
            QTest::keyPress(calc, '1');
            QVERIFY(key(calc, "chkNumber_1")->isChecked());    // looks pressed while held
            QCOMPARE(txtCalc()->text(), QStringLiteral("0,")); // and acts on release
            QTest::keyRelease(calc, '1');
            QVERIFY(!key(calc, "chkNumber_1")->isChecked());
            QCOMPARE(txtCalc()->text(), QStringLiteral("1,"));
            typeKeys(calc, "2+3");
            QTest::keyPress(calc, Qt::Key_Return);
            QVERIFY(key(calc, "chkOperator_4")->isChecked());
            QVERIFY(mControl->isDropped());
            QTest::keyRelease(calc, Qt::Key_Return);
            QVERIFY(!mControl->isDropped());
            QVERIFY(!calc->isVisible());
        });
        // Blocks until the queued actions have closed the calculator, so the checks below see the
        // final result.
        clickDrop();
        QCOMPARE(mOpenings, 1);
        QCOMPARE(mControl->Value(), 15.0);
        QCOMPARE(txtCalc()->text(), QStringLiteral("15,"));
        // The whole result is selected, so that typing replaces it.
        QCOMPARE(txtCalc()->selectedText(), QStringLiteral("15,"));
        // The drop button must not be left looking pressed after the calculator closes.
        QVERIFY(!cmdDrop()->isDown());
    }

    void mouseKeysActOnRelease()
    {
        // A mouse key behaves like a push button: it looks raised while the pointer is dragged off
        // it with the button held, pressed again when the pointer comes back, and it types only on
        // release.
        whenOpen([this](FrmCalc *calc) {
            QAbstractButton *seven = key(calc, "chkNumber_7");
            QTest::mousePress(seven, Qt::LeftButton);
            QVERIFY(seven->isChecked());
            QCOMPARE(txtCalc()->text(), QStringLiteral("0,"));
            // The move events carry LeftButton as a held button, so the key sees a drag and not a
            // bare hover.
            QMouseEvent away(QEvent::MouseMove, QPointF(-5, -5),
                             seven->mapToGlobal(QPointF(-5, -5)), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(seven, &away);
            QVERIFY(!seven->isChecked()); // dragged off: raised
            QMouseEvent back(QEvent::MouseMove, QPointF(3, 3), seven->mapToGlobal(QPointF(3, 3)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(seven, &back);
            QVERIFY(seven->isChecked());
            QTest::mouseRelease(seven, Qt::LeftButton);
            QCOMPARE(txtCalc()->text(), QStringLiteral("7,"));
            // chkOperator_4 closes the calculator with the display as its result, as Return does.
            QTest::mouseClick(key(calc, "chkOperator_4"), Qt::LeftButton);
        });
        clickDrop();
        QCOMPARE(mControl->Value(), 7.0);
    }

    // Clicking the drop button while the calculator is open closes it with the display as the
    // value and starts no second opening; a later click opens it normally.
    void dropButtonOpensAndASecondClickCloses()
    {
        mControl->setProperty("Value", 4);
        whenOpen([this](FrmCalc *calc) {
            QTest::keyClick(calc, '9');
            // The second click closes the calculator, keeps its display and opens nothing.
            clickDrop();
            QVERIFY(!calc->isVisible());
            QVERIFY(!mControl->isDropped());
        });
        clickDrop();
        QCOMPARE(mOpenings, 1);
        QVERIFY(!openCalculator());
        QCOMPARE(mControl->Value(), 9.0);

        whenOpen([](FrmCalc *calc) { QTest::keyClick(calc, Qt::Key_Return); });
        clickDrop();
        QCOMPARE(mOpenings, 2);
    }

    // Activating another window closes the calculator and keeps its display as the value.
    void anotherWindowTakingTheActivationCloses()
    {
        whenOpen([this](FrmCalc *calc) {
            QVERIFY(QTest::qWaitForWindowActive(calc));
            QTest::keyClick(calc, '6');
            mHost->activateWindow();
            // Activation changes arrive from the window system, so the close is polled for rather
            // than checked at once.
            QTRY_VERIFY(!mControl->isDropped());
            QVERIFY(!calc->isVisible());
        });
        clickDrop();
        QCOMPARE(mControl->Value(), 6.0);
    }

    // Dropping a second control's calculator closes the first one's, which keeps its value.
    void twoControlsNeverFight()
    {
        auto *second = new QelCbCalc(mHost.get());
        second->setClientSite(&mSite);
        second->initNew();
        second->setGeometry(10, 60, 153, second->height());
        second->show();
        auto *secondDrop = second->findChild<DropButton *>("cmdDrop");
        auto *secondText = second->findChild<QLineEdit *>("txtCalc");
        whenOpen([&](FrmCalc *first) {
            QTest::keyClick(first, '7');
            // Queued before the second click, so these actions run inside that opening once the
            // first calculator has closed with 7.
            whenOpen([&](FrmCalc *calc) {
                QVERIFY(calc != first);
                QVERIFY(!first->isVisible());
                QVERIFY(!mControl->isDropped());
                QCOMPARE(mControl->Value(), 7.0);
                QTest::keyClick(calc, '3');
                QCOMPARE(secondText->text(), QStringLiteral("3,"));
                QCOMPARE(txtCalc()->text(), QStringLiteral("7,"));
                QTest::keyClick(calc, Qt::Key_Return);
            });
            // The captures by reference stay valid because every nested action runs before the
            // outer click returns.
            QTest::mouseClick(secondDrop, Qt::LeftButton, {}, QPoint(3, 3));
        });
        clickDrop();
        QCOMPARE(mOpenings, 2);
        QCOMPARE(mControl->Value(), 7.0);
        QCOMPARE(second->Value(), 3.0);
        QVERIFY(!mControl->isDropped() && !second->isDropped());
        // Each control opens again with one click.
        whenOpen([](FrmCalc *calc) { QTest::keyClick(calc, Qt::Key_Return); });
        clickDrop();
        whenOpen([](FrmCalc *calc) { QTest::keyClick(calc, Qt::Key_Return); });
        QTest::mouseClick(secondDrop, Qt::LeftButton, {}, QPoint(3, 3));
        // Four openings in all: the two above plus one click for each control.
        QCOMPARE(mOpenings, 4);
    }

    // A right click on a key neither types nor closes; a right click on the calculator's own
    // background closes it and keeps the display.
    void rightClickClosesOnlyOnTheBackground()
    {
        whenOpen([this](FrmCalc *calc) {
            QTest::keyClick(calc, '6');
            QTest::mouseClick(key(calc, "chkNumber_5"), Qt::RightButton);
            QVERIFY(calc->isVisible());
            QCOMPARE(txtCalc()->text(), QStringLiteral("6,"));
            // Between the memory keys and the digits.
            QTest::mouseClick(calc, Qt::RightButton, {}, QPoint(31, 60));
            QVERIFY(!mControl->isDropped());
            QVERIFY(!calc->isVisible());
        });
        clickDrop();
        QCOMPARE(mControl->Value(), 6.0);
    }

    void memoryKeysFromTheKeyboard()
    {
        whenOpen([this](FrmCalc *calc) {
            // The memory label is empty while nothing is stored, and shows "M" once Ctrl+M has
            // stored the display.
            auto *memory = calc->findChild<QLabel *>("lblMemory");
            QCOMPARE(memory->text(), QString());
            QTest::keyClick(calc, '8');
            QTest::keyClick(calc, Qt::Key_M, Qt::ControlModifier);
            QCOMPARE(memory->text(), QStringLiteral("M"));
            QCOMPARE(txtCalc()->text(), QStringLiteral("8,"));
            QTest::keyClick(calc, Qt::Key_Escape);
            // Ctrl+R brings back the stored 8 after Escape, and Ctrl+L clears the memory, emptying
            // both the label text and its accessible name.
            QTest::keyClick(calc, Qt::Key_R, Qt::ControlModifier);
            QCOMPARE(txtCalc()->text(), QStringLiteral("8,"));
            QTest::keyClick(calc, Qt::Key_L, Qt::ControlModifier);
            QCOMPARE(memory->text(), QString());
            QCOMPARE(memory->accessibleName(), QString());
            // The keypad Enter closes the calculator just as Return does.
            QTest::keyClick(calc, Qt::Key_Enter);
        });
        clickDrop();
        QCOMPARE(mOpenings, 1);
    }

    // A key that types no character must not act again on the last typed one.
    void releasedShiftAndDeleteDoNotRepeatTheLastCharacter()
    {
        whenOpen([this](FrmCalc *calc) {
            // Shift pressed and released alone, and the Left and F2 keys, leave "5," as it was;
            // Delete clears the display to "0,".
            QTest::keyClick(calc, '5');
            QTest::keyPress(calc, Qt::Key_Shift);
            QTest::keyRelease(calc, Qt::Key_Shift);
            QCOMPARE(txtCalc()->text(), QStringLiteral("5,"));
            QTest::keyClick(calc, Qt::Key_Left);
            QTest::keyClick(calc, Qt::Key_F2);
            QCOMPARE(txtCalc()->text(), QStringLiteral("5,"));
            QTest::keyClick(calc, Qt::Key_Delete);
            QCOMPARE(txtCalc()->text(), QStringLiteral("0,"));
            // A character whose key comes up after a modifier changed still acts once.
            QTest::keyPress(calc, Qt::Key_Shift);
            // Shift is released before the '3', yet the '3' still acts exactly once, on its own
            // release.
            QTest::keyPress(calc, '3', Qt::ShiftModifier);
            QTest::keyRelease(calc, Qt::Key_Shift);
            QCOMPARE(txtCalc()->text(), QStringLiteral("0,"));
            QTest::keyRelease(calc, '3');
            QCOMPARE(txtCalc()->text(), QStringLiteral("3,"));
            QTest::keyClick(calc, Qt::Key_Return);
        });
        clickDrop();
        QCOMPARE(mControl->Value(), 3.0);
    }

    // Colours and the pointer set while the calculator is closed are applied at its next opening.
    // Every key gets the button colour, the digits and operators take the ops colour as their
    // text, the cancel key keeps a dark red text, and pointer 2 gives a cross cursor.
    void colorsChangedWhileClosedApplyAtTheNextOpening()
    {
        // Colours are 0x00BBGGRR, so 0x00FFFF is yellow, 0xFF0000 blue and the later 0x0000FF red.
        mControl->setProperty("CalcButtonColor", 0x00FFFFu); // yellow
        mControl->setProperty("CalcOpsColor", 0xFF0000u);    // blue
        mControl->setProperty("CalcMousePointer", 2);
        whenOpen([this](FrmCalc *calc) {
            for (QAbstractButton *button : calc->findChildren<QAbstractButton *>())
                QCOMPARE(button->palette().color(QPalette::Button), QColor(Qt::yellow));
            QCOMPARE(key(calc, "chkOperator_0")->palette().color(QPalette::ButtonText),
                     QColor(Qt::blue));
            QCOMPARE(key(calc, "chkNumber_0")->palette().color(QPalette::ButtonText),
                     QColor(Qt::blue));
            QCOMPARE(key(calc, "chkCancel")->palette().color(QPalette::ButtonText),
                     QColor(0xC0, 0, 0));
            QCOMPARE(calc->cursor().shape(), Qt::CrossCursor);
            // Changed while open: shows next time.
            mControl->setProperty("CalcButtonColor", 0x0000FFu);
            QCOMPARE(key(calc, "chkNumber_1")->palette().color(QPalette::Button),
                     QColor(Qt::yellow));
            QTest::keyClick(calc, Qt::Key_Return);
        });
        clickDrop();
        whenOpen([this](FrmCalc *calc) {
            QCOMPARE(key(calc, "chkNumber_1")->palette().color(QPalette::Button), QColor(Qt::red));
            QTest::keyClick(calc, Qt::Key_Return);
        });
        clickDrop();
        QCOMPARE(mOpenings, 2);
    }

    void designModePressOnlyFlipsTheFlags()
    {
        // With the site out of user mode, a click on the drop button must open no calculator and
        // count no opening.
        mSite.userMode = false;
        QTest::mouseClick(cmdDrop(), Qt::LeftButton);
        QVERIFY(!mControl->isDropped());
        QVERIFY(!openCalculator());
        QCOMPARE(mOpenings, 0);
    }

    // "=" on the division message opens the calculator again where it was, showing why.
    void divisionByZeroShowsTheMessageWhereTheCalculatorWas()
    {
        // Division by zero leaves the calculator open at the same place, shows the message with
        // the separator appended, and keeps the old value of 4. The next digit replaces the
        // message, and Return then commits 2.
        mControl->setProperty("OutPutFormat", 2);
        mControl->setProperty("Value", 4);
        whenOpen([this](FrmCalc *calc) {
            const QPoint place = calc->pos();
            typeKeys(calc, "5/0");
            QTest::keyClick(calc, Qt::Key_Return);
            QVERIFY(calc->isVisible());
            QCOMPARE(calc->pos(), place);
            QCOMPARE(txtCalc()->text(), QStringLiteral("Division par zéro,"));
            QCOMPARE(mControl->Value(), 4.0);
            QTest::keyClick(calc, '2');
            QCOMPARE(txtCalc()->text(), QStringLiteral("2,"));
            QTest::keyClick(calc, Qt::Key_Return);
        });
        clickDrop();
        QCOMPARE(mOpenings, 1);
        QCOMPARE(mControl->Value(), 2.0);
        QCOMPARE(txtCalc()->text(), QStringLiteral("2,"));
    }

    // A display wider than the box, on the logbook's narrow toolbar control, is written
    // smaller rather than cut; the box's own font comes back when the calculator closes.
    void aDisplayTooWideForTheBoxShrinksToShowWhole()
    {
        // At 89 pixels wide the division message cannot fit in the box's own font.
        mControl->setGeometry(10, 10, 89, mControl->height());
        const QFont own = txtCalc()->font();
        const auto fits = [this] {
            // The usable width is the box width minus the right margin for the button and another
            // 8 pixels; the lambda reports whether the current text fits in it.
            const int room = txtCalc()->width() - txtCalc()->textMargins().right() - 8;
            return QFontMetricsF(txtCalc()->font()).horizontalAdvance(txtCalc()->text()) <= room;
        };
        whenOpen([this, own, fits](FrmCalc *calc) {
            typeKeys(calc, "5/0");
            QTest::keyClick(calc, Qt::Key_Return);
            QCOMPARE(txtCalc()->text(), QStringLiteral("Division par zéro,"));
            QVERIFY(txtCalc()->font().pointSizeF() < own.pointSizeF());
            QVERIFY(fits());
            QTest::keyClick(calc, '2');
            // The first digit after the message restores the exact font the box had before.
            QCOMPARE(txtCalc()->font(), own);
            QTest::keyClick(calc, Qt::Key_Return);
        });
        clickDrop();
        QCOMPARE(mOpenings, 1);
        QCOMPARE(txtCalc()->font(), own);
    }

    // Closing on the division message with a right click commits nothing: 1234.5 and its grouped
    // two-decimal text come back.
    void divisionMessageClosedWithoutANumberKeepsTheValue()
    {
        mControl->setProperty("OutPutFormat", 8);
        mControl->setProperty("Value", 1234.5);
        whenOpen([this](FrmCalc *calc) {
            typeKeys(calc, "5/0");
            QTest::keyClick(calc, Qt::Key_Return);
            QVERIFY(calc->isVisible());
            QTest::mouseClick(calc, Qt::RightButton, {}, QPoint(31, 60));
            QVERIFY(!calc->isVisible());
        });
        clickDrop();
        QCOMPARE(mControl->Value(), 1234.5);
        QCOMPARE(txtCalc()->text(), QStringLiteral("1\u202F234,50"));
    }

    // ---- Placement

    void placement_data()
    {
        // The screen is 800×600, and the calculator is 169 pixels wide and 125 high.
        QTest::addColumn<QRect>("textBox");
        QTest::addColumn<QPoint>("expected");
        const int below = 100 + 20;
        // It normally opens at the box's left edge, just below it: y = 100 + 20 = 120.
        QTest::newRow("room below and right") << QRect(200, 100, 150, 20) << QPoint(200, below);
        // 500 + 20 + 125 would pass the bottom at 600, so it opens above the box: 500 - 125 = 375.
        QTest::newRow("near the bottom opens above")
            << QRect(200, 500, 150, 20) << QPoint(200, 500 - 125);
        // 700 + 169 would pass the right edge at 800, so it is pushed left to 800 - 169 = 631.
        QTest::newRow("near the right edge is pushed left")
            << QRect(700, 100, 150, 20) << QPoint(800 - 169, below);
        // A box starting at x = -30 is clamped to the screen's left edge at 0.
        QTest::newRow("left of the screen starts at its edge")
            << QRect(-30, 100, 150, 20) << QPoint(0, below);
    }

    void placement()
    {
        QFETCH(QRect, textBox);
        QFETCH(QPoint, expected);
        QCOMPARE(CalcPlacement::place(textBox, QRect(0, 0, 800, 600)), expected);
    }

    void wideScreensDoNotOverflow()
    {
        // 3000 pixels are 45000 twips, beyond a 16-bit value.
        QCOMPARE(CalcPlacement::place(QRect(2500, 100, 150, 20), QRect(0, 0, 3000, 1000)),
                 QPoint(2500, 120));
    }

    void opensAboveNearTheBottomOfAnInjectedScreen()
    {
        // Places against an injected 500×300 screen instead of the real one; cleanup clears it
        // again.
        CalcPlacement::setScreenForTesting(QRect(0, 0, 500, 300));
        mHost->move(420, 230);
        // Lets the move take effect before the box's global position is read.
        QCoreApplication::processEvents();
        const QPoint box = txtCalc()->mapToGlobal(QPoint(0, 0));
        whenOpen([box](FrmCalc *calc) {
            // Both edges apply at once: x = 500 - 169 = 331, and the calculator opens 125 pixels
            // above the box.
            QCOMPARE(calc->pos(), QPoint(500 - 169, box.y() - 125));
            QTest::keyClick(calc, Qt::Key_Return);
        });
        clickDrop();
        QCOMPARE(mOpenings, 1);
    }

    void aliveCountFollowsTheControls()
    {
        const int before = QelCbCalc::aliveCount();
        // mControl dangles after this, but Qt has already removed it from the host, so cleanup's
        // reset does not delete it twice.
        delete mControl;
        QCOMPARE(QelCbCalc::aliveCount(), before - 1);
    }
};

// Creates the QApplication and runs every private slot, with init before each one and cleanup
// after it; the moc include is needed because a Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestQelCbCalc)
#include "test_qelcbcalc.moc"
