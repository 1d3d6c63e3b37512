// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/NativeWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace platform::native {

namespace {

xcb_connection_t *connection()
{
    auto *app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app ? app->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t a = reply->atom;
    std::free(reply);
    return a;
}

// Qt reads a new _NET_FRAME_EXTENTS only when it handles the property change,
// after the filters; the widget is told by a posted event, which comes later.
class FrameExtentsFilter final : public QAbstractNativeEventFilter
{
public:
    explicit FrameExtentsFilter(xcb_atom_t extents) : m_extents(extents) {}

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
        if (change->atom != m_extents)
            return false;
        if (QWidget *window = QWidget::find(change->window))
            QCoreApplication::postEvent(window, new QEvent(frameExtentsChanged()));
        return false;
    }

private:
    xcb_atom_t m_extents;
};

} // namespace

void setSkipTaskbar(QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window || !window->isWindow())
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t skip = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    // Qt adds its own states to what the property holds when it maps the
    // window; a state already there is not added twice.
    const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 64);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr)) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        const int count = reply->format == 32 ? xcb_get_property_value_length(reply) / 4 : 0;
        const bool present = std::find(atoms, atoms + count, skip) != atoms + count;
        std::free(reply);
        if (present)
            return;
    }
    xcb_change_property(c, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
    xcb_flush(c);
}

QEvent::Type frameExtentsChanged()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void watchFrameExtents()
{
    static bool watching = false;
    xcb_connection_t *c = connection();
    if (watching || !c)
        return;
    watching = true;
    // Installed once; the filter lives as long as the program.
    static FrameExtentsFilter filter(atom(c, "_NET_FRAME_EXTENTS"));
    QCoreApplication::instance()->installNativeEventFilter(&filter);
}

} // namespace platform::native
