/*
 * Links the window's controls to one ConversionSettings both ways. Each Bind stores a pair of
 * closures: one copies the control into the settings, and the other shows the settings in the
 * control. It also routes the control's change signal to ControlChanged. Read applies every copy
 * over written_, so members without a control keep the last written values. Write shows a settings
 * object with writing_ set, so Changed comes once for the whole Write rather than once per
 * control.
 */
#include "settings_binding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "spin_edit.h"
#include "typed_lines.h"

namespace unitbatch {

SettingsBinding::SettingsBinding(QObject* parent) : QObject(parent) {}

void SettingsBinding::ControlChanged() {
    // The controls' own signals during Write are dropped; Write sends Changed itself afterwards.
    if (!writing_) emit Changed();
}

void SettingsBinding::Bind(QCheckBox* box, bool ConversionSettings::*setting) {
    fields_.push_back(
        {[box, setting](ConversionSettings& s) { s.*setting = box->isChecked(); },
         [box, setting](const ConversionSettings& s) { box->setChecked(s.*setting); }});
    connect(box, &QCheckBox::toggled, this, &SettingsBinding::ControlChanged);
}

void SettingsBinding::Bind(TSpinEdit* box, std::int32_t ConversionSettings::*setting) {
    fields_.push_back({[box, setting](ConversionSettings& s) { s.*setting = box->Value(); },
                       [box, setting](const ConversionSettings& s) {
                           // A text that reads as the value already stays as typed.
                           if (box->Value() != s.*setting || !box->HoldsNumber()) {
                               box->SetValue(s.*setting);
                           }
                       }});
    connect(box, &TSpinEdit::TextChanged, this, &SettingsBinding::ControlChanged);
}

void SettingsBinding::Bind(QPlainTextEdit* edit,
                           std::vector<std::string> ConversionSettings::*setting) {
    fields_.push_back(
        {[edit, setting](ConversionSettings& s) { s.*setting = TypedLines(edit->toPlainText()); },
         [edit, setting](const ConversionSettings& s) {
             // Only a text whose lines differ from the setting is replaced, so an equal text stays
             // as the user typed it.
             if (TypedLines(edit->toPlainText()) != s.*setting) {
                 edit->setPlainText(LinesText(s.*setting));
             }
         }});
    connect(edit, &QPlainTextEdit::textChanged, this, &SettingsBinding::ControlChanged);
}

void SettingsBinding::BindIndex(QComboBox* list, std::function<int(const ConversionSettings&)> get,
                                std::function<void(ConversionSettings&, int)> set) {
    fields_.push_back(
        {[list, set](ConversionSettings& s) { set(s, list->currentIndex()); },
         [list, get](const ConversionSettings& s) { list->setCurrentIndex(get(s)); }});
    connect(list, &QComboBox::currentIndexChanged, this, &SettingsBinding::ControlChanged);
}

void SettingsBinding::BindChoice(std::vector<std::pair<QRadioButton*, int>> buttons,
                                 std::function<int(const ConversionSettings&)> get,
                                 std::function<void(ConversionSettings&, int)> set) {
    // With no button checked, read gives this value, taken from a default ConversionSettings.
    const int fallback = get(ConversionSettings{});
    fields_.push_back({[buttons, set, fallback](ConversionSettings& s) {
                           int value = fallback;
                           for (const auto& [button, number] : buttons) {
                               // If several buttons are checked, the last one in the list wins.
                               if (button->isChecked()) value = number;
                           }
                           set(s, value);
                       },
                       [buttons, get](const ConversionSettings& s) {
                           for (const auto& [button, number] : buttons) {
                               // A value with no button leaves the current check as it is.
                               if (number == get(s)) button->setChecked(true);
                           }
                       }});
    // The button that gets checked speaks for the group; the one that loses
    // its check says nothing more.
    for (const auto& [button, number] : buttons) {
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            // Choosing a button can also uncheck another, and both send toggled; reacting only to
            // a check gives one Changed per choice.
            if (checked) ControlChanged();
        });
    }
}

ConversionSettings SettingsBinding::Read() const {
    // Starting from written_ keeps whatever no control holds.
    ConversionSettings settings = written_;
    for (const Field& field : fields_) field.read(settings);
    return settings;
}

void SettingsBinding::Write(const ConversionSettings& settings) {
    written_ = settings;
    writing_ = true;
    for (const Field& field : fields_) field.write(settings);
    writing_ = false;
    emit Changed();
}

}  // namespace unitbatch
