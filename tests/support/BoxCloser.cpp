// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/BoxCloser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "support/WaitUntil.h"

namespace testkit {

// Polls every 10 ms for a visible modal message box, copies what it shows into m_seen and closes
// it from within the event loop that the box runs. The closer must therefore exist before the
// blocking call that opens the box. The timer stops at the first box taken, so each closer serves
// one box.
BoxCloser::BoxCloser(std::function<void(QMessageBox *)> close, std::function<bool()> ready)
    : m_close(std::move(close)), m_ready(std::move(ready))
{
    m_patience.start();
    m_poll.setInterval(10);
    QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
    m_poll.start();
}

void BoxCloser::poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    if (m_ready && !m_ready()) {
        if (m_patience.elapsed() < patienceMs)
            return;
        m_gaveUp = true;
    }
    m_poll.stop();
    ++m_boxes;
    m_seen.caption = box->windowTitle();
    m_seen.text = box->text();
    m_seen.icon = box->icon();
    for (QAbstractButton *b : box->buttons())
        m_seen.buttons << b->text();
    m_seen.okIsDefaultAndEscape = box->buttons().size() == 1 &&
        box->defaultButton() == box->buttons().front() && box->escapeButton() == box->buttons().front();
    m_seen.modality = box->windowModality();
    if (!box->buttons().isEmpty()) {
        QAbstractButton *ok = box->buttons().front();
        // Mapped into the box, since the button's own position is relative to the row holding it.
        m_seen.ok = QRect(ok->mapTo(box, QPoint()), ok->size());
        m_seen.buttonRow = QRect(ok->parentWidget()->mapTo(box, QPoint()), ok->parentWidget()->size());
    }
    m_seen.frame = box->frameGeometry();
    m_seen.client = box->geometry();
    if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        m_seen.label = label->geometry();
        m_seen.labelLineHeight = label->fontMetrics().lineSpacing();
        m_seen.textWidthUnwrapped = label->fontMetrics().horizontalAdvance(box->text());
    }
    // Calling an empty std::function would throw, so a closer without a close function uses the
    // box's own close().
    if (m_close)
        m_close(box);
    else
        box->close();
}

} // namespace testkit
