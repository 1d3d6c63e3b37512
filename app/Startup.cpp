// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Startup.h"

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QtGlobal>

#include "app/SessionBus.h"
#include "platform/Fonts.h"
#include "ui/Schriften.h"

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace app {

namespace {

// Brackets the construction of Qt's application object with two message handlers, and turns a
// fatal Qt message in between into a text in German and English and exit code 1. prepareStart sets
// the environment Qt will read and installs a handler that collects Qt's messages in one shared
// state. On a fatal message that handler gives the collected list to startFailureMessage, which
// looks for known Qt wordings and picks the text that fits. finishStart empties the state, puts
// the earlier handler back and lays a small filter over it for the rest of the run.
struct StartState
{
    // Null except between prepareStart and finishStart; startMessageHandler passes non-fatal
    // messages on to it.
    QtMessageHandler previous = nullptr;
    QStringList messages; // what Qt said while starting
};

StartState &startState()
{
    // A Qt message handler is a plain function without a context argument, so its state has to be
    // reachable from a function like this one. It is built on first use.
    static StartState state;
    return state;
}

void writeToStderr(const QString &text)
{
    // The temporary byte array lives until the end of this statement, so the pointer into it stays
    // valid for the call.
    std::fputs(text.toUtf8().constData(), stderr);
    // The failure path ends in _Exit, which need not flush open streams, so the text is pushed out
    // here.
    std::fflush(stderr);
}

// A Windows program has no console: a failed start is told in a message box.
void tellStartFailure(const QString &text)
{
    // Written before the message box, because the box blocks until it is closed.
    writeToStderr(text);
#if defined(Q_OS_WIN)
    const std::wstring wide = text.toStdWString();
    // There is no owner window, since the start failed before the program had one. The call
    // returns only when the user has closed the box, so the process does not end before the text
    // can be read.
    MessageBoxW(nullptr, wide.c_str(), L"Vantrello", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
#endif
}

// Qt ends a start it cannot complete with a fatal message and abort(); the
// program ends it with its own message and exit code 1 instead.
void startMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    StartState &state = startState();
    if (type != QtFatalMsg) {
        // Warnings are kept as well as passed on: Qt names the cause, such as a display it cannot
        // connect to, in messages that come before the fatal one.
        state.messages.append(message);
        if (state.previous)
            state.previous(type, context, message);
        return;
    }
    // The fatal message goes in last, and startFailureMessage relies on that when it falls back to
    // quoting the last entry.
    state.messages.append(message);
    tellStartFailure(startFailureMessage(state.messages, qgetenv("DISPLAY")));
    // Returning would let Qt go on to its abort. _Exit also skips static destructors and atexit
    // handlers, which would otherwise run while the application object is only half built.
    std::_Exit(1);
}

// The first "..." in text after prefix, or an empty string.
QString quotedAfter(const QString &text, const QString &prefix)
{
    const qsizetype at = text.indexOf(prefix);
    if (at < 0)
        return {};
    // The search starts behind the prefix, so quotes before it do not count. With the prefix
    // "Could not find the Qt platform plugin" at 0 and "xcb" quoted after a space, open is 38 and
    // close is 42, and mid(39, 3) gives xcb.
    const qsizetype open = text.indexOf(QLatin1Char('"'), at + prefix.size());
    const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('"'), open + 1);
    // A missing closing quote gives an empty string, and so does an empty pair of quotes; callers
    // treat both as no match.
    return close < 0 ? QString() : text.mid(open + 1, close - open - 1);
}

QString availablePlugins(const QStringList &messages)
{
    // The capture runs to the last full stop on the line, which is left out: "Available platform
    // plugins are: offscreen, xcb." gives "offscreen, xcb".
    static const QRegularExpression list(QStringLiteral("Available platform plugins are: ([^\\n]*)\\."));
    for (const QString &m : messages) {
        const QRegularExpressionMatch match = list.match(m);
        if (match.hasMatch())
            return match.captured(1);
    }
    return {};
}

QString pluginMissingMessage(const QString &plugin, const QString &available)
{
    // The sentence is built in pieces because the hint about installed plugins is optional. Its
    // full stop is held back and opens the next piece, so it follows the hint when there is one.
    // Each piece fills its own %1 before it is joined, so a percent sign in an inserted name is
    // not taken for a place marker.
    QString text =
        QStringLiteral(
            "Vantrello kann nicht starten: Das Qt-Plattformmodul „%1“ ist nicht installiert.\n"
            "Installieren Sie das Paket, das es enthält (unter Debian „xcb“ in libqt6gui6, „wayland“ in "
            "qt6-wayland)")
            .arg(plugin);
    if (!available.isEmpty())
        text += QStringLiteral(", oder wählen Sie mit QT_QPA_PLATFORM eines der installierten: %1")
                    .arg(available);
    text +=
        QStringLiteral(".\nVantrello cannot start: the Qt platform plugin \"%1\" is not installed.\n"
                       "Install the package that holds it (on Debian \"xcb\" is in libqt6gui6, \"wayland\" "
                       "in qt6-wayland)")
            .arg(plugin);
    if (!available.isEmpty())
        text +=
            QStringLiteral(", or choose one of the installed ones with QT_QPA_PLATFORM: %1").arg(available);
    return text + QStringLiteral(".\n");
}

QString pluginBrokenMessage(const QString &plugin)
{
    // One arg call fills both places, since it replaces every occurrence of the lowest-numbered
    // marker.
    return QStringLiteral(
               "Vantrello kann nicht starten: Das Qt-Plattformmodul „%1“ ist installiert, startet aber "
               "nicht; "
               "meist fehlt eine Bibliothek, die es braucht.\n"
               "Installieren Sie das Qt-Paket, das es enthält, neu; mit QT_DEBUG_PLUGINS=1 zeigt Qt, was "
               "fehlt.\n"
               "Vantrello cannot start: the Qt platform plugin \"%1\" is installed but does not start; "
               "usually a "
               "library it needs is missing.\n"
               "Reinstall the Qt package that holds it; with QT_DEBUG_PLUGINS=1 Qt shows what is missing.\n")
        .arg(plugin);
}

QString windowsPluginMissingMessage(const QString &plugin)
{
    return QStringLiteral(
               "Vantrello kann nicht starten: Das Qt-Plattformmodul „%1“ fehlt im Ordner „platforms“ neben "
               "vantrello.exe.\n"
               "Installieren Sie Vantrello neu, oder entpacken Sie das ZIP-Archiv vollständig, mit allen "
               "Ordnern.\n"
               "Vantrello cannot start: the Qt platform plugin \"%1\" is missing from the folder "
               "\"platforms\" beside vantrello.exe.\n"
               "Install Vantrello again, or unpack the whole ZIP archive, with all its folders.\n")
        .arg(plugin);
}

QString windowsPluginBrokenMessage(const QString &plugin)
{
    return QStringLiteral(
               "Vantrello kann nicht starten: Das Qt-Plattformmodul „%1“ ist da, startet aber nicht; meist "
               "fehlt eine DLL im Programmordner oder sie ist beschädigt.\n"
               "Installieren Sie Vantrello neu, oder entpacken Sie das ZIP-Archiv vollständig, mit allen "
               "Ordnern.\n"
               "Vantrello cannot start: the Qt platform plugin \"%1\" is there but does not start; usually "
               "a DLL in the program's folder is missing or damaged.\n"
               "Install Vantrello again, or unpack the whole ZIP archive, with all its folders.\n")
        .arg(plugin);
}

QString windowsOtherFailureMessage(const QString &qtMessage)
{
    // Only the first line is quoted, to fit between the quotation marks in the sentence; an empty
    // message leaves them empty.
    const QString firstLine = qtMessage.section(QLatin1Char('\n'), 0, 0).trimmed();
    return QStringLiteral(
               "Vantrello kann nicht starten: Qt meldet „%1“.\n"
               "Installieren Sie Vantrello neu; bleibt der Fehler, geben Sie diesen Text Ihrer "
               "IT-Betreuung.\n"
               "Vantrello cannot start: Qt reports \"%1\".\n"
               "Install Vantrello again; if the failure stays, give this text to your IT support.\n")
        .arg(firstLine);
}

QString unreachableDisplayMessage(const QString &display)
{
    return QStringLiteral(
               "Vantrello kann nicht starten: Die Anzeige „%1“ ist nicht erreichbar.\n"
               "Prüfen Sie, ob ihr X-Server läuft und Sie ihn benutzen dürfen, oder setzen Sie DISPLAY auf "
               "eine "
               "laufende Anzeige.\n"
               "Vantrello cannot start: the display \"%1\" cannot be reached.\n"
               "Check that its X server is running and lets you in, or set DISPLAY to a running display.\n")
        .arg(display);
}

QString noWaylandDisplayMessage()
{
    return QStringLiteral(
        "Vantrello kann nicht starten: Es gibt keine Wayland-Anzeige, mit der es sich verbinden kann "
        "(QT_QPA_PLATFORM=wayland, aber kein Wayland-Compositor unter WAYLAND_DISPLAY).\n"
        "Starten Sie Vantrello in einer Wayland-Sitzung, oder lassen Sie QT_QPA_PLATFORM weg, um eine "
        "X-Anzeige zu benutzen.\n"
        "Vantrello cannot start: there is no Wayland display to connect to (QT_QPA_PLATFORM=wayland, but "
        "no Wayland compositor at WAYLAND_DISPLAY).\n"
        "Start Vantrello in a Wayland session, or leave QT_QPA_PLATFORM unset to use an X display.\n");
}

QString otherFailureMessage(const QString &qtMessage)
{
    const QString firstLine = qtMessage.section(QLatin1Char('\n'), 0, 0).trimmed();
    return QStringLiteral(
               "Vantrello kann nicht starten: Qt meldet „%1“.\n"
               "Starten Sie Vantrello in einer grafischen Sitzung; mit QT_DEBUG_PLUGINS=1 zeigt Qt "
               "Einzelheiten.\n"
               "Vantrello cannot start: Qt reports \"%1\".\n"
               "Start Vantrello in a graphical session; with QT_DEBUG_PLUGINS=1 Qt shows details.\n")
        .arg(firstLine);
}

} // namespace

