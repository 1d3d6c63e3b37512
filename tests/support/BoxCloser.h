// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QMessageBox>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace testkit {

// What a modal box showed when it was up.
struct BoxSeen
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool okIsDefaultAndEscape = false;
    Qt::WindowModality modality = Qt::NonModal;
    QRect frame;  // the whole window, frame included
    QRect client; // without the frame
    QRect label;
    QRect ok;        // in the box
    QRect buttonRow; // the row holding the buttons, in the box
    int labelLineHeight = 0;
    int textWidthUnwrapped = 0;
};

// Waits for the next modal message box, notes what it shows and, once ready()
// holds, closes it with close(box) (by default box->close()). When ready()
// does not come within the kit's patience it closes the box anyway, so a
// fault cannot hang the suite.
class BoxCloser
{
public:
    explicit BoxCloser(std::function<void(QMessageBox *)> close = {}, std::function<bool()> ready = {});

    int boxes() const { return m_boxes; }
    const BoxSeen &seen() const { return m_seen; }
    QString text() const { return m_seen.text; }
    bool gaveUpWaiting() const { return m_gaveUp; }

private:
    void poll();

    std::function<void(QMessageBox *)> m_close;
    std::function<bool()> m_ready;
    QTimer m_poll;
    QElapsedTimer m_patience;
    int m_boxes = 0;
    bool m_gaveUp = false;
    BoxSeen m_seen;
};

} // namespace testkit
