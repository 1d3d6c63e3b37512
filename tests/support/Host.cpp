// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Host.h"
#include "support/WaitUntil.h"

#include <QPalette>
#include <QTest>

#include <gtest/gtest.h>

namespace testkit {

// Wraps a bare QWidget as a container for controls, in a given size or place and colour, and shows
// it on request.
Host::Host(QSize size)
{
    m_widget->resize(size);
}

Host::Host(QRect geometry, QColor background)
{
    m_widget->setGeometry(geometry);
    m_widget->setAutoFillBackground(true);
    QPalette pal = m_widget->palette();
    pal.setColor(QPalette::Window, background);
    m_widget->setPalette(pal);
}

void Host::showExposed()
{
    m_widget->show();
    // ASSERT_TRUE needs a void function and leaves only this one; the calling test runs on after a
    // failure.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_widget.get(), patienceMs));
}

void Host::showActive()
{
    m_widget->show();
    m_widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_widget.get(), patienceMs));
}

QImage Host::grab() const
{
    return m_widget->grab().toImage();
}

QRect Host::alignArea() const
{
    // Until setArea() is called, this follows the window's current size.
    return m_area.value_or(m_widget->rect());
}

} // namespace testkit
