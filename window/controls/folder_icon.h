#pragma once

#include <QIcon>

namespace unitbatch {

// The browse button's folder picture, its olive background made transparent.
QIcon FolderIcon();

}  // namespace unitbatch
