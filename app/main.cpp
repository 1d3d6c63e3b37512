// SPDX-License-Identifier: GPL-3.0-or-later
// Vantrello: two vehicles on a straight track and their distance-time curves.
#include "motion/Zustand.h"
#include "platform/AppIdentity.h"
#include "platform/Application.h"
#include "platform/Startup.h"
#include "ui/DataUnit.h"
#include "ui/MainUnit.h"

#include <memory>

int main(int argc, char **argv)
{
    platform::prepareStart();
    platform::Application app(argc, argv);
    platform::finishStart();
    platform::applyAppIdentity();
    TZustand zustand;

    // The first window created is the main window; it shows itself maximized.
    auto Mainform = std::make_unique<TMainform>(zustand);
    auto DataForm = std::make_unique<TDataForm>(zustand, *Mainform);
    Mainform->setDataForm(DataForm.get());

    app.exec();

    // The dialog goes first, the main window last.
    DataForm.reset();
    Mainform.reset();
    return 0;
}
