/*
 * Asks fontconfig for the closest match to a family and weight, then accepts the answer only if it
 * really carries that family's name. Each public lookup runs inside a configuration loaded for it
 * and destroyed afterwards, so results are copied out as plain strings and numbers. The game's
 * pair is searched family by family and kept in a static for later calls.
 */
#include "platform/raster/FontFinder.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

namespace platform {
namespace {

const FcChar8* Str(const std::string& s) {
    return reinterpret_cast<const FcChar8*>(s.c_str());
}

// A font can list several family names, so each index is tried until fontconfig reports no more;
// the comparison ignores ASCII case.
bool HasFamily(FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
    return false;
}

std::optional<FontFile> Find(FcConfig* config, const std::string& family, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, Str(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // Both substitutions must come before the match: they apply the configuration's rules and fill
    // in properties the pattern leaves unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!font) return std::nullopt;

    std::optional<FontFile> found;
    FcChar8* file = nullptr;
    if (HasFamily(font, family) && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        // The path belongs to the font pattern, so it is copied before the pattern is destroyed.
        found = FontFile{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(font);
    return found;
}

// A configuration of our own, released after the lookups, rather than fontconfig's process-wide
// one that lives until exit.
template <class F> auto WithConfig(F lookup) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    auto result = lookup(config);
    if (config) FcConfigDestroy(config);
    return result;
}

} // namespace

std::optional<FontFile> FindFontFile(const std::string& family, bool bold) {
    return WithConfig([&](FcConfig* config) { return config ? Find(config, family, bold) : std::nullopt; });
}

const GameFonts& FindGameFonts() {
    static const GameFonts fonts = WithConfig([](FcConfig* config) {
        GameFonts f;
        for (const char* family : {"NanumSquareRound", "NanumBarunGothic"}) {
            if (!config) break;
            f.regular = Find(config, family, false);
            f.bold = Find(config, family, true);
            // One weight is enough to settle on a family, so the two are never mixed: with only a
            // bold file found, regular becomes that same file.
            if (f.Any()) break;
        }
        if (!f.regular) f.regular = f.bold;
        if (!f.bold) f.bold = f.regular;
        return f;
    });
    return fonts;
}

} // namespace platform
