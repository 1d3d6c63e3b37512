// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Control.h"

#include <QString>
#include <QStringList>

class QRadioButton;

namespace platform {

// A framed group with a caption and radio items one below the other. The
// selected index reads and writes as 0, 1, …; setting the selected index
// again changes nothing; an index beyond the items is taken as the nearest of
// -1 (none selected) and count() - 1. Only the selected item takes the focus
// by Tab (the others by a click or the arrow keys), which Qt alone does not do.
class RadioGroup final : public Control
{
public:
    explicit RadioGroup(Container &parent);

    void setCaption(const QString &caption);
    void setItems(const QStringList &items);
    int itemIndex() const;
    void setItemIndex(int index);

    QRadioButton *item(int index) const;
    int count() const;
};

} // namespace platform
