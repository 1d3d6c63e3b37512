// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Timer.h"

#include <stdexcept>
#include <utility>

#include <QTimerEvent>

#include "platform/Application.h"
#include "platform/PaintedNow.h"

namespace platform {

Timer::Timer(QObject *parent) : QObject(parent)
{
    // A timer designed enabled with an interval counts from its creation.
    restart();
}

Timer::~Timer()
{
    if (m_id != 0)
        killTimer(m_id);
}

void Timer::setInterval(int ms)
{
    if (ms == m_interval)
        return;
    m_interval = ms;
    restart();
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    restart();
}

void Timer::setOnTimer(std::function<void()> handler)
{
    m_onTimer = std::move(handler);
}

void Timer::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_id || m_id == 0) {
        QObject::timerEvent(event);
        return;
    }
    [[maybe_unused]] const TimerHandlerScope scope;
    runHandler(m_onTimer);
}

// QObject's own timers rather than QTimer: a refused start shows as id 0, and
// Qt's dispatcher folds periods missed while the loop was busy into one event.
void Timer::restart()
{
    if (m_id != 0) {
        killTimer(m_id);
        m_id = 0;
    }
    if (!m_enabled || m_interval == 0)
        return;
    m_id = startTimer(m_interval, Qt::PreciseTimer);
    if (m_id == 0)
        throw std::runtime_error("Nicht genügend Timer verfügbar");
}

} // namespace platform
