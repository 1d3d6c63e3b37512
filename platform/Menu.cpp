// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Menu.h"

#include <utility>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include "platform/Accessible.h"
#include "platform/Application.h"
#include "platform/Form.h"

namespace platform {

namespace {

QAction *makeAction(const QString &caption, QWidget *owner)
{
    auto *action = new QAction(caption, owner);
    if (caption == QLatin1String("-")) {
        action->setSeparator(true);
        // A separator is a line only; the style would write its text before it.
        action->setText(QString());
    }
    // Every item stays where the program put it, also where the platform
    // would move "about" or "quit" entries into an application menu.
    action->setMenuRole(QAction::NoRole);
    owner->addAction(action);
    return action;
}

// Once a window's menus are closed and its bar is no longer used from the
// keyboard, assistive technology is told where the keyboard focus is: Qt
// leaves it on the last menu item otherwise. Where the bar itself kept the
// focus, having no control to give it back to, the focus goes to the window.
// Then what the chosen item has to tell is told.
void afterMenus(QMenuBar *bar, const QString &tell)
{
    // The bar holds the focus while it is used from the keyboard; an item it
    // highlights under the mouse is no use.
    if (!bar || QApplication::activePopupWidget() || (bar->activeAction() && bar->hasFocus()))
        return;
    QWidget *window = bar->window();
    if (!window->isActiveWindow())
        return;
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus == bar || qobject_cast<QMenu *>(focus)) {
        window->setFocus(Qt::MenuBarFocusReason);
    } else {
        QAccessibleEvent event(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
    if (!tell.isEmpty())
        announce(window, tell);
}

// Runs afterMenus when the event loop is back: a closing menu and the bar
// settle their keyboard use and focus only after the events that close them.
void afterMenusSettle(QMenuBar *bar, const QString &tell = {})
{
    QTimer::singleShot(0, bar, [bar = QPointer<QMenuBar>(bar), tell] { afterMenus(bar, tell); });
}

// A key that may end the bar's or a menu's keyboard use (Escape, Enter, an
// access letter).
class MenuKeyWatch final : public QObject
{
public:
    explicit MenuKeyWatch(QMenuBar *bar) : QObject(bar), m_bar(bar)
    {
        setObjectName(QStringLiteral("menuKeyWatch"));
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            afterMenusSettle(m_bar);
        return false;
    }

private:
    QMenuBar *m_bar;
};

QMenuBar *barOf(QWidget *owner)
{
    for (QObject *o = owner; o; o = o->parent())
        if (auto *bar = qobject_cast<QMenuBar *>(o))
            return bar;
    return nullptr;
}

void watchMenu(QWidget *menuOrBar, QMenuBar *bar)
{
    // MenuKeyWatch has no meta-object of its own: it is known by its name.
    auto *watch = dynamic_cast<MenuKeyWatch *>(
        bar->findChild<QObject *>(QStringLiteral("menuKeyWatch"), Qt::FindDirectChildrenOnly));
    if (!watch)
        watch = new MenuKeyWatch(bar);
    menuOrBar->installEventFilter(watch);
}

} // namespace

MenuBar::MenuBar(Form &form) : m_bar(form.window()->menuBar())
{
    // A spacer among the bar's items is read as one.
    useAccessibleInterfaces();
    watchMenu(m_bar, m_bar);
}

MenuItem::MenuItem(MenuBar &bar, const QString &caption)
    : m_action(makeAction(caption, bar.bar())), m_owner(bar.bar())
{
    connectAction();
}

MenuItem::MenuItem(MenuItem &submenu, const QString &caption) : m_action(nullptr), m_owner(nullptr)
{
    if (!submenu.m_submenu) {
        submenu.m_submenu = new QMenu(submenu.m_action->text(), submenu.m_owner);
        submenu.m_action->setMenu(submenu.m_submenu);
        if (QMenuBar *bar = barOf(submenu.m_owner)) {
            watchMenu(submenu.m_submenu, bar);
            QObject::connect(submenu.m_submenu, &QMenu::aboutToHide, bar, [bar] { afterMenusSettle(bar); });
        }
    }
    m_owner = submenu.m_submenu;
    m_action = makeAction(caption, m_owner);
    connectAction();
}

// The action belongs to its menu and may outlive the item; it must then no
// longer reach the item.
MenuItem::~MenuItem()
{
    QObject::disconnect(m_triggered);
}

QString MenuItem::caption() const
{
    return m_action->isSeparator() ? QStringLiteral("-") : m_action->text();
}

bool MenuItem::enabled() const
{
    return m_action->isEnabled();
}

void MenuItem::setEnabled(bool enabled)
{
    m_action->setEnabled(enabled);
}

void MenuItem::setChecked(bool checked)
{
    m_checked = checked;
    // Checkable only so that the menu draws the mark.
    if (checked)
        m_action->setCheckable(true);
    m_action->setChecked(checked);
}

void MenuItem::setOnClick(std::function<void()> handler)
{
    m_onClick = std::move(handler);
}

void MenuItem::click()
{
    if (enabled())
        m_action->trigger();
}

void MenuItem::connectAction()
{
    m_triggered = QObject::connect(m_action, &QAction::triggered, m_action, [this] {
        // A checkable QAction has toggled itself by now; the mark is the
        // program's to change, so it goes back before the command runs.
        if (m_action->isChecked() != m_checked)
            m_action->setChecked(m_checked);
        if (!enabled())
            return;
        // A copy, so that a command replacing its own handler stays safe.
        const std::function<void()> handler = m_onClick;
        const QPointer<QAction> action = m_action;
        QMenuBar *bar = barOf(m_owner);
        runHandler(handler);
        // A check item tells its new mark, as the menu no longer shows it.
        QString tell;
        if (action && action->isCheckable())
            tell = action->text().remove(QLatin1Char('&')) +
                (action->isChecked() ? QStringLiteral(": gewählt") : QStringLiteral(": nicht gewählt"));
        if (bar)
            afterMenusSettle(bar, tell);
    });
}

} // namespace platform
