#include "window_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace unitbatch {
namespace {

constexpr int kFallbackStretch = 85;

// DejaVu Sans comes with the setup script and renders Cyrillic; the generic
// family is the last resort.
QFont FontWithFallback(const QString& family, int pixelSize) {
    QFont font;
    font.setFamilies({family, QStringLiteral("DejaVu Sans"), QStringLiteral("sans-serif")});
    font.setPixelSize(pixelSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace

QFont WindowFont() {
    const QString family = QStringLiteral("MS Sans Serif");
    QFont font = FontWithFallback(family, 11);
    // The fallback runs wider than the intended font, so it is narrowed to keep
    // the captions inside the controls laid out for the intended one.
    if (!QFontDatabase::hasFamily(family)) font.setStretch(kFallbackStretch);
    return font;
}

// Not narrowed: the blanks between the two "<=" must leave room for the check
// box that lies over them.
QFont RangeLabelFont() {
    QFont font = FontWithFallback(QStringLiteral("Tahoma"), 16);
    font.setBold(true);
    // Set explicitly, or the label would inherit the window's narrowing.
    font.setStretch(QFont::Unstretched);
    return font;
}

}  // namespace unitbatch
