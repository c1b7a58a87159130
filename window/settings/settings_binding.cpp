/*
 * Ties the window's controls to the members of one ConversionSettings. Each Bind call stores a
 * Field, a pair of closures: read copies the control into a settings object, and write shows a
 * settings object in the control. The control's change signal is routed to ControlChanged. Read
 * runs every read over a copy of written_, and Write runs every write with writing_ set, so
 * Changed comes once at the end. BindRanges keeps extra state, shared by its two closures, for
 * ranges the rows cannot show.
 */
#include "settings_binding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <algorithm>
#include <memory>

#include "spin_edit.h"
#include "typed_lines.h"

namespace unitbatch {

SettingsBinding::SettingsBinding(QObject* parent) : QObject(parent) {}

void SettingsBinding::ControlChanged() {
    // Signals raised while Write fills the controls are dropped here; Write sends its own single
    // Changed afterwards.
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
             // This compares the parsed lines, not the raw text, so a text that already reads as
             // the setting is not replaced and stays as the user typed it.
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

namespace {

// What a range row shows: off, or the range of a stat of the list.
struct RowState {
    // A snapshot of a row, compared as a whole by the defaulted ==: the switch, the list index and
    // both bounds all count.
    bool on = false;
    int stat = -1;
    std::int32_t from = 0;
    std::int32_t to = 0;
    bool operator==(const RowState&) const = default;
};

RowState StateOf(const SettingsBinding::RangeRow& row) {
    return {row.use->isChecked(), row.stat->currentIndex(), row.from->Value(), row.to->Value()};
}

}  // namespace

void SettingsBinding::BindRanges(std::vector<RangeRow> rows, std::vector<StatField> stats) {
    // The rows as the last Write() left them, and the ranges no row shows.
    auto shown = std::make_shared<std::vector<RowState>>();
    // Both are held by shared_ptr because each closure is copied into a std::function. This way,
    // what the write closure records is what the read closure later compares against.
    auto unshown = std::make_shared<std::vector<StatRange>>();
    fields_.push_back(
        {[rows, stats, shown, unshown](ConversionSettings& s) {
             std::vector<RowState> now;
             for (const RangeRow& row : rows) now.push_back(StateOf(row));
             // Read copied s from written_, so an untouched set of rows leaves statRanges as Write
             // was given it, including entries that no row could show.
             if (now == *shown) return;  // the written ranges, in their order
             std::vector<StatRange> ranges;
             for (const RowState& row : now) {
                 // A row that is switched off, has no item, or has an index past stats contributes
                 // nothing.
                 if (!row.on || row.stat < 0 || static_cast<std::size_t>(row.stat) >= stats.size())
                     continue;
                 ranges.push_back({stats[static_cast<std::size_t>(row.stat)], row.from, row.to});
             }
             // Ranges the rows could not show follow the rows' ranges, so editing any row moves
             // them to the end.
             ranges.insert(ranges.end(), unshown->begin(), unshown->end());
             s.statRanges = std::move(ranges);
         },
         [rows, stats, shown, unshown](const ConversionSettings& s) {
             // Take three rows and ranges A, X, B, C, D, where X's stat is not in stats. The rows
             // get A, B and C, while X and D are kept aside. Read gives back A, X, B, C, D while
             // the rows are untouched, and A, B, C, X, D after an edit.
             unshown->clear();
             std::size_t next = 0;
             for (const StatRange& range : s.statRanges) {
                 const auto stat = std::find(stats.begin(), stats.end(), range.stat);
                 if (stat == stats.end() || next == rows.size()) {
                     unshown->push_back(range);
                     continue;
                 }
                 const RangeRow& row = rows[next++];
                 row.use->setChecked(true);
                 row.stat->setCurrentIndex(static_cast<int>(stat - stats.begin()));
                 // Each bound is rewritten only when it differs or its text is not a number, as
                 // with a single spin edit.
                 if (row.from->Value() != range.from || !row.from->HoldsNumber()) {
                     row.from->SetValue(range.from);
                 }
                 if (row.to->Value() != range.to || !row.to->HoldsNumber())
                     row.to->SetValue(range.to);
             }
             // Rows past the last shown range are switched off; their stat and bounds keep
             // whatever they held.
             for (; next < rows.size(); ++next) rows[next].use->setChecked(false);
             shown->clear();
             // The snapshot is taken only after every row is set, so it equals what Read sees
             // until the user edits.
             for (const RangeRow& row : rows) shown->push_back(StateOf(row));
         }});
    // Every part of every row reports a change, so an edit to a switched-off row still raises
    // Changed.
    for (const RangeRow& row : rows) {
        connect(row.use, &QCheckBox::toggled, this, &SettingsBinding::ControlChanged);
        connect(row.stat, &QComboBox::currentIndexChanged, this, &SettingsBinding::ControlChanged);
        connect(row.from, &TSpinEdit::TextChanged, this, &SettingsBinding::ControlChanged);
        connect(row.to, &TSpinEdit::TextChanged, this, &SettingsBinding::ControlChanged);
    }
}

void SettingsBinding::BindChoice(std::vector<std::pair<QRadioButton*, int>> buttons,
                                 std::function<int(const ConversionSettings&)> get,
                                 std::function<void(ConversionSettings&, int)> set) {
    // The value read when no button is checked is what a default ConversionSettings holds.
    const int fallback = get(ConversionSettings{});
    fields_.push_back({[buttons, set, fallback](ConversionSettings& s) {
                           int value = fallback;
                           for (const auto& [button, number] : buttons) {
                               // If several buttons are checked, the last of them in the list
                               // wins.
                               if (button->isChecked()) value = number;
                           }
                           set(s, value);
                       },
                       [buttons, get](const ConversionSettings& s) {
                           for (const auto& [button, number] : buttons) {
                               // A value that no button stands for checks nothing, so the previous
                               // check stays.
                               if (number == get(s)) button->setChecked(true);
                           }
                       }});
    // The button that gets checked speaks for the group; the one that loses
    // its check says nothing more.
    for (const auto& [button, number] : buttons) {
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) ControlChanged();
        });
    }
}

ConversionSettings SettingsBinding::Read() const {
    // Starting from written_ keeps members without a bound control as the last Write left them.
    ConversionSettings settings = written_;
    for (const Field& field : fields_) field.read(settings);
    return settings;
}

void SettingsBinding::Write(const ConversionSettings& settings) {
    written_ = settings;
    writing_ = true;
    // Fields are written in the order they were bound.
    for (const Field& field : fields_) field.write(settings);
    writing_ = false;
    emit Changed();
}

}  // namespace unitbatch
