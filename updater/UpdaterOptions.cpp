/*
 * Builds the settings from the defaults and, in test mode only, from environment variables.
 * Without the switch the other variables are not even read.
 */
#include "UpdaterOptions.h"

#include <QByteArray>
#include <QtGlobal>

namespace {

void ReadMs(const char* name, int& value)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    // A value that is missing, not a number or negative leaves the default in place; 0 is
    // accepted.
    if (ok && v >= 0)
        value = v;
}

} // namespace

UpdaterOptions UpdaterOptions::FromEnvironment()
{
    UpdaterOptions options;
    // Compared as exact text, so "true" or "01" does not switch test mode on.
    if (qgetenv("QV_UPDATER_TESTING") != "1")
        return options;
    options.testing = true;
    ReadMs("QV_UPDATER_RECONNECT_MS", options.reconnectMs);
    ReadMs("QV_UPDATER_LIST_RETRY_MS", options.listRetryMs);
    ReadMs("QV_UPDATER_FILE_PAUSE_MS", options.filePauseMs);
    ReadMs("QV_UPDATER_RELAUNCH_DELAY_MS", options.relaunchDelayMs);
    ReadMs("QV_UPDATER_DELETESELF_DELAY_MS", options.deleteSelfDelayMs);
    options.failMoveName = qEnvironmentVariable("QV_UPDATER_FAIL_MOVE");
    // Only the reconnect interval has a floor: 0 becomes 10, while the other waits may be 0.
    if (options.reconnectMs < 10)
        options.reconnectMs = 10;
    return options;
}
