#pragma once

#include <stdexcept>
#include <string>

namespace unitbatch {

// Every failure of a conversion run is one of these. The message is the text
// the user sees; the kind lets callers tell the failure classes apart.
class ConversionError : public std::runtime_error {
  public:
    enum class Kind { InvalidInteger, DivisionByZero, InvalidOperation, InputOutput };

    ConversionError(Kind kind, const std::string& message, int code = 0);

    Kind kind() const noexcept { return kind_; }
    // For input/output errors: the system error number behind the message.
    int code() const noexcept { return code_; }
    // The whole message, also when it holds a byte 0 (what() stops there).
    const std::string& message() const noexcept { return message_; }

    static ConversionError InvalidInteger(const std::string& text);
    static ConversionError DivisionByZero();
    static ConversionError InvalidOperation();
    static ConversionError InputOutput(const std::string& message, int code);

  private:
    Kind kind_;
    int code_;
    std::string message_;
};

}  // namespace unitbatch
