#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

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

    // The input line that caused the error, when one did: its number (counted
    // from 1) and its bytes as read. The message stays as it is.
    struct Line {
        std::uint64_t number = 0;
        std::string text;
    };
    const std::optional<Line>& line() const noexcept { return line_; }
    void SetLine(std::uint64_t number, std::string text) { line_ = Line{number, std::move(text)}; }

    // Whether the run's new output was already complete and in place under
    // its final name when this error struck (only a failing folder sync comes
    // that late).
    bool outputInPlace() const noexcept { return outputInPlace_; }
    void SetOutputInPlace() noexcept { outputInPlace_ = true; }

    static ConversionError InvalidInteger(const std::string& text);
    static ConversionError DivisionByZero();
    static ConversionError InvalidOperation();
    static ConversionError InputOutput(const std::string& message, int code);

  private:
    Kind kind_;
    int code_;
    std::string message_;
    std::optional<Line> line_;
    bool outputInPlace_ = false;
};

}  // namespace unitbatch
