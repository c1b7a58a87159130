#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace unitbatch {

// The temporary file beside `finalPath` that a run writes before it puts the
// file in place: a leading dot (hidden, and never taken for a result), the
// final file name, '.', `randomPart` and ".tmp", for example
// "data/._new_export_descr_unit.txt.k3J9xQ.tmp". A final name too long for
// that to fit into a file name of 255 bytes of UTF-8 is cut short in it, at
// the end of a character, never inside one. Such a name also fits into 255
// UTF-16 units, the limit on Windows: no character takes more UTF-16 units
// than UTF-8 bytes. (Counting UTF-16 units alone would allow names of up to
// 765 bytes, which a Windows file name kept as UTF-8 cannot take: on a share
// of a POSIX system, or under a compatibility layer.) Bytes that are not
// UTF-8 count as characters of one byte.
std::string TemporaryPathFor(const std::string& finalPath, const std::string& randomPart);

// `length` letters and digits drawn from `random`.
std::string RandomNamePart(std::mt19937_64& random, std::size_t length = 6);

}  // namespace unitbatch
