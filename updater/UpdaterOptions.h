#pragma once

#include <QString>

// Run-time settings of the updater. The defaults are the product's values;
// tests may shorten the waits and inject a failure, but only when the
// environment variable QV_UPDATER_TESTING is "1":
//   QV_UPDATER_RECONNECT_MS       reconnect interval (default 2000)
//   QV_UPDATER_LIST_RETRY_MS      wait for the file list before asking again (default 20000)
//   QV_UPDATER_FILE_PAUSE_MS      pause after announcing each file (default 500)
//   QV_UPDATER_RELAUNCH_DELAY_MS  pause between "done" and starting the client (default 1000)
//   QV_UPDATER_DELETESELF_DELAY_MS  initial wait of the DELETESELF mode (default 5000)
//   QV_UPDATER_FAIL_MOVE          file name whose move from ".tmp" to its final name fails
// In that mode the updater also writes its status texts to standard output
// and prints message boxes there instead of showing them.
struct UpdaterOptions {
    int reconnectMs = 2000;
    int listRetryMs = 20000;
    int filePauseMs = 500;
    int relaunchDelayMs = 1000;
    int deleteSelfDelayMs = 5000;
    bool testing = false;
    QString failMoveName;

    static UpdaterOptions FromEnvironment();
};
