// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SessionBus.h"

// Local sockets: there is no session bus on Windows.
#if !defined(_WIN32)

#include <cstring>
#include <thread>

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A local socket that takes connections; answering or not.
class Bus final
{
public:
    explicit Bus(const QString &path) : m_path(path.toLocal8Bit())
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        std::strncpy(where.sun_path, m_path.constData(), sizeof(where.sun_path) - 1);
        EXPECT_EQ(::bind(m_fd, reinterpret_cast<sockaddr *>(&where), sizeof(where)), 0);
        EXPECT_EQ(::listen(m_fd, 4), 0);
    }
    ~Bus()
    {
        if (m_answering.joinable())
            m_answering.join();
        ::close(m_fd);
    }
    Bus(const Bus &) = delete;
    Bus &operator=(const Bus &) = delete;

    // Answers the first connection as a bus refusing its authentication does.
    void answerOnce()
    {
        m_answering = std::thread([fd = m_fd] {
            const int client = ::accept(fd, nullptr, nullptr);
            char line[256];
            if (::read(client, line, sizeof(line)) > 0)
                (void)!::write(client, "REJECTED EXTERNAL\r\n", 19);
            ::close(client);
        });
    }
    QByteArray address() const { return "unix:path=" + m_path + ",guid=0123"; }

private:
    QByteArray m_path;
    int m_fd = -1;
    std::thread m_answering;
};

} // namespace

TEST(SessionBus, ABusThatTakesTheConnectionButNeverAnswersIsSilent)
{
    QTemporaryDir dir;
    Bus bus(dir.filePath("bus"));
    EXPECT_FALSE(app::sessionBusAnswers(bus.address(), 300));
}

TEST(SessionBus, ABusThatAnswersAtAllIsThere)
{
    QTemporaryDir dir;
    Bus bus(dir.filePath("bus"));
    bus.answerOnce();
    EXPECT_TRUE(app::sessionBusAnswers(bus.address(), 60000));
}

// Addresses Qt reaches or refuses at once are left to Qt.
TEST(SessionBus, WhatQtRefusesAtOnceIsLeftToIt)
{
    QTemporaryDir dir;
    for (const QByteArray &address :
         {QByteArray(), QByteArray("tcp:host=localhost,port=1"), QByteArray("autolaunch:"),
          "unix:path=" + dir.filePath("nothing").toLocal8Bit()})
        EXPECT_TRUE(app::sessionBusAnswers(address, 60000)) << address.constData();
}

#endif
