#pragma once

#include <QWidget>
#include <cstdint>

class QLineEdit;
class QToolButton;

namespace unitbatch {

// A whole-number box with small up and down buttons and no bounds. Its value
// is its text read by the unit file's number rule (hexadecimal forms
// included), and 0 for a text that reads as no number; the text itself is
// kept as typed, also when the box loses the focus.
class TSpinEdit : public QWidget {
    Q_OBJECT

  public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    std::int32_t Value() const;
    // Writes the value as plain decimal text.
    void SetValue(std::int32_t value);

    QString Text() const;
    void SetText(const QString& text);

    // Adds `steps` to the value (wrapping around at the 32-bit limits) and
    // writes the result back as plain decimal text.
    void StepBy(int steps);

    QLineEdit* Editor() const { return edit_; }
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

    // Holding a button steps once, then again after this delay and from then
    // on at this interval.
    static constexpr int kRepeatDelayMs = 400;
    static constexpr int kRepeatIntervalMs = 100;

  signals:
    // A typed key was refused (and the user heard a beep).
    void KeyRefused();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    bool AcceptsTypedText(const QString& text) const;

    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace unitbatch
