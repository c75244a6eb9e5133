#include "app/Console.h"

int main() {
    logOut(":::::: WELCOME TO VESK GLOAMER ::::::");
    return 0;
}
