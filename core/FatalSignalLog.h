#pragma once
// A run that dies on a fatal signal leaves one line naming it at the end of the log (core/LogFile),
// e.g. "Fatal signal: SIGSEGV (invalid memory access)", then ends the way it would have without us:
// the signal's default action (a core dump where the system keeps them).

// Installs the handler for SIGSEGV, SIGABRT, SIGFPE, SIGBUS and SIGILL. A signal that already has a
// handler of someone else's (a sanitizer's, a debugger's) keeps it.
void installFatalSignalLog();

// The log line for `signal`, with its line end; "" for a signal not handled here.
const char* fatalSignalLine(int signal);
