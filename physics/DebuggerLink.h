#pragma once
// The link to a visual debugger on this machine: one non-blocking TCP connection attempt with a
// short time-out. Nobody listening is the normal case and stays silent; nothing is ever sent.
#include <string>

class DebuggerLink {
public:
    DebuggerLink() = default;
    ~DebuggerLink();
    DebuggerLink(const DebuggerLink&) = delete;
    DebuggerLink& operator=(const DebuggerLink&) = delete;

    // Tries once to reach host:port (a numeric IPv4 address), waiting at most timeoutMs.
    // Returns whether a debugger answered; the connection is kept until disconnect.
    bool connect(const std::string& host, int port, int timeoutMs);
    void disconnect();
    bool isConnected() const { return socket_ >= 0; }

private:
    int socket_ = -1;
};
