#pragma once

#include <QString>

#include "units/stat_catalogue.h"

namespace unitbatch {

// A stat's caption in the window's language: the catalogue's Russian one, or
// its translation.
QString StatCaption(const CatalogueStat& stat);

}  // namespace unitbatch
