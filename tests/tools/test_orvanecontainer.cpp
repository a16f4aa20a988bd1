// The design-mode container: controls placed by program identifier, selection and the two
// modes, and the form saved to JSON and loaded back.

#include "registeredorvane.h"

#include "orvane-container/containerwindow.h"
#include "orvane-container/designform.h"
#include "orvane-container/designsite.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

// Each test builds its own form or window; only the Orvane registration is shared, set up once in
// initTestCase.
class TestOrvaneContainer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void saveAndLoadRoundTrip();
    void designModeTakesTheMouse();
    void unknownProgIdIsReported();
    void fileThatIsNoFormLeavesTheForm();

private:
    // Adds one Orvane.QelCbCalc 40 pixels below the previous one: the first goes to (10, 10), the
    // second to (10, 50). On failure it logs the reason and returns null for the caller's QVERIFY.
    static QWidget *add(DesignForm &form);

    RegisteredOrvane mOrvane;
};

void TestOrvaneContainer::initTestCase()
{
    QString reason;
    QVERIFY2(mOrvane.setUp(&reason), qPrintable(reason));
}

QWidget *TestOrvaneContainer::add(DesignForm &form)
{
    QString reason;
    QWidget *control = form.addControl(QStringLiteral("Orvane.QelCbCalc"),
                                       QPoint(10, 10 + 40 * int(form.controls().size())), &reason);
    if (!control)
        qWarning("%s", qPrintable(reason));
    return control;
}

namespace {

// Names of the entries in a saved control's properties array, in file order; a control without
// that array gives an empty list.
QStringList propertyNames(const QJsonObject &control)
{
    QStringList names;
    for (const QJsonValue &entry : control.value(QStringLiteral("properties")).toArray())
        names.append(entry.toObject().value(QStringLiteral("name")).toString());
    return names;
}

} // namespace

void TestOrvaneContainer::saveAndLoadRoundTrip()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("feuille.json"));
    {
        ContainerWindow window;
        QVERIFY(window.insertControl(QStringLiteral("Orvane.QelCbCalc")));
        QVERIFY(window.insertControl(QStringLiteral("Orvane.QelCbCalc")));
        const QList<QWidget *> controls = window.form()->controls();
        // Every value differs from the control's defaults, so each one must be written; 0x8000000D
        // must come back as the same unsigned number.
        controls[0]->setProperty("OutPutFormat", 2);
        controls[0]->setProperty("Value", 12.5);
        controls[0]->setProperty("CalcBackColor", 0x8000000Du);
        controls[1]->setProperty("Locked", true);
        // An empty picture is saved too, because the default picture is not empty, as the check on
        // control 0 after reloading shows.
        controls[1]->setProperty("ButtonPicture", QPixmap()); // cleared by the designer
        controls[1]->move(40, 90);
        QVERIFY(window.form()->isModified());
        // Saving clears the modified flag that the property changes set.
        QVERIFY(window.saveFile(path));
        QVERIFY(!window.form()->isModified());
    }

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is read as plain JSON, so its layout is checked directly and not only what the form
    // restores from it.
    const QJsonArray saved = QJsonDocument::fromJson(file.readAll()).object()["controls"].toArray();
    QCOMPARE(saved.size(), 2);
    QCOMPARE(saved[0]["progId"].toString(), QStringLiteral("Orvane.QelCbCalc"));
    // Names are numbered from 1 in insertion order.
    QCOMPARE(saved[0]["name"].toString(), QStringLiteral("QelCbCalc1"));
    QCOMPARE(saved[1]["name"].toString(), QStringLiteral("QelCbCalc2"));
    // Only what differs from the defaults, under the exact names, in the control's order.
    QCOMPARE(propertyNames(saved[0].toObject()),
             (QStringList{"Value", "CalcBackColor", "OutPutFormat"}));
    QCOMPARE(propertyNames(saved[1].toObject()), (QStringList{"Locked", "ButtonPicture"}));

    ContainerWindow reopened;
    QVERIFY(reopened.openFile(path));
    const QList<QWidget *> controls = reopened.form()->controls();
    QCOMPARE(controls.size(), 2);
    QCOMPARE(controls[0]->objectName(), QStringLiteral("QelCbCalc1"));
    QCOMPARE(controls[0]->property("Value").toDouble(), 12.5);
    QCOMPARE(controls[0]->property("OutPutFormat").toInt(), 2);
    QCOMPARE(controls[0]->property("CalcBackColor").toUInt(), 0x8000000Du);
    // After reloading, the control's own display shows the value with a comma, so Value reached
    // the text and not just the property.
    QCOMPARE(controls[0]->findChild<QLineEdit *>(QStringLiteral("txtCalc"))->text(),
             QStringLiteral("12,5"));
    QCOMPARE(controls[1]->property("Locked").toBool(), true);
    QVERIFY(controls[1]->property("ButtonPicture").value<QPixmap>().isNull());
    QVERIFY(!controls[0]->property("ButtonPicture").value<QPixmap>().isNull());
    QCOMPARE(controls[1]->pos(), QPoint(40, 90));
    // Loading is not a change, and the window remembers the file it opened.
    QVERIFY(!reopened.form()->isModified());
    QCOMPARE(reopened.filePath(), path);
}

