// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Menu.h"

#include <utility>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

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

} // namespace

MenuBar::MenuBar(Form &form) : m_bar(form.window()->menuBar()) {}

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
        runHandler(handler);
    });
}

} // namespace platform
