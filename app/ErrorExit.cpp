/*
 * Releases the run before waitForKey, so it is not held during the wait.
 */
#include "app/ErrorExit.h"

#include "app/Shutdown.h"
#include "core/Console.h"

int errorExit(AppContext& app, const std::string& text) {
    shutDown(app, ShutdownCause::StartFailed);
    logOut("ERROR: " + text);
    waitForKey();
    return 1;
}
