// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry for the window tests: the process starts as the program does,
// so Qt's scaling and platform are the program's choice.
#include "app/Startup.h"
#include "platform/Application.h"

#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    app::prepareStart();
    ::testing::InitGoogleMock(&argc, argv);
    platform::Application app(argc, argv);
    app::finishStart();
    return RUN_ALL_TESTS();
}
