/*
 * Wraps fontconfig for two jobs: matching a logical-font description to an installed font file and
 * face index, and listing installed families and faces by their English names. Each query takes a
 * counted reference to a shared configuration that is loaded on first use. reload_installed_fonts
 * swaps in a freshly loaded configuration, and callers still holding the old one keep it until
 * they drop their reference. Deleter types put each fontconfig object in a unique_ptr so it is
 * destroyed on every return path.
 */
#include "platform/installed_fonts.h"

#include "platform/file_names.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <mutex>

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;
using ObjectSetPtr = std::unique_ptr<FcObjectSet, ObjectSetDeleter>;
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;

// Guards shared_config and is held only while the pointer is read or replaced.
std::mutex config_mutex;
ConfigPtr shared_config;

// A counted reference to our configuration, so a reload never pulls it from under a reader.
ConfigPtr config()
{
    std::lock_guard lock(config_mutex);
    // The first call loads the configuration and scans the fonts. If that fails, null is returned
    // and a later call tries again.
    if (!shared_config)
        shared_config.reset(FcInitLoadConfigAndFonts());
    if (!shared_config)
        return nullptr;
    // The added reference is the one the returned ConfigPtr's FcConfigDestroy gives back, so
    // shared_config keeps its own.
    FcConfigReference(shared_config.get());
    return ConfigPtr(shared_config.get());
}

// The value of a localised element (family or style) in English when the font has it.
QString english_value(FcPattern* p, const char* object, const char* lang_object)
{
    FcChar8* value = nullptr;
    int chosen = 0;
    FcChar8* lang = nullptr;
    // The value list and its language list run in parallel: entry i of the language list names the
    // language of value i. chosen stays 0 when no entry is English.
    for (int i = 0; FcPatternGetString(p, lang_object, i, &lang) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(lang, reinterpret_cast<const FcChar8*>("en")) == 0) {
            chosen = i;
            break;
        }
    }
    // Falls back to the first value when the English index has no value.
    if (FcPatternGetString(p, object, chosen, &value) != FcResultMatch
        && FcPatternGetString(p, object, 0, &value) != FcResultMatch)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

FontSetPtr list_fonts(FcConfig* cfg, std::initializer_list<const char*> objects)
{
    PatternPtr pattern(FcPatternCreate());
    ObjectSetPtr os(FcObjectSetCreate());
    for (const char* o : objects)
        FcObjectSetAdd(os.get(), o);
    return FontSetPtr(FcFontList(cfg, pattern.get(), os.get()));
}

} // namespace

std::optional<InstalledFace> match_installed_face(const LOGFONTW& lf)
{
    const ConfigPtr cfg = config();
    if (!cfg)
        return std::nullopt;
    PatternPtr pattern(FcPatternCreate());
    const QByteArray family = logfont_face_name(lf).toUtf8();
    // An empty name or "Default" adds no family, so fontconfig's configured default family
    // decides.
    if (!family.isEmpty() && family.compare("Default", Qt::CaseInsensitive) != 0)
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    // A weight of 0 adds no weight. Larger weights are capped at 1000 and converted to
    // fontconfig's scale.
    if (lf.lfWeight > 0)
        FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(std::min(lf.lfWeight, 1000)));
    FcPatternAddInteger(pattern.get(), FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Configuration substitutions and then the defaults complete the pattern, which FcFontMatch
    // expects before matching.
    FcConfigSubstitute(cfg.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(cfg.get(), pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    InstalledFace face { from_name_bytes(reinterpret_cast<const char*>(file)), 0 };
    // The index stays 0 when the match carries no FC_INDEX.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &face.index);
    return face;
}

QStringList installed_family_names()
{
    QStringList names;
    if (const ConfigPtr cfg = config()) {
        if (const FontSetPtr set = list_fonts(cfg.get(), { FC_FAMILY, FC_FAMILYLANG })) {
            for (int i = 0; i < set->nfont; ++i) {
                const QString name = english_value(set->fonts[i], FC_FAMILY, FC_FAMILYLANG);
                if (!name.isEmpty())
                    names.append(name);
            }
        }
    }
    // fontconfig lists one pattern per face, so a family repeats once per style. Sorting without
    // case and then skipping a name equal to the previous one keeps one spelling per family.
    names.sort(Qt::CaseInsensitive);
    QStringList result;
    for (const QString& n : names)
        if (result.isEmpty() || result.back().compare(n, Qt::CaseInsensitive) != 0)
            result.append(n);
    return result;
}

QStringList installed_face_names()
{
    // "Default" always comes first, and an installed family of that name is not listed a second
    // time.
    const QString fallback = QStringLiteral("Default");
    QStringList result { fallback };
    for (const QString& n : installed_family_names())
        if (n.compare(fallback, Qt::CaseInsensitive) != 0)
            result.append(n);
    return result;
}

QStringList installed_font_entries()
{
    QStringList entries;
    const ConfigPtr cfg = config();
    if (!cfg)
        return entries;
    const FontSetPtr set = list_fonts(cfg.get(), { FC_FAMILY, FC_FAMILYLANG, FC_STYLE, FC_STYLELANG, FC_FILE, FC_INDEX });
    if (!set)
        return entries;
    for (int i = 0; i < set->nfont; ++i) {
        const QString family = english_value(set->fonts[i], FC_FAMILY, FC_FAMILYLANG);
        const QString style = english_value(set->fonts[i], FC_STYLE, FC_STYLELANG);
        // The entry is "family style", trimmed so an empty style leaves no trailing space. A face
        // without a family name is left out.
        if (!family.isEmpty())
            entries.append((family + u' ' + style).trimmed());
    }
    return entries;
}

void reload_installed_fonts()
{
    // The scan runs outside the lock so readers are not held up. If it fails, shared_config
    // becomes null and the next config() call loads again.
    ConfigPtr fresh(FcInitLoadConfigAndFonts());
    std::lock_guard lock(config_mutex);
    shared_config = std::move(fresh);
}
