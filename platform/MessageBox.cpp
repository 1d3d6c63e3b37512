// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "platform/Application.h"

namespace platform {

namespace {

QString applicationTitle()
{
    if (Application *app = Application::instance())
        return app->title();
    return Application::titleFromPath(QCoreApplication::applicationFilePath());
}

// QMessageBox fixes its size when it is shown; only then can it be centred.
class WarningBox final : public QMessageBox
{
public:
    WarningBox() = default;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
};

} // namespace

void showWarning(const QString &text)
{
    WarningBox box;
    box.setWindowTitle(QStringLiteral("Warnung"));
    box.setIcon(QMessageBox::Warning);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setWindowModality(Qt::ApplicationModal);

    // Wrapped at words within half the screen's width, whatever the style
    // would otherwise allow.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")); label && screen) {
        label->setWordWrap(true);
        label->setMaximumWidth(screen->availableGeometry().width() / 2);
    }
    box.exec();
}

void showErrorBox(const QString &message)
{
    QMessageBox box;
    box.setWindowTitle(applicationTitle());
    box.setIcon(QMessageBox::Critical);
    box.setTextFormat(Qt::PlainText);
    box.setText(message + QLatin1Char('.'));
    QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace platform
