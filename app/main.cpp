#include "app/AppContext.h"
#include "app/MainLoop.h"
#include "app/Shutdown.h"
#include "app/Startup.h"

int main(int argc, char** argv) {
    AppContext app;
    if (!startUp(app, argc, argv)) return app.exitStatus;
    runMainLoop(app);
    return shutDown(app);
}