void prepareStart()
{
    // An empty result leaves the variable untouched, so a platform the user named stays as it is.
    const QByteArray platform = chosenPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    // The main window scales itself by the screen's resolution and the dialog
    // is never scaled: Qt's own scaling on top would enlarge both again and
    // magnify the drawing surfaces' pixels. Desktops ask for that scaling with
    // these two; a QT_SCALE_FACTOR the user sets is left to enlarge everything.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    // The menus are in the windows: no question to the session bus for a
    // global menu, which a bus that does not answer would hold up.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    // This can hold the start up for as long as the two seconds allowed for an answer. It has to
    // come before the application object, whose accessibility bridge would wait on the same bus
    // without a limit.
    leaveSilentSessionBus();
    // Qt reads whether a screen reader runs once, when the accessibility bus
    // appears, and never again: a screen reader started later would find the
    // program silent. So the program is on that bus whenever the bus is.
    if (thisSystem == StartSystem::X11 && !qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    StartState &state = startState();
    state.messages.clear();
    // From here until finishStart a fatal Qt message ends the process with exit code 1, so the two
    // calls belong together.
    state.previous = qInstallMessageHandler(startMessageHandler);
}

namespace {

// Qt gives a screen reader 100 ms to answer each key it is told of, and says
// so on standard error when the answer comes later (a busy machine): the key
// still reaches the program, so nothing is amiss. Every other message is Qt's.
bool isLateKeyAnswer(const QString &message)
{
    return message.startsWith(QLatin1String("QSpiApplication::keyEventError"));
}

// Kept apart from StartState, whose handler is cleared when the start ends, while this one is
// needed for the whole run.
QtMessageHandler &beforeRun()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

void runMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Both the type and the beginning of the text must match; the same text at another level is
    // passed on.
    if (type == QtWarningMsg && isLateKeyAnswer(message))
        return;
    if (QtMessageHandler previous = beforeRun())
        previous(type, context, message);
    else
        qt_message_output(type, context, message);
}

} // namespace

