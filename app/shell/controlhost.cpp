/*
 * Loads a control from the program folder. When it is a HostedControl, it gets a site owned by the
 * control before initNew() runs, so the site is already set during initialisation.
 */
#include "shell/controlhost.h"

#include "shell/controlsiteobject.h"
#include "shell/programfolder.h"

#include "hosting/controlloader.h"
#include "hosting/hostedcontrol.h"

QWidget *ControlHost::createControl(const QString &progId, QWidget *parent, QString *reason)
{
    QWidget *control = ControlLoader::create(progId, ProgramFolder::path(), parent, reason);
    if (auto *hosted = qobject_cast<HostedControl *>(control)) {
        hosted->setClientSite(new ControlSiteObject(control));
        hosted->initNew();
    }
    return control;
}
