// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace platform {

class Form;

// A window's menu bar.
class MenuBar final
{
public:
    explicit MenuBar(Form &form);
    QMenuBar *bar() const { return m_bar; }

private:
    QMenuBar *m_bar;
};

// A menu item: a command directly on the bar, or an entry of another item's
// submenu (an item becomes a submenu when it gets its first entry). "&" marks
// the access letter; the caption "-" makes a separator. The check mark
// changes only when the program sets it, never by choosing the item.
class MenuItem final
{
public:
    MenuItem(MenuBar &bar, const QString &caption);
    MenuItem(MenuItem &submenu, const QString &caption);
    ~MenuItem();
    MenuItem(const MenuItem &) = delete;
    MenuItem &operator=(const MenuItem &) = delete;

    QString caption() const;
    bool enabled() const;
    void setEnabled(bool enabled);
    bool checked() const { return m_checked; }
    void setChecked(bool checked);

    void setOnClick(std::function<void()> handler);
    // Runs the command as choosing the item does (nothing when disabled).
    void click();

    QAction *action() const { return m_action; }
    QMenu *submenu() const { return m_submenu; }

private:
    void connectAction();

    QAction *m_action;
    QMenu *m_submenu = nullptr;
    QWidget *m_owner;
    bool m_checked = false;
    std::function<void()> m_onClick;
    QMetaObject::Connection m_triggered;
};

} // namespace platform
