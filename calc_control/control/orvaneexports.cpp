// The four exports of the library Orvane; everything else stays hidden.

#include "control/orvaneids.h"
#include "control/qelcbcalc.h"
#include "control/qelcbcalcfactory.h"
#include "hosting/controllibrary.h"
#include "hosting/controlregistry.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace {

// The absolute path of this library, as the dynamic loader knows it.
QString libraryPath()
{
    // The file the dynamic loader mapped this code from. An empty result makes registration fail
    // rather than record a blank path.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&libraryPath), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

} // namespace

// Records the factory's prog id, class id and this library's path. It returns ControlFailed if the
// path is unknown or the registry refuses the entry.
CONTROL_LIBRARY_EXPORT int controlRegisterServer()
{
    const QString path = libraryPath();
    if (path.isEmpty())
        return ControlFailed;
    const QelCbCalcFactory &factory = QelCbCalcFactory::instance();
    return ControlRegistry::add({factory.progId(), factory.classId(), path}) ? ControlOk
                                                                             : ControlFailed;
}

CONTROL_LIBRARY_EXPORT int controlUnregisterServer()
{
    return ControlRegistry::remove(QelCbCalcFactory::instance().progId()) ? ControlOk
                                                                          : ControlFailed;
}

CONTROL_LIBRARY_EXPORT int controlGetClassObject(const char *classOrProgId,
                                                 ControlClassFactory **factory)
{
    // Clearing the output first means no failure after this point leaves a stale pointer behind.
    if (!factory)
        return ControlFailed;
    *factory = nullptr;
    if (!classOrProgId)
        return ControlClassNotAvailable;
    QelCbCalcFactory &ours = QelCbCalcFactory::instance();
    const QString wanted = QString::fromUtf8(classOrProgId);
    // The request may name the class id or the prog id, in any case. A match hands out the one
    // shared factory rather than a new one.
    if (wanted.compare(ours.classId(), Qt::CaseInsensitive) != 0 &&
        wanted.compare(ours.progId(), Qt::CaseInsensitive) != 0)
        return ControlClassNotAvailable;
    *factory = &ours;
    return ControlOk;
}

CONTROL_LIBRARY_EXPORT int controlCanUnloadNow()
{
    // aliveCount rises in each control's constructor and falls in its destructor, so unloading is
    // allowed only once every control is gone.
    return QelCbCalc::aliveCount() == 0 ? ControlOk : ControlFalse;
}
