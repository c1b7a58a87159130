#pragma once

#include <QWidget>
#include <cstdint>

class QLineEdit;
class QToolButton;

namespace unitbatch {

// A whole-number box with small up and down buttons and no bounds. Its value
// is its text read by the unit file's number rule (hexadecimal forms
// included), and 0 for a text that reads as no number; the text itself is
// kept as typed, also when the box loses the focus. A text that reads as no
// 32-bit number is shown as such: a red frame and the tooltip
// InvalidToolTip().
class TSpinEdit : public QWidget {
    Q_OBJECT

  public:
    static QString InvalidToolTip();

    explicit TSpinEdit(QWidget* parent = nullptr);

    std::int32_t Value() const;
    // Writes the value as plain decimal text.
    void SetValue(std::int32_t value);

    QString Text() const;
    void SetText(const QString& text);

    // Adds `steps` to the value (wrapping around at the 32-bit limits) and
    // writes the result back as plain decimal text.
    void StepBy(int steps);

    // Whether the text reads as a number (otherwise the value is 0).
    bool HoldsNumber() const { return holdsNumber_; }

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
    // The text changed, and with it maybe the value.
    void TextChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    bool AcceptsTypedText(const QString& text) const;
    // Marks the box invalid, or not, for its text.
    void ShowWhetherNumber();
    void ShowToolTip();

    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
    bool holdsNumber_ = true;
};

}  // namespace unitbatch
