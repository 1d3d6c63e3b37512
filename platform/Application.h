// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QString>

#include <functional>

namespace testkit {
struct BeepProbe;
}

namespace platform {

class Form;

// The application object: owns the message loop, knows the main form (the
// first form created) and catches every failure that leaves an event
// handler, showing it in the standard error box; the program then goes on.
// Its title is the program file's name up to its first full stop, every
// character after the first in lower case.
class Application final : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    static Application *instance();
    static QString titleFromPath(const QString &programPath);

    QString title() const { return m_title; }
    Form *mainForm() const { return m_mainForm; }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    friend class Form;
    friend void beep();
    friend struct testkit::BeepProbe;
    void formCreated(Form *form);
    void formDestroyed(Form *form);

    QString m_title;
    Form *m_mainForm = nullptr;
    int m_beeps = 0; // the beeps given; no window shows them, the test kit reads them
};

// Runs one of the program's handlers: a failure is shown in the standard
// error box, and what the handler had changed stays.
void runHandler(const std::function<void()> &handler);

// The system's default beep.
void beep();

} // namespace platform
