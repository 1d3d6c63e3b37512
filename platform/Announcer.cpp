// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Accessible.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "platform/WebPage.h"

namespace platform {

namespace {

// Shows nothing and takes neither focus nor clicks; only its showing is told.
// It goes again a second later: a notification left showing is taken by Orca
// for part of the focused control's surroundings and read with it.
class Announcer final : public QWidget, public CaptionedWidget
{
public:
    explicit Announcer(QWidget *window) : QWidget(window)
    {
        setObjectName(QStringLiteral("announcer"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
        hide();
        m_going.setSingleShot(true);
        m_going.setInterval(1000);
        QObject::connect(&m_going, &QTimer::timeout, this, &QWidget::hide);
        window->installEventFilter(this);
        m_waiting.setSingleShot(true);
        m_waiting.setInterval(1000);
        QObject::connect(&m_waiting, &QTimer::timeout, this, [this] { tellPending(); });
    }

    void tell(const QString &text)
    {
        m_pending.clear();
        m_waiting.stop();
        hide();
        const bool changed = !m_text.isEmpty() && m_text != text;
        m_text = text;
        if (changed)
            tellCaptionChanged(this);
        show();
        m_going.start();
    }

    // A screen reader reads the window's name as it becomes active, and what
    // is told before would be cut short by it.
    void tellWhenActive(const QString &text)
    {
        if (window()->isActiveWindow()) {
            tell(text);
            return;
        }
        m_pending = text;
        m_waiting.start();
    }

    QString accessibleCaption() const override { return m_text; }
    QAccessible::Role captionRole() const override { return QAccessible::Notification; }

protected:
    // The window's activation: a hidden child is not told of it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window() && event->type() == QEvent::WindowActivate && !m_pending.isEmpty())
            QTimer::singleShot(0, this, [this] { tellPending(); });
        return false;
    }

private:
    void tellPending()
    {
        // A copy: telling clears what was pending.
        const QString pending = m_pending;
        if (!pending.isEmpty())
            tell(pending);
    }

    QTimer m_going;
    QString m_text; // what it tells as it shows
    QString m_pending;
    QTimer m_waiting; // a window that never becomes active is told all the same
};

Announcer *announcerOf(QWidget *window)
{
    window = window->window();
    // Announcer has no meta-object of its own: it is known by its name.
    auto *announcer = dynamic_cast<Announcer *>(
        window->findChild<QWidget *>(QStringLiteral("announcer"), Qt::FindDirectChildrenOnly));
    return announcer ? announcer : new Announcer(window);
}

} // namespace

void announce(QWidget *window, const QString &text)
{
    // Screen readers tell a notification when it shows; in the browser the
    // page's live region tells it.
    if (window)
        announcerOf(window)->tell(text);
    web::announce(text);
}

void announceWhenActive(QWidget *window, const QString &text)
{
    if (window)
        announcerOf(window)->tellWhenActive(text);
    web::announce(text);
}

} // namespace platform
