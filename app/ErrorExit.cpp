#include "app/ErrorExit.h"

#include "core/Console.h"
#include "render/gl.h"

int errorExit(const std::string& text) {
    glfwTerminate();
    logOut("ERROR: " + text);
    waitForKey();
    return 1;
}
