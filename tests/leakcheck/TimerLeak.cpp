// SPDX-License-Identifier: GPL-3.0-or-later
// Leaks 4,000 bytes in a handler that a QTimer runs from the event loop, as a
// faulty tick would. Built only with the sanitizers: the leak check must
// report it, whatever suppressions it is given for Qt's own allocations.
#include <QCoreApplication>
#include <QTimer>

namespace {

// Kept from the optimizer, then forgotten.
char *volatile g_last = nullptr;

void leakingHandler()
{
    g_last = new char[4000];
    g_last[0] = 1;
    g_last = nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTimer::singleShot(0, &app, [&app] {
        leakingHandler();
        app.quit();
    });
    return app.exec();
}
