/*
 * Makes the error box text from a run's failure message: adds a final period where needed, then
 * decodes it through DecodeUnitText.
 */
#include "error_box.h"

#include <string>

#include "unit_text.h"

namespace unitbatch {

QString ErrorBoxText(std::string_view message) {
    std::string text(message);
    // The byte is compared unsigned, so any non-ASCII last byte also gets a period, while "!" (33)
    // or "." does not.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return DecodeUnitText(text);
}

}  // namespace unitbatch