void finishStart()
{
    StartState &state = startState();
    // The earlier handler goes back first, so that the next install returns it and not
    // startMessageHandler. Otherwise the run filter would forward to the start handler, and a
    // fatal message later on would be reported as a failed start.
    qInstallMessageHandler(state.previous);
    state.previous = nullptr;
    state.messages.clear();
    const QtMessageHandler before = qInstallMessageHandler(runMessageHandler);
    // After a second prepareStart and finishStart the handler put back is runMessageHandler
    // itself. Storing it here would make it call itself without end, so the handler stored the
    // first time is kept.
    if (before != runMessageHandler)
        beforeRun() = before;
    // Added before the check below, so that the check comes after the program's own fonts are in
    // place.
    platform::addBundledFonts();
    const QString warning = missingFontsWarning(platform::fontsWithoutStandIn(programmSchriften()));
    if (!warning.isEmpty())
        writeToStderr(warning);
}

QByteArray chosenPlatform(const QByteArray &userPlatform, const QByteArray &x11Display, StartSystem system)
{
    // Wine passes DISPLAY on to Windows programs; they draw through Windows.
    if (system == StartSystem::Windows || !userPlatform.isEmpty() || x11Display.isEmpty())
        return {};
    // With no platform named and DISPLAY ":0" this gives xcb; with "wayland" named, the result
    // above is empty. A variable that is set but empty counts as not set.
    return QByteArrayLiteral("xcb");
}

