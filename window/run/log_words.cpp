/*
 * Builds the log's words from the window's current translations. Each phrase is looked up in the
 * "RunLog" context and kept as a UTF-8 std::string. The phrases for a changed value get
 * kBeforeWords in front, and stat captions follow StatCatalogue's order. The finding line is a
 * closure that translates each finding when it is called.
 */
#include "log_words.h"

#include <QCoreApplication>
#include <string>

#include "finding_text.h"
#include "stat_captions.h"
#include "units/stat_catalogue.h"

namespace unitbatch {
namespace {

constexpr char kContext[] = "RunLog";

std::string Tr(const char* text) {
    // QT_TRANSLATE_NOOP only marks a literal for extraction under the same context; this call does
    // the lookup, and it gives back the source text when no translation is loaded.
    return QCoreApplication::translate(kContext, text).toUtf8().toStdString();
}

// What stands between a unit's type line and the words of its changed value.
constexpr char kBeforeWords[] = ":      ";

}  // namespace

RunLogWords WindowLogWords() {
    RunLogWords words;
    ChangeWords& change = words.change;
    change.moraleSet = kBeforeWords + Tr(QT_TRANSLATE_NOOP("RunLog", "боевой дух установлен:= "));
    change.costSet = kBeforeWords + Tr(QT_TRANSLATE_NOOP("RunLog", "цена установлена:= "));
    change.customBattleCostSet =
        kBeforeWords +
        Tr(QT_TRANSLATE_NOOP("RunLog", "цена в пользовательской битве установлена:= "));
    change.turnsSet =
        kBeforeWords + Tr(QT_TRANSLATE_NOOP("RunLog", "скорость найма установлена:= "));
    change.valueCaption = Tr(QT_TRANSLATE_NOOP("RunLog", "Значение"));
    change.clamped = " (" + Tr(QT_TRANSLATE_NOOP("RunLog", "ограничено: "));
    for (const CatalogueStat& stat : StatCatalogue()) {
        change.statCaptions.push_back(StatCaption(stat).toUtf8().toStdString());
    }
    // Finding texts are translated on the run's thread, which Qt's
    // translation allows.
    const std::string prefix = Tr(QT_TRANSLATE_NOOP("RunLog", "Внимание: "));
    // The prefix is captured by value, so the closure still holds it after this function returns.
    words.notice = [prefix](const Finding& finding) {
        return prefix + FindingText(finding).toUtf8().toStdString();
    };
    return words;
}

}  // namespace unitbatch
