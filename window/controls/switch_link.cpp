/*
 * Keeps the governed widgets' enabled state equal to the check box's checked state, at once and on
 * every later toggle.
 */
#include "switch_link.h"

#include <QCheckBox>
#include <vector>

namespace unitbatch {

void LinkSwitch(QObject* context, QCheckBox* on, std::initializer_list<QWidget*> governed) {
    // The initializer list's backing array ends with this call, so the lambda needs its own copy
    // of the widgets.
    const std::vector<QWidget*> controls(governed);
    const auto follow = [controls](bool checked) {
        for (QWidget* control : controls) control->setEnabled(checked);
    };
    QObject::connect(on, &QCheckBox::toggled, context, follow);
    follow(on->isChecked());
}

}  // namespace unitbatch
