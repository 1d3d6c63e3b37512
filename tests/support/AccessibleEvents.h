// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QEvent>
#include <QObject>
#include <QStringList>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "support/WaitUntil.h"

namespace testkit {

// What assistive technology is told while it lives: each event as a screen
// reader's bridge gets it, through Qt's update handler. Qt tells events only
// while its bridge is on (see tests/accessibility/on_xvfb.sh); active()
// waits for that.
class AccessibleEvents final
{
public:
    struct Event
    {
        QAccessible::Event type;
        QPointer<QObject> object;
        QString name;   // the interface's name when it was told
        QVariant value; // of a value change
        bool hasValueInterface = false;
        QAccessible::Role role = QAccessible::NoRole;
    };

    AccessibleEvents()
    {
        recording() = this;
        QAccessible::installUpdateHandler(&AccessibleEvents::record);
    }
    ~AccessibleEvents()
    {
        QAccessible::installUpdateHandler(nullptr);
        recording() = nullptr;
    }
    AccessibleEvents(const AccessibleEvents &) = delete;
    AccessibleEvents &operator=(const AccessibleEvents &) = delete;

    QList<Event> events;

    static bool active()
    {
        return waitUntil([] { return QAccessible::isActive(); });
    }

    QList<Event> of(QAccessible::Event type) const
    {
        QList<Event> found;
        for (const Event &e : events)
            if (e.type == type)
                found << e;
        return found;
    }

private:
    static AccessibleEvents *&recording()
    {
        static AccessibleEvents *current = nullptr;
        return current;
    }

    static void record(QAccessibleEvent *event)
    {
        AccessibleEvents *self = recording();
        if (!self)
            return;
        Event e{event->type(), event->object(), {}, {}, false, QAccessible::NoRole};
        if (QAccessibleInterface *iface = event->accessibleInterface()) {
            e.name = iface->text(QAccessible::Name);
            e.hasValueInterface = iface->valueInterface() != nullptr;
            e.role = iface->role();
        }
        if (event->type() == QAccessible::ValueChanged)
            e.value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
        self->events << e;
    }
};

// The notifications shown while it lives, as a screen reader is told of each
// when it shows. Install it as the application's event filter.
class Notifications final : public QObject
{
public:
    QStringList said;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(watched);
            if (iface && iface->role() == QAccessible::Notification)
                said << iface->text(QAccessible::Name);
        }
        return false;
    }
};

} // namespace testkit
