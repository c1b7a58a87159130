#include "conversion_error.h"

namespace unitbatch {

ConversionError::ConversionError(Kind kind, const std::string& message, int code)
    : std::runtime_error(message), kind_(kind), code_(code), message_(message) {}

ConversionError ConversionError::InvalidInteger(const std::string& text) {
    return ConversionError(Kind::InvalidInteger, "'" + text + "' is not a valid integer value");
}

ConversionError ConversionError::DivisionByZero() {
    return ConversionError(Kind::DivisionByZero, "Floating point division by zero");
}

ConversionError ConversionError::InvalidOperation() {
    return ConversionError(Kind::InvalidOperation, "Invalid floating point operation");
}

ConversionError ConversionError::InputOutput(const std::string& message, int code) {
    return ConversionError(Kind::InputOutput, message, code);
}

}  // namespace unitbatch
