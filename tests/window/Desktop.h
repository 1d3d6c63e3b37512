// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QMainWindow>
#include <QRect>
#include <QString>
#include <QWidget>

#include "motion/Zustand.h"
#include "support/WaitUntil.h"
#include "ui/Fenster.h"

namespace desktop {

// The resolution this run's desktop set (tests/window/on_openbox.sh).
inline int ppi()
{
    return qEnvironmentVariableIntValue("VANTRELLO_TEST_PPI");
}

// The scale factor the user set for the whole program, 1 without one.
inline double userScale()
{
    const double f = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    return f > 0 ? f : 1.0;
}

// The folder the runs of one test share.
inline QDir folder()
{
    return QDir(qEnvironmentVariable("VANTRELLO_TEST_FOLDER"));
}

// The window's outer frame once the window manager has put one round it and
// it has stopped moving: the same in five polls a row.
inline QRect settledFrame(const QWidget *w)
{
    QRect last;
    int same = 0;
    testkit::waitUntil([&] {
        QTest::qWait(100);
        const QRect now = w->frameGeometry();
        const bool framed = now != w->geometry();
        same = framed && now == last ? same + 1 : 0;
        last = now;
        return same >= 5;
    });
    return last;
}

// The program's windows as at start-up, once the window manager has
// maximized the main window and its size has settled.
class Programm
{
public:
    Programm() { fenster = erzeugeFenster(zustand); }
    bool maximiert() const
    {
        return testkit::waitUntil([this] { return main().window()->isMaximized(); }) &&
            !settledFrame(main().window()).isNull();
    }
    TMainform &main() const { return *fenster.Mainform; }
    TDataForm &dialog() const { return *fenster.DataForm; }

    Zustand zustand;
    Fenster fenster;
};

} // namespace desktop