void TestOrvaneContainer::designModeTakesTheMouse()
{
    DesignForm form;
    form.show();
    QWidget *first = add(form);
    QWidget *second = add(form);
    QVERIFY(first && second);
    // The DesignSite child reports design mode until setUserMode(true).
    auto *site = first->findChild<DesignSite *>();
    QVERIFY(site);
    QVERIFY(!site->ambientUserMode());

    // A click on a part of a control selects the control; Ctrl+click adds the next one.
    auto *text = first->findChild<QLineEdit *>(QStringLiteral("txtCalc"));
    // The click lands on the inner line edit, yet it selects the whole control.
    QTest::mouseClick(text, Qt::LeftButton);
    QCOMPARE(form.selection(), (QList<QWidget *>{first}));
    QTest::mouseClick(second->findChild<QLineEdit *>(QStringLiteral("txtCalc")), Qt::LeftButton,
                      Qt::ControlModifier);
    QCOMPARE(form.selection(), (QList<QWidget *>{first, second}));
    // Typing reaches no control being designed.
    QTest::keyClicks(text, QStringLiteral("7"));
    // The display keeps its initial "0,", so the 7 never reached the line edit.
    QCOMPARE(text->text(), QStringLiteral("0,"));

    // A drag moves the control.
    QTest::mousePress(text, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(text, QPoint(25, 15));
    QTest::mouseRelease(text, Qt::LeftButton, {}, QPoint(25, 15));
    QCOMPARE(first->pos(), QPoint(30, 20));

    // In user mode, clicks and keys pass through to the control.
    form.setUserMode(true);
    QVERIFY(site->ambientUserMode());
    QTest::mouseClick(text, Qt::LeftButton);
    // The selection made in design mode is left as it was.
    QCOMPARE(form.selection(), (QList<QWidget *>{first, second}));
    QTest::keyClicks(text, QStringLiteral("7"));
    // The same key now reaches the display and is appended after "0,".
    QCOMPARE(text->text(), QStringLiteral("0,7"));
}

void TestOrvaneContainer::unknownProgIdIsReported()
{
    DesignForm form;
    QString reason;
    QVERIFY(!form.addControl(QStringLiteral("Nulle.Part"), QPoint(), &reason));
    // For Nulle.Part, the message names the library Nulle.so.
    QCOMPARE(
        reason,
        QStringLiteral("La bibliothèque « Nulle.so » du contrôle « Nulle.Part » est introuvable."));
    // A failed add leaves the form empty.
    QVERIFY(form.controls().isEmpty());
}

void TestOrvaneContainer::fileThatIsNoFormLeavesTheForm()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("autre.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Valid JSON whose top level is an array, not an object.
    file.write("[1, 2, 3]");
    file.close();

    DesignForm form;
    QVERIFY(add(form));
    QString reason;
    // The control is added before the load, to show that a failed load keeps it.
    QVERIFY(!form.load(path, &reason));
    QCOMPARE(reason,
             QStringLiteral("Le fichier « %1 » n'est pas une feuille de contrôles.").arg(path));
    // The control that was already on the form survives the failed load.
    QCOMPARE(form.controls().size(), 1);
}

QTEST_MAIN(TestOrvaneContainer)
#include "test_orvanecontainer.moc"
