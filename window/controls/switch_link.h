#pragma once

#include <initializer_list>

class QCheckBox;
class QObject;
class QWidget;

namespace unitbatch {

// Greys out `governed` while the switch `on` is off, from now on and at once;
// the connection lasts as long as `context`.
void LinkSwitch(QObject* context, QCheckBox* on, std::initializer_list<QWidget*> governed);

}  // namespace unitbatch
