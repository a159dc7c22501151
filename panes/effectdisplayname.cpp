/*
 * Turns a stored English effect name into the user's language. It looks the name up in a table of
 * translatable names that follows EffectNames() entry for entry.
 */
#include "effectdisplayname.h"

#include "effectnames.h"

#include <QCoreApplication>

#include <iterator>

namespace {

// The names of EffectNames(), in its order, for the translators.
const char* const kEffectNames[] = {
    QT_TRANSLATE_NOOP("EffectName", "Black & White"),   QT_TRANSLATE_NOOP("EffectName", "Blur"),
    QT_TRANSLATE_NOOP("EffectName", "Chess Board"),     QT_TRANSLATE_NOOP("EffectName", "Interlace"),
    QT_TRANSLATE_NOOP("EffectName", "Mirror"),          QT_TRANSLATE_NOOP("EffectName", "Negative"),
    QT_TRANSLATE_NOOP("EffectName", "Pixelate"),        QT_TRANSLATE_NOOP("EffectName", "Puzzle"),
    QT_TRANSLATE_NOOP("EffectName", "Ripples"),         QT_TRANSLATE_NOOP("EffectName", "Repeat Tile"),
    QT_TRANSLATE_NOOP("EffectName", "Repeat Seamless"), QT_TRANSLATE_NOOP("EffectName", "Rotate RGB 1"),
    QT_TRANSLATE_NOOP("EffectName", "Rotate RGB 2"),    QT_TRANSLATE_NOOP("EffectName", "Saturation"),
    QT_TRANSLATE_NOOP("EffectName", "Tiles"),           QT_TRANSLATE_NOOP("EffectName", "Weave"),
};
// The build stops if an effect is added or removed without the table matching it.
static_assert(std::size(kEffectNames) == EffectCount);

} // namespace

QString EffectDisplayName(const std::string& name) {
    const int index = EffectIndex(name);
    // The table's text is compared as well as the index, so a name the engine does not know (index
    // -1) or a table out of step is shown untranslated rather than wrongly translated.
    if (index < 0 || name != kEffectNames[index])
        return QString::fromStdString(name);
    return QCoreApplication::translate("EffectName", kEffectNames[index]);
}
