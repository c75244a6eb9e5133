#include "app/AppContext.h"
#include "app/MainLoop.h"
#include "app/Shutdown.h"
#include "app/Startup.h"
#include "core/FatalExit.h"

int main(int argc, char** argv) {
    AppContext app;
    // A shader or path failure deep inside start-up ends the process on the spot: the same way
    // down first.
    setFatalExitRelease([&app] { shutDown(app, ShutdownCause::StartFailed); });
    int status = 0;
    if (!startUp(app, argc, argv)) {
        // Error exits have released already (a second pass finds nothing); the steps that only
        // print their line have not.
        status = shutDown(app, ShutdownCause::StartFailed);
    } else {
        runMainLoop(app);
        status = shutDown(app);
    }
    setFatalExitRelease(nullptr);
    return status;
}
