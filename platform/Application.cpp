// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Application.h"

#include <exception>

#include <QFileInfo>

#include "platform/Colors.h"
#include "platform/MessageBox.h"
#include "platform/Translations.h"
#include "platform/UnscaledStyle.h"

namespace platform {

namespace {

QString applicationTitle()
{
    if (Application *app = Application::instance())
        return app->title();
    return Application::titleFromPath(QCoreApplication::applicationFilePath());
}

// Runs run(); a failure it throws is shown in the standard error box and
// goes no further. A template, so an event costs no allocation.
template <typename Run>
void showingFailures(Run &&run)
{
    try {
        run();
    } catch (const std::exception &e) {
        showErrorBox(applicationTitle(), QString::fromUtf8(e.what()));
    } catch (...) {
        showErrorBox(applicationTitle(), QStringLiteral("Unbekannter Fehler"));
    }
}

} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv), m_title(titleFromPath(applicationFilePath()))
{
    // The main form's close ends the program itself; other windows closing
    // (or being hidden) must never end it.
    setQuitOnLastWindowClosed(false);
    setStyle(new UnscaledStyle);
    colors::useClassicPalette();
    loadGermanPlatformTexts(*this);
    // No application display name is set: Qt would append it to every window
    // caption, and the captions are exactly what the program gives them.
}

Application *Application::instance()
{
    return qobject_cast<Application *>(QCoreApplication::instance());
}

QString Application::titleFromPath(const QString &programPath)
{
    QString name = QFileInfo(programPath).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Nothing thrown by an event handler may unwind through Qt's frames.
    bool handled = false;
    showingFailures([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void Application::formCreated(Form *form)
{
    if (!m_mainForm)
        m_mainForm = form;
}

void Application::formDestroyed(Form *form)
{
    if (m_mainForm == form)
        m_mainForm = nullptr;
}

void runHandler(const std::function<void()> &handler)
{
    if (handler)
        showingFailures(handler);
}

void beep()
{
    if (Application *app = Application::instance())
        ++app->m_beeps;
    QApplication::beep();
}

} // namespace platform
