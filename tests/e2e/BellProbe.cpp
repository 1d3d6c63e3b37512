// SPDX-License-Identifier: GPL-3.0-or-later
// Beeps as the program does, as many times as the argument says, then prints
// how many beeps platform counted: the road compares that with the bells the
// X server rang.
#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "platform/Application.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int times = argc > 1 ? std::atoi(argv[1]) : 1;
    for (int i = 0; i < times; ++i)
        platform::beep();
    std::printf("%d\n", platform::beepCount());
    return 0;
}
