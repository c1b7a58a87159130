#pragma once

#include "run_thread.h"

namespace unitbatch {

// The words of a run's log in the window's language, translated now (on the
// window's thread): in Russian the companion's own, letter for letter.
RunLogWords WindowLogWords();

}  // namespace unitbatch
