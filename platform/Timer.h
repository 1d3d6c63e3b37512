// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

namespace platform {

// A timer with an interval in ms and an enabled flag; it counts while enabled
// and its interval is not 0. Setting either to the value it already has does
// nothing; changing either restarts the countdown, and disabling stops it.
// Events come through the message loop: periods missed while the loop was
// busy deliver one event. A failing handler is reported and the timer goes
// on. Starting a timer when the system has none left raises
// std::runtime_error("Nicht genügend Timer verfügbar").
class Timer final : public QObject
{
public:
    explicit Timer(QObject *parent = nullptr);
    ~Timer() override;

    int interval() const { return m_interval; }
    void setInterval(int ms);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    void setOnTimer(std::function<void()> handler);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void restart();
    int m_interval = 1000;
    bool m_enabled = true;
    int m_id = 0;
    std::function<void()> m_onTimer;
};

} // namespace platform
