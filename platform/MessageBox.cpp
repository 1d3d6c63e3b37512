// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MessageBox.h"

#include <algorithm>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMargins>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include "platform/WebPage.h"
#include "platform/NativeWindow.h"

namespace platform {

namespace {

// QMessageBox fixes its size when it is shown; only then can it be centred.
// The box is centred as a whole, frame included. The frame is the window
// manager's, and its extents are known only once the box is mapped, often a
// moment later, so the box is centred again whenever they change; a box the
// user moves keeps its new place.
class WarningBox final : public QMessageBox
{
public:
    WarningBox() { native::watchFrameExtents(); }

protected:
    void showEvent(QShowEvent *event) override
    {
        // One button, centred below the text, whatever the style prefers.
        if (auto *buttons = findChild<QDialogButtonBox *>())
            buttons->setCenterButtons(true);
        QMessageBox::showEvent(event);
        centre();
    }

    bool event(QEvent *event) override
    {
        const bool handled = QMessageBox::event(event);
        if (event->type() == native::frameExtentsChanged()) {
            centreIfFrameChanged();
            return true;
        }
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            centreIfFrameChanged();
            break;
        default:
            break;
        }
        return handled;
    }

private:
    // Asked of the window system each time: the widget's own idea of its
    // frame is only brought up to date when the box moves.
    QMargins frameMargins() const { return windowHandle() ? windowHandle()->frameMargins() : QMargins(); }

    void centreIfFrameChanged()
    {
        if (isVisible() && frameMargins() != m_centredWith)
            centre();
    }

    void centre()
    {
        const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QMargins frame = frameMargins();
        m_centredWith = frame;
        const QRect area = screen->availableGeometry();
        const QSize outer = size().grownBy(frame);
        const QPoint outerTopLeft(area.left() + std::max(0, (area.width() - outer.width()) / 2),
                                  area.top() + std::max(0, (area.height() - outer.height()) / 2));
        // The client area's place, so that no stale frame size is added.
        setGeometry(QRect(outerTopLeft + QPoint(frame.left(), frame.top()), size()));
    }

    QMargins m_centredWith;
};

// Title, icon, text, the one button and the wrapping of a warning.
void prepareWarning(WarningBox &box, const QString &text)
{
    box.setWindowTitle(QStringLiteral("Warnung"));
    box.setIcon(QMessageBox::Warning);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.setWindowModality(Qt::ApplicationModal);
#if defined(Q_OS_WIN)
    // Windows gives a window without an owner a task bar button of its own.
    native::setSkipTaskbar(&box);
#endif

    // Wrapped at words within half the screen's width, whatever the style
    // would otherwise allow.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")); label && screen) {
        label->setWordWrap(true);
        label->setMaximumWidth(screen->availableGeometry().width() / 2);
    }
}

} // namespace

void showWarning(const QString &text)
{
#if defined(Q_OS_WASM)
    // A page has no nested event loop: the box stays modal after this returns
    // and goes when it is answered.
    auto *box = new WarningBox;
    box->setAttribute(Qt::WA_DeleteOnClose);
    prepareWarning(*box, text);
    // The page's platform leaves no window active when the box goes: the
    // window that was active gets the keys again, as on a desktop.
    QObject::connect(box, &QDialog::finished, [before = QPointer<QWidget>(QApplication::activeWindow())] {
        if (before && before->isVisible())
            before->activateWindow();
    });
    box->open();
    // A screen reader reads a desktop's warning box by itself; the page has
    // only its live region.
    web::announce(box->windowTitle() + QStringLiteral(": ") + text);
#else
    WarningBox box;
    prepareWarning(box, text);
    box.exec();
#endif
}

void showErrorBox(const QString &caption, const QString &message)
{
    QMessageBox box;
    box.setWindowTitle(caption);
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
