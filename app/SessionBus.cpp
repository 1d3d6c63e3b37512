// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SessionBus.h"

#include <cstdio>

#include <QElapsedTimer>
#include <QList>
#include <QtGlobal>

#if !defined(Q_OS_WIN) && !defined(Q_OS_WASM)
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace app {

namespace {

// How long a bus may take for its first answer at start.
constexpr int answerMs = 2000;

#if !defined(Q_OS_WIN) && !defined(Q_OS_WASM)

// The socket of the first local address: its path, with a leading zero byte
// for an abstract one; empty when there is none.
QByteArray localSocket(const QByteArray &address)
{
    for (const QByteArray &entry : address.split(';')) {
        if (!entry.startsWith("unix:"))
            continue;
        for (const QByteArray &key : entry.mid(5).split(',')) {
            if (key.startsWith("path="))
                return key.mid(5);
            if (key.startsWith("abstract="))
                return QByteArray(1, '\0') + key.mid(9);
        }
    }
    return {};
}

class Socket final
{
public:
    Socket() : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Waits until fd is ready for events, or the time left has gone.
bool ready(int fd, short events, const QElapsedTimer &clock, int timeoutMs)
{
    pollfd p{fd, events, 0};
    for (;;) {
        const int left = timeoutMs - int(clock.elapsed());
        if (left <= 0)
            return false;
        const int n = ::poll(&p, 1, left);
        if (n > 0)
            return true;
        if (n == 0 || errno != EINTR)
            return false;
    }
}

#endif

} // namespace

bool sessionBusAnswers(const QByteArray &address, int timeoutMs)
{
#if defined(Q_OS_WIN) || defined(Q_OS_WASM)
    Q_UNUSED(address);
    Q_UNUSED(timeoutMs);
    return true;
#else
    const QByteArray path = localSocket(address);
    if (path.isEmpty())
        return true;
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    if (std::size_t(path.size()) > sizeof(where.sun_path))
        return true; // not a socket Qt could reach either
    std::memcpy(where.sun_path, path.constData(), std::size_t(path.size()));
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + std::size_t(path.size()) +
                                       (path.startsWith('\0') ? 0 : 1));
    Socket socket;
    if (socket.fd() < 0)
        return true;
    QElapsedTimer clock;
    clock.start();
    // A bus that is gone refuses at once, which Qt handles without waiting.
    if (::connect(socket.fd(), reinterpret_cast<const sockaddr *>(&where), length) != 0) {
        if (errno != EINPROGRESS && errno != EAGAIN)
            return true;
        if (!ready(socket.fd(), POLLOUT, clock, timeoutMs))
            return false;
    }
    // The client's first byte and its first authentication line; any answer
    // at all shows the bus is there.
    const QByteArray hello =
        QByteArray(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(qulonglong(::getuid())).toHex() + "\r\n";
    if (::send(socket.fd(), hello.constData(), std::size_t(hello.size()), MSG_NOSIGNAL) != hello.size())
        return true;
    if (!ready(socket.fd(), POLLIN, clock, timeoutMs))
        return false;
    return true;
#endif
}

void leaveSilentSessionBus()
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (sessionBusAnswers(address, answerMs))
        return;
    // An address of no known kind: Qt's connection fails at once.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "none:");
    std::fputs("Vantrello: Der Sitzungsbus (D-Bus) antwortet nicht; das Programm läuft ohne ihn, "
               "Bildschirmleser erreichen es nicht.\n"
               "Vantrello: the session bus (D-Bus) does not answer; the program runs without it, and "
               "screen readers cannot reach it.\n",
               stderr);
    std::fflush(stderr);
}

} // namespace app
