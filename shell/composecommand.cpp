/*
 * Runs the compose command by turning its options into a WallpaperSettings that starts as a new
 * All Categories record, then composing the source file into the output bitmap. Each option takes
 * the next argument as its value. Any argument not starting with "--" counts as a file, so options
 * and the two files may come in any order. A bad command line prints a message and returns
 * ExitUsage. An unsupported source or a failed ComposeWallpaper prints why and returns ExitFailed.
 */
#include "composecommand.h"

#include "commandline.h"
#include "composewallpaper.h"
#include "imagefile.h"
#include "programtranslations.h"
#include "randomdraw.h"
#include "randomsource.h"
#include "screensize.h"
#include "wallpapersettings.h"

#include <charconv>
#include <ostream>

namespace {

// QT_TRANSLATE_NOOP only marks the text for translation under "CommandLineText"; the translation
// happens when it is printed through tr(kHelp).
const char kHelp[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "Usage: orviascape compose SRC OUT [--size WxH] [--position bestfit|tile|center|stretch]\n"
    "                          [--quality best|keep-pixels] [--background TEXT]\n"
    "                          [--effect NAME[:PERCENT]]... [--seed N]\n\n"
    "Composes the image SRC (.bmp, .jpg, .jpeg, .gif or .png) into a 24-bit bitmap OUT the way a\n"
    "category with these settings would show it as the wallpaper.\n\n"
    "  --size WxH          screen size in pixels (default 1920x1080)\n"
    "  --position P        bestfit (default), tile, center or stretch\n"
    "  --quality Q         best (default) or keep-pixels (nearest pixel when enlarging)\n"
    "  --background TEXT   \"Global Tint\" (default), \"Random\", or a colour value in decimal\n"
    "                      with red in the low byte (255 is red, 16711680 blue)\n"
    "  --effect NAME[:P]   an image effect tried with chance P percent (default 100); repeatable,\n"
    "                      applied in the order given\n"
    "  --seed N            seed of the random draws, so that a run can be repeated\n"
    "                      (default: a new seed every run)\n");

// True only when the whole text is one decimal integer within low to high. from_chars takes a
// leading minus but no plus or spaces, and "12x" stops at the x and fails the ptr == end test.
// Empty or too-large text sets ec and fails.
bool ParseInt(const std::string& text, long long low, long long high, long long& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value >= low && value <= high;
}

// NAME or NAME:PERCENT; a name may itself hold ':' when no percent follows.
bool ParseEffect(const std::string& text, COVEffect& effect) {
    effect = COVEffect();
    effect.Name = text;
    // The last colon splits off a percent only when what follows is a number from 0 to 100.
    // "blur:50" gives name "blur" at 50. "a:b", "blur:" and "blur:150" keep the whole text as the
    // name with the default chance. ":50" leaves an empty name and is refused.
    const size_t colon = text.rfind(':');
    long long percent;
    if (colon != std::string::npos && ParseInt(text.substr(colon + 1), 0, 100, percent)) {
        effect.Name = text.substr(0, colon);
        effect.ActiveProbability = static_cast<int32_t>(percent);
    }
    return !effect.Name.empty();
}

// Returns ExitUsage so that every caller can return its result directly.
int Usage(std::ostream& err, const QString& message) {
    err << Utf8(CommandLineText::tr("orviascape compose: %1\nTry 'orviascape compose --help'.").arg(message))
        << '\n';
    return ExitUsage;
}

} // namespace

int RunComposeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // What a new All Categories record holds; options override the category's own values.
    WallpaperSettings settings;
    settings.AllCategories.ResizePosition = RP_BestFit;
    settings.AllCategories.ResizeQuality = RQ_Best;
    settings.AllCategories.BlendMode = BM_ApplyAfter;
    settings.AllCategories.BackgroundColor = "Global Tint";
    settings.ResizePosition = RP_BestFit;
    settings.ResizeQuality = RQ_Best;
    settings.BackgroundColor = "Global Tint";
    int width = 1920, height = 1080;
    // A separate flag, because 0 is itself a valid seed and cannot mark "no --seed given".
    bool seeded = false;
    uint32_t seed = 0;
    std::vector<std::string> files;

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help wins wherever it stands, unless an earlier error already returned. A "--help" taken
        // as another option's value, as in "--background --help", is not seen as help.
        if (arg == "--help" || arg == "-h") {
            out << Utf8(CommandLineText::tr(kHelp));
            return ExitOk;
        }
        if (arg.rfind("--", 0) != 0) {
            files.push_back(arg);
            continue;
        }
        // The value is checked before the option's name, so a lone unknown last option such as
        // "--foo" reports that it needs a value, not that it is unknown.
        if (i + 1 >= args.size())
            return Usage(err,
                         CommandLineText::tr("option %1 needs a value").arg(QString::fromStdString(arg)));
        const std::string& value = args[++i];
        if (arg == "--size") {
            if (!ParseScreenSize(value, width, height))
                return Usage(err,
                             CommandLineText::tr("--size wants WxH with each side from 1 to 65535, not '%1'")
                                 .arg(QString::fromStdString(value)));
        } else if (arg == "--position") {
            if (value == "bestfit")
                settings.ResizePosition = RP_BestFit;
            else if (value == "tile")
                settings.ResizePosition = RP_Tile;
            else if (value == "center")
                settings.ResizePosition = RP_Center;
            else if (value == "stretch")
                settings.ResizePosition = RP_Stretch;
            else
                return Usage(
                    err, CommandLineText::tr("--position wants bestfit, tile, center or stretch, not '%1'")
                             .arg(QString::fromStdString(value)));
        } else if (arg == "--quality") {
            if (value == "best")
                settings.ResizeQuality = RQ_Best;
            else if (value == "keep-pixels")
                settings.ResizeQuality = RQ_KeepPixelAppearance;
            else
                return Usage(err, CommandLineText::tr("--quality wants best or keep-pixels, not '%1'")
                                      .arg(QString::fromStdString(value)));
        } else if (arg == "--background") {
            // Taken verbatim; the text is not checked here.
            settings.BackgroundColor = value;
        } else if (arg == "--effect") {
            COVEffect effect;
            if (!ParseEffect(value, effect))
                return Usage(err, CommandLineText::tr("--effect wants NAME or NAME:PERCENT, not '%1'")
                                      .arg(QString::fromStdString(value)));
            // Each --effect appends one entry, so the order of the arguments is the order of the
            // effects.
            settings.Effects.push_back(effect);
        } else if (arg == "--seed") {
            long long n;
            if (!ParseInt(value, 0, 0xFFFFFFFFLL, n))
                return Usage(err, CommandLineText::tr("--seed wants a number from 0 to 4294967295, not '%1'")
                                      .arg(QString::fromStdString(value)));
            // The range check keeps n within uint32_t, so the cast keeps its value.
            seed = static_cast<uint32_t>(n);
            seeded = true;
        } else {
            return Usage(err, CommandLineText::tr("unknown option %1").arg(QString::fromStdString(arg)));
        }
    }
    // Exactly two: the first is the source and the second the output bitmap.
    if (files.size() != 2)
        return Usage(err, CommandLineText::tr("wants a source image and an output bitmap"));

    RandomSource random(seeded ? seed : ProcessSeed());
    // The source's format is judged from its path before composing, so an unsupported file gets
    // its own message.
    if (ImageFormatFromPath(files[0]) == ImageFormat::Unsupported) {
        err << Utf8(CommandLineText::tr(
                        "orviascape compose: %1: not a supported image file (.bmp, .jpg, .jpeg, "
                        ".gif or .png)")
                        .arg(QString::fromStdString(files[0])))
            << '\n';
        return ExitFailed;
    }
    std::string refusal;
    if (!ComposeWallpaper(files[0], files[1], settings, width, height, random, &refusal)) {
        // An empty refusal means ComposeWallpaper gave no reason, so a generic one is shown;
        // otherwise its reason is translated through CoreText.
        const QString why =
            refusal.empty()
                ? CommandLineText::tr("the image cannot be read or decoded, or the bitmap cannot be written")
                : CoreText(refusal);
        err << Utf8(CommandLineText::tr("orviascape compose: could not compose %1 into %2 (%3)")
                        .arg(QString::fromStdString(files[0]), QString::fromStdString(files[1]), why))
            << '\n';
        return ExitFailed;
    }
    return ExitOk;
}
