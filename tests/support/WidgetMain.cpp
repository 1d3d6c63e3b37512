// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry for the widget tests: one application object for the whole run.
#include "platform/Application.h"
#include "platform/Fonts.h"

#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    // Widget tests never need a screen; test discovery runs without ctest's
    // environment, so the platform is chosen here as well.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleMock(&argc, argv);
    platform::Application app(argc, argv);
    // The layers below ui name no family of their own; their tests draw in
    // the one the program's drawing surfaces use, named directly.
    platform::setFontFamilies({QStringLiteral("Liberation Sans"), {}, {}});
    return RUN_ALL_TESTS();
}
