// SPDX-License-Identifier: GPL-3.0-or-later
// Vantrello: two vehicles on a straight track and their distance-time curves.
#include "app/AppIdentity.h"
#include "app/Startup.h"
#include "motion/Zustand.h"
#include "platform/Application.h"
#include "ui/Fenster.h"

int main(int argc, char **argv)
{
    app::prepareStart();
    platform::Application application(argc, argv);
    app::finishStart();
    app::applyAppIdentity();
    Zustand zustand;
    // Destroyed in reverse order after the loop: the dialog first, the main
    // window last.
    Fenster fenster = erzeugeFenster(zustand);
    application.exec();
    return 0;
}
