#include "stat_captions.h"

#include <QCoreApplication>

namespace unitbatch {
namespace {

// The catalogue's captions, for the translation tools to find; the engine's
// table holds the same words.
[[maybe_unused]] const char* const kCaptions[] = {
    QT_TRANSLATE_NOOP("StatCaption", "Боевой дух"),
    QT_TRANSLATE_NOOP("StatCaption", "Цена (кампания и пользовательская битва)"),
    QT_TRANSLATE_NOOP("StatCaption", "Скорость найма (ходов)"),
    QT_TRANSLATE_NOOP("StatCaption", "Содержание"),
    QT_TRANSLATE_NOOP("StatCaption", "Цена улучшения оружия"),
    QT_TRANSLATE_NOOP("StatCaption", "Цена улучшения брони"),
    QT_TRANSLATE_NOOP("StatCaption", "Атака"),
    QT_TRANSLATE_NOOP("StatCaption", "Бонус натиска"),
    QT_TRANSLATE_NOOP("StatCaption", "Дальность стрельбы"),
    QT_TRANSLATE_NOOP("StatCaption", "Боезапас"),
    QT_TRANSLATE_NOOP("StatCaption", "Атака второго оружия"),
    QT_TRANSLATE_NOOP("StatCaption", "Натиск второго оружия"),
    QT_TRANSLATE_NOOP("StatCaption", "Броня"),
    QT_TRANSLATE_NOOP("StatCaption", "Навык защиты"),
    QT_TRANSLATE_NOOP("StatCaption", "Щит"),
    QT_TRANSLATE_NOOP("StatCaption", "Броня скакуна"),
    QT_TRANSLATE_NOOP("StatCaption", "Защита скакуна"),
    QT_TRANSLATE_NOOP("StatCaption", "Хиты"),
    QT_TRANSLATE_NOOP("StatCaption", "Численность отряда"),
    QT_TRANSLATE_NOOP("StatCaption", "Дистанция натиска"),
    QT_TRANSLATE_NOOP("StatCaption", "Утомление от жары"),
};

}  // namespace

QString StatCaption(const CatalogueStat& stat) {
    // The caption comes as data and size with no promised terminating zero, so it is copied into a
    // QByteArray to get a terminated string for translate.
    const QByteArray caption(stat.caption.data(), static_cast<qsizetype>(stat.caption.size()));
    // The context must match the "StatCaption" used in the list above, or no translation is ever
    // found.
    return QCoreApplication::translate("StatCaption", caption.constData());
}

}  // namespace unitbatch
