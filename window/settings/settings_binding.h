#pragma once

#include <QObject>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "conversion_settings.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QRadioButton;

namespace unitbatch {

class TSpinEdit;

// The two-way link between the window's controls and one ConversionSettings:
// each control is bound to the setting it holds. Read() gives the settings the
// controls hold; Write() shows a ConversionSettings in them. The window starts
// by writing ConversionSettings{}, so the engine alone says what the controls
// start with; the list of rules shows any one of its rules the same way.
// What no control can show (a field outside the catalogue, more stat ranges
// than there are rows for them) Read() gives as the last Write() left it.
//
// Changed() follows every change of a bound control, and comes once for a
// whole Write().
class SettingsBinding : public QObject {
    Q_OBJECT

  public:
    explicit SettingsBinding(QObject* parent = nullptr);

    void Bind(QCheckBox* box, bool ConversionSettings::*setting);
    // The value is the box's number (TSpinEdit::Value); written as decimal text.
    void Bind(TSpinEdit* box, std::int32_t ConversionSettings::*setting);
    // One line per entry, as typed (TypedLines).
    void Bind(QPlainTextEdit* edit, std::vector<std::string> ConversionSettings::*setting);
    // The list's items are `values`, in its order: the window's own order,
    // whatever the engine numbers them.
    template <typename Enum>
    void Bind(QComboBox* list, Enum ConversionSettings::*setting, std::vector<Enum> values);
    // The value of the checked button; the engine's default while none is.
    template <typename Enum>
    void Bind(std::initializer_list<std::pair<QRadioButton*, Enum>> buttons,
              Enum ConversionSettings::*setting);

    // A list whose item `set` reads into the settings and `get` finds for
    // them (-1: none).
    void BindIndex(QComboBox* list, std::function<int(const ConversionSettings&)> get,
                   std::function<void(ConversionSettings&, int)> set);

    // Rows of a range over a stat: a switch, the list of `stats` (in its
    // order) and the two bounds. The settings' ranges are those of the rows
    // whose switch is on, in the rows' order; shown, they fill the rows from
    // the first and switch the others off. A range that no row can show (over
    // a stat not in the list, or past the last row) stays as written; so do
    // all the ranges while the rows are as they were shown.
    struct RangeRow {
        QCheckBox* use;
        QComboBox* stat;
        TSpinEdit* from;
        TSpinEdit* to;
    };
    void BindRanges(std::vector<RangeRow> rows, std::vector<StatField> stats);

    ConversionSettings Read() const;
    void Write(const ConversionSettings& settings);

  signals:
    void Changed();

  private:
    struct Field {
        std::function<void(ConversionSettings&)> read;
        std::function<void(const ConversionSettings&)> write;
    };

    void BindChoice(std::vector<std::pair<QRadioButton*, int>> buttons,
                    std::function<int(const ConversionSettings&)> get,
                    std::function<void(ConversionSettings&, int)> set);
    // A bound control changed: Changed(), unless a Write() is under way.
    void ControlChanged();

    std::vector<Field> fields_;
    ConversionSettings written_;  // what Read() starts from
    bool writing_ = false;
};

template <typename Enum>
void SettingsBinding::Bind(QComboBox* list, Enum ConversionSettings::*setting,
                           std::vector<Enum> values) {
    BindIndex(
        list,
        [setting, values](const ConversionSettings& s) {
            const auto at = std::find(values.begin(), values.end(), s.*setting);
            return at == values.end() ? -1 : static_cast<int>(at - values.begin());
        },
        [setting, values](ConversionSettings& s, int index) {
            if (index >= 0 && static_cast<std::size_t>(index) < values.size()) {
                s.*setting = values[static_cast<std::size_t>(index)];
            }
        });
}

template <typename Enum>
void SettingsBinding::Bind(std::initializer_list<std::pair<QRadioButton*, Enum>> buttons,
                           Enum ConversionSettings::*setting) {
    std::vector<std::pair<QRadioButton*, int>> numbered;
    for (const auto& [button, value] : buttons)
        numbered.emplace_back(button, static_cast<int>(value));
    BindChoice(
        std::move(numbered),
        [setting](const ConversionSettings& s) { return static_cast<int>(s.*setting); },
        [setting](ConversionSettings& s, int value) { s.*setting = static_cast<Enum>(value); });
}

}  // namespace unitbatch