QString noDisplayMessage()
{
    return QStringLiteral(
        "Vantrello kann nicht starten: Es ist keine Anzeige da, die Umgebungsvariable DISPLAY ist nicht "
        "gesetzt.\n"
        "Starten Sie Vantrello in einer grafischen Sitzung oder setzen Sie DISPLAY auf eine laufende "
        "X-Anzeige, zum Beispiel DISPLAY=:0.\n"
        "Vantrello cannot start: there is no display, the environment variable DISPLAY is not set.\n"
        "Start Vantrello in a graphical session, or set DISPLAY to a running X display, for example "
        "DISPLAY=:0.\n");
}

QString startFailureMessage(const QStringList &qtMessages, const QByteArray &x11Display, StartSystem system)
{
    // Each kind of failure gets its own pass over the whole list, so the kind decides and not the
    // order of arrival. A display that refuses, followed by "Could not load the Qt platform
    // plugin", is told as a display problem, because the first loop returns before the plugin
    // loops run.
    const bool windows = system == StartSystem::Windows;
    // The display first: Qt reports the plugin as unloadable after it.
    for (const QString &m : qtMessages) {
        if (!windows && m.contains(QLatin1String("could not connect to display"))) {
            // The same Qt message covers two cases, told apart by DISPLAY: empty means none was
            // set, otherwise its value is named in the text.
            return x11Display.isEmpty() ? noDisplayMessage()
                                        : unreachableDisplayMessage(QString::fromLocal8Bit(x11Display));
        }
        if (m.contains(QLatin1String("Failed to create wl_display")))
            return noWaylandDisplayMessage();
    }
    for (const QString &m : qtMessages) {
        // The plugin's name comes from this message, but the list of installed ones may stand in
        // another, so availablePlugins is given all of them.
        const QString plugin = quotedAfter(m, QStringLiteral("Could not find the Qt platform plugin"));
        if (!plugin.isEmpty())
            return windows ? windowsPluginMissingMessage(plugin)
                           : pluginMissingMessage(plugin, availablePlugins(qtMessages));
    }
    for (const QString &m : qtMessages) {
        const QString plugin = quotedAfter(m, QStringLiteral("Could not load the Qt platform plugin"));
        if (!plugin.isEmpty())
            return windows ? windowsPluginBrokenMessage(plugin) : pluginBrokenMessage(plugin);
    }
    // Calling last() on an empty list is not allowed, hence the test. Any wording not recognised
    // above ends here and is shown in Qt's own words.
    const QString last = qtMessages.isEmpty() ? QString() : qtMessages.last();
    return windows ? windowsOtherFailureMessage(last) : otherFailureMessage(last);
}

QString missingFontsWarning(const QStringList &families)
{
    // The empty result tells finishStart to print nothing.
    if (families.isEmpty())
        return {};
    const QString list = families.join(QStringLiteral(", "));
    return QStringLiteral(
               "Vantrello: Warnung: Weder diese Schriften noch ihr Ersatz sind installiert: %1. "
               "Texte erscheinen in einer anderen Größe oder als Kästchen. Installieren Sie das Paket "
               "fonts-liberation.\n"
               "Vantrello: warning: neither these fonts nor their stand-ins are installed: %1. Texts "
               "appear in another size or as boxes. Install the package fonts-liberation.\n")
        .arg(list);
}

} // namespace app
