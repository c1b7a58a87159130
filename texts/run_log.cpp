/*
 * Turns a run's events into the status and log texts of RunLog. Each event picks its pieces: fixed
 * words from run_texts.h or from the ChangeWords, the unit's type line and the value. It hands
 * them to the protected piece methods, which by default join them in one reused buffer and pass
 * the result to the front end's SetStatus or AddLogLine. ValueChanged writes one line for each
 * changed value. For a catalogue field it caches the caption, built from the stat's caption,
 * keyword and field number, and rebuilds it only when the field differs from the last one logged.
 */
#include "run_log.h"

#include "run_texts.h"
#include "units/integer_text.h"
#include "units/stat_catalogue.h"

namespace unitbatch {

void RunLog::OutputCreated(std::string_view outputPath) {
    AddLogPieces({kFileCreatedLog, outputPath});
}

void RunLog::UnitStarted(std::string_view typeLine) {
    SetStatusPieces({kAnalysingStatus, "\"", typeLine, "\""});
}

void RunLog::ValueChanged(const ChangeRecord& change) {
    // The printed value comes from change.after, the value after the change.
    const IntegerText text(change.after);
    const std::string_view value = text.View();
    // Absent parts are empty views, which add nothing to the joined line, so one call shape serves
    // every combination of rebalance and clamp.
    const std::string_view suffix = change.rebalanced ? kRebalanceLogSuffix : std::string_view();
    const std::string_view clamped =
        change.clamped ? std::string_view(words_.clamped) : std::string_view();
    // When clamped, the new value is the limit itself, so the same text fills the clamp note:
    // after = 10 gives "…10<suffix><clamped word>10)".
    const std::string_view limit = change.clamped ? value : std::string_view();
    const std::string_view close = change.clamped ? ")" : "";
    // The four kinds with fixed words log and return at once; only Field falls through to the
    // caption path, and only there is change.field dereferenced.
    switch (change.kind) {
        case ValueKind::Morale:
            return AddLogPieces({change.typeLine, std::string_view(words_.moraleSet), value, suffix,
                                 clamped, limit, close});
        case ValueKind::RecruitmentTurns:
            return AddLogPieces({change.typeLine, std::string_view(words_.turnsSet), value, suffix,
                                 clamped, limit, close});
        case ValueKind::Cost:
            return AddLogPieces({change.typeLine, std::string_view(words_.costSet), value, suffix,
                                 clamped, limit, close});
        case ValueKind::CustomBattleCost:
            return AddLogPieces({change.typeLine, std::string_view(words_.customBattleCostSet),
                                 value, suffix, clamped, limit, close});
        case ValueKind::Field:
            break;
    }
    // An empty caption_ means none has been built yet, since a built one always ends with "):= ";
    // this check covers a first field equal to the default-constructed captionField_.
    if (caption_.empty() || !(captionField_ == *change.field)) {
        captionField_ = *change.field;
        const CatalogueStat* stat = FindStat(captionField_);
        if (stat == nullptr) {
            caption_.assign(words_.valueCaption);
        } else if (words_.statCaptions.empty()) {
            caption_.assign(stat->caption);
        } else {
            // The stat's position in the catalogue picks the caption at the same position in
            // words_.statCaptions; at() throws std::out_of_range when that list is shorter.
            caption_.assign(
                words_.statCaptions.at(static_cast<std::size_t>(stat - StatCatalogue().data())));
        }
        // For keyword kw and field 3 the cached caption becomes "<caption> (kw 3):= ", so the
        // value follows it directly.
        caption_.append(" (").append(captionField_.keyword).append(" ");
        caption_.append(IntegerText(captionField_.field).View()).append("):= ");
    }
    AddLogPieces({change.typeLine, kFieldSetLog, caption_, value, suffix, clamped, limit, close});
}

void RunLog::Finished() { SetStatus(kFinishedStatus); }

void RunLog::SetStatusInPieces(std::span<const std::string_view> pieces) {
    joined_.clear();
    for (const std::string_view piece : pieces) joined_.append(piece);
    // The view passed on points into joined_ and is valid only until the next joined text, so a
    // front end that keeps it must copy it.
    SetStatus(std::string_view(joined_));
}

void RunLog::AddLogLineInPieces(std::span<const std::string_view> pieces) {
    joined_.clear();
    for (const std::string_view piece : pieces) joined_.append(piece);
    AddLogLine(std::string_view(joined_));
}

}  // namespace unitbatch
