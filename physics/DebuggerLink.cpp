/*
 * Opens a TCP connection without blocking longer than the given time-out and holds its descriptor
 * in socket_, where -1 means none.
 */
#include "physics/DebuggerLink.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

DebuggerLink::~DebuggerLink() { disconnect(); }

bool DebuggerLink::connect(const std::string& host, int port, int timeoutMs) {
    disconnect();
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<unsigned short>(port));
    // The range is checked on the int because the cast to 16 bits wraps: 65537 would become port
    // 1.
    if (port <= 0 || port > 65535 || inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) return false;

    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    if (rc != 0 && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        // Writability only says the attempt has ended, perhaps in failure; SO_ERROR tells which.
        if (::poll(&p, 1, timeoutMs) == 1) {
            int err = 0;
            socklen_t len = sizeof err;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) rc = 0;
        }
    }
    if (rc != 0) {
        ::close(fd);
        return false;
    }
    socket_ = fd;
    return true;
}

void DebuggerLink::disconnect() {
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
}
