// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AccessibleBus.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTimer>

#if defined(VANTRELLO_ACCESSIBLE_BUS)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>
#endif

namespace platform {

QRect textRangeExtents(QAccessibleInterface *iface, int start, int end, bool inWindow)
{
    QAccessibleTextInterface *text = iface ? iface->textInterface() : nullptr;
    if (!text)
        return {};
    const int count = text->characterCount();
    if (end == -1)
        end = count;
    if (end <= start)
        return {};
    // The place after the last character is asked for too, as Qt does.
    const int from = std::clamp(start, 0, count);
    const int to = std::clamp(end, 0, count);
    QRect r;
    for (int i = from; i <= to; ++i)
        r |= text->characterRect(i);
    if (inWindow) {
        QAccessibleInterface *window = iface;
        while (window && window->role() != QAccessible::Window)
            window = window->parent();
        if (window)
            r.translate(-window->rect().topLeft());
    }
    return r;
}

#if defined(VANTRELLO_ACCESSIBLE_BUS)

namespace {

const QString objectsPath = QStringLiteral("/org/a11y/atspi/accessible");
constexpr uint windowCoordinates = 1;

// Stands in front of Qt's own object tree on the bus: answers the questions
// above, hands every other message to Qt's unchanged.
class BusGuard final : public QDBusVirtualObject
{
public:
    explicit BusGuard(QDBusVirtualObject *qt) : QDBusVirtualObject(qt), m_qt(qt) {}

    QString introspect(const QString &path) const override
    {
        return m_qt ? m_qt->introspect(path) : QString();
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.interface() == QLatin1String("org.a11y.atspi.Text") &&
            message.member() == QLatin1String("GetRangeExtents") && message.arguments().size() == 3)
            return answerRangeExtents(message, connection);
        return m_qt && m_qt->handleMessage(message, connection);
    }

private:
    static bool answerRangeExtents(const QDBusMessage &message, const QDBusConnection &connection)
    {
        const QVariantList args = message.arguments();
        // Objects are named by their accessible id after the tree's path.
        const QString id = message.path().section(QLatin1Char('/'), 5, 5);
        bool known = false;
        const QAccessible::Id number = id.toUInt(&known);
        QAccessibleInterface *iface = known ? QAccessible::accessibleInterface(number) : nullptr;
        const QRect r = textRangeExtents(iface, args.at(0).toInt(), args.at(1).toInt(),
                                         args.at(2).toUInt() == windowCoordinates);
        connection.send(message.createReply(QVariantList{r.x(), r.y(), r.width(), r.height()}));
        return true;
    }

    QPointer<QDBusVirtualObject> m_qt;
};

// Qt's bridge connects to the accessibility bus under this name.
QDBusConnection accessibilityBus()
{
    return QDBusConnection(QStringLiteral("a11y"));
}

void standInFront()
{
    QDBusConnection bus = accessibilityBus();
    if (!bus.isConnected())
        return;
    auto *qt = qobject_cast<QDBusVirtualObject *>(bus.objectRegisteredAt(objectsPath));
    if (!qt || dynamic_cast<BusGuard *>(qt))
        return;
    bus.unregisterObject(objectsPath);
    auto *guard = new BusGuard(qt);
    if (!bus.registerVirtualObject(objectsPath, guard, QDBusConnection::SubPath)) {
        delete guard;
        bus.registerVirtualObject(objectsPath, qt, QDBusConnection::SubPath);
    }
}

// The bridge is switched on before it puts its objects on the bus: the guard
// stands in front once the event loop runs again.
class BridgeWatch final : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            QTimer::singleShot(0, [] { standInFront(); });
    }
};

} // namespace

void guardAccessibleBus()
{
    static BridgeWatch *watch = nullptr;
    if (watch)
        return;
    watch = new BridgeWatch; // lives as long as accessibility may switch on
    QAccessible::installActivationObserver(watch);
    QTimer::singleShot(0, [] { standInFront(); });
}

#else

void guardAccessibleBus() {}

#endif

} // namespace platform
