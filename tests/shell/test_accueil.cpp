// The splash window: its texts, and the logbook opened exactly once by a click or the timer.
#include "shell/accueil.h"
#include "shell/username.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QTest>

namespace {
TEST(AccueilTest, ShowsNameVersionAndUser)
{
    Accueil splash([] {});
    EXPECT_EQ(splash.findChild<QLabel *>("lblProductName")->text(), QString("Tarvelin"));
    EXPECT_EQ(splash.findChild<QLabel *>("lblVersion")->text(), QString("Version 4.0.1"));
    EXPECT_EQ(splash.findChild<QLabel *>("lblLicenseTo")->text(),
              QString("Licence accordée à :  ") + UserName());
    // The name is checked non-empty so the label test above cannot pass on an empty suffix alone.
    EXPECT_FALSE(UserName().isEmpty());
    EXPECT_EQ(splash.timer1().interval(), 3000);
}

TEST(AccueilTest, ClickOpensTheLogbookAtOnceAndTheTimerNeverAgain)
{
    int opened = 0;
    Accueil splash([&] { ++opened; });
    splash.show();
    // A click inside Frame1 opens the logbook once, hides the splash and stops the timer;
    // shortening the interval to 10 ms and waiting 50 ms shows the timer cannot open it again.
    QTest::mouseClick(splash.findChild<QWidget *>("Frame1"), Qt::LeftButton, {}, QPoint(150, 20));
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.timer1().isActive());
    splash.timer1().setInterval(10);
    QTest::qWait(50);
    EXPECT_EQ(opened, 1);
}

TEST(AccueilTest, TimerOpensTheLogbookOnceAndHidesTheSplash)
{
    int opened = 0;
    Accueil splash([&] { ++opened; });
    splash.show();
    // At 10 ms the timer fires well within the 5 s wait; the extra 50 ms wait then checks it opens
    // no second time.
    splash.timer1().setInterval(10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened == 1; }, 5000));
    EXPECT_FALSE(splash.isVisible());
    QTest::qWait(50);
    EXPECT_EQ(opened, 1);
}
} // namespace
