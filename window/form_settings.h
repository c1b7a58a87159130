#pragma once

#include <functional>

#include "conversion_settings.h"

namespace unitbatch {

class TForm1;

// The conversion settings the window's controls hold right now.
ConversionSettings ReadSettings(const TForm1& form);

// Calls `changed` whenever a control that ReadSettings reads changes, for as
// long as `form` lives.
void WatchSettings(TForm1& form, const std::function<void()>& changed);

}  // namespace unitbatch
