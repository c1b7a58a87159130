#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace unitbatch {

// The temporary file beside `finalPath` that a run writes before it puts the
// file in place: a leading dot (hidden, and never taken for a result), the
// final file name, '.', `randomPart` and ".tmp", for example
// "data/._new_export_descr_unit.txt.k3J9xQ.tmp". A final name too long to fit
// into a file name of 255 bytes that way is cut short in it.
std::string TemporaryPathFor(const std::string& finalPath, const std::string& randomPart);

// `length` letters and digits drawn from `random`.
std::string RandomNamePart(std::mt19937_64& random, std::size_t length = 6);

}  // namespace unitbatch
