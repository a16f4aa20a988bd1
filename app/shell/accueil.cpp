/*
 * Shows the splash window centred on the primary screen, then hands over to the logbook window. It
 * does so either when the three-second timer fires or when Frame1 gets a left-button release. Both
 * paths go through endSplash(), which hides the window and stops the timer. It then swaps the
 * stored callback out for null, so the logbook window is created only on the first call.
 */
#include "shell/accueil.h"

#include "shell/messagebox.h"
#include "shell/username.h"
#include "shell/version.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

Accueil::Accueil(std::function<void()> showLogbook, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , mShowLogbook(std::move(showLogbook))
{
    ui.setupUi(this);
    setFixedSize(size());
    ui.lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                               .arg(TarvelinVersion::major)
                               .arg(TarvelinVersion::minor)
                               .arg(TarvelinVersion::revision));
    ui.lblProductName->setText(MessageBox::applicationTitle());
    ui.lblLicenseTo->setText(QStringLiteral("Licence accordée à :  ") + UserName());
    ui.lblCopyright->setText(QStringLiteral("© 2026 Les développeurs de Tarvelin"));
    for (QLabel *label : {ui.lblProductName, ui.lblVersion})
        label->adjustSize(); // the platform font may be wider than the original

    // Without a primary screen, the window stays where the toolkit places it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    ui.Frame1->installEventFilter(this);
    // The children ignore the mouse, so a click anywhere on the frame reaches the frame itself and
    // hence this event filter.
    for (QWidget *child : ui.Frame1->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    mTimer1.setInterval(3000);
    connect(&mTimer1, &QTimer::timeout, this, &Accueil::timerTick);
    mTimer1.start();
}

void Accueil::timerTick()
{
    if (mTimer1.isActive())
        endSplash();
}

void Accueil::endSplash()
{
    hide();
    mTimer1.stop();
    if (auto showLogbook = std::exchange(mShowLogbook, nullptr))
        showLogbook();
}

bool Accueil::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.Frame1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        endSplash();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
