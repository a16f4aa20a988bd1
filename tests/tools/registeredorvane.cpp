/*
 * Prepares a test process for the Orvane control by pointing XDG_DATA_HOME at the temporary folder
 * mDataHome. It then loads the library at ORVANE_LIBRARY_PATH, calls its exported register
 * function and checks that the registry can now find Orvane.QelCbCalc.
 */
#include "registeredorvane.h"

#include "hosting/controllibrary.h"
#include "hosting/controlregistry.h"

#include <QLibrary>

bool RegisteredOrvane::setUp(QString *reason)
{
    if (!mDataHome.isValid()) {
        *reason = QStringLiteral("no temporary folder");
        return false;
    }
    // This is set before registering, so whatever the registration writes under the XDG data home
    // goes to the temporary folder.
    qputenv("XDG_DATA_HOME", mDataHome.path().toLocal8Bit());
    QLibrary library(QStringLiteral(ORVANE_LIBRARY_PATH));
    const auto registerServer = reinterpret_cast<ControlRegisterServerFunction>(
        library.resolve(ControlLibrary::registerServerName));
    if (!registerServer) {
        *reason = library.errorString();
        return false;
    }
    // A register function that reports ControlOk but leaves the identifier unfindable still counts
    // as a failure.
    if (registerServer() != ControlOk ||
        !ControlRegistry::find(QStringLiteral("Orvane.QelCbCalc"))) {
        *reason = QStringLiteral("registration failed");
        return false;
    }
    return true;
}
