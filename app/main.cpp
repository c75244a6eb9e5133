#include "app/AppContext.h"
#include "app/MainLoop.h"
#include "app/Shutdown.h"
#include "app/Startup.h"

int main(int argc, char** argv) {
    AppContext app;
    if (!startUp(app, argc, argv)) {
        // Error exits have released already; the steps that only print their line have not.
        releaseStartedObjects(app);
        return app.exitStatus;
    }
    runMainLoop(app);
    return shutDown(app);
}
