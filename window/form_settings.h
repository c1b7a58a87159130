#pragma once

#include "conversion_settings.h"

namespace unitbatch {

class TForm1;

// The conversion settings the window's controls hold right now.
ConversionSettings ReadSettings(const TForm1& form);

}  // namespace unitbatch
