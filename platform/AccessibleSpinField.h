// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleInterface;
class QLineEdit;

namespace platform {

// The accessible interface of a spin edit's field (a line edit that is a
// SpinField): a spin box whose text can be read and edited as a line edit's,
// with the value, range and step of its spin edit.
QAccessibleInterface *spinFieldAccessible(QLineEdit *field);

} // namespace platform
