// SPDX-License-Identifier: GPL-3.0-or-later
// Beeps as the program does, as many times as the argument says: the road
// counts the bells the X server rang.
#include <QApplication>

#include <cstdlib>

#include "platform/Application.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int times = argc > 1 ? std::atoi(argv[1]) : 1;
    for (int i = 0; i < times; ++i)
        platform::beep();
    return 0;
}
