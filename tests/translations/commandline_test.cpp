// The real program's command line under other languages: texts translated, data never.

#include "bmpwriter.h"
#include "childprocess.h"
#include "imagefile.h"
#include "programrun.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Sets LANGUAGE (the user's list of languages) for the life of the object.
class ScopedLanguage {
public:
    explicit ScopedLanguage(const char* language) {
        if (const char* old = std::getenv("LANGUAGE"))
            m_saved = old;
        setenv("LANGUAGE", language, 1);
    }
    ~ScopedLanguage() {
        if (m_saved)
            setenv("LANGUAGE", m_saved->c_str(), 1);
        else
            unsetenv("LANGUAGE");
    }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    std::optional<std::string> m_saved;
};

ProgramRun RunIn(const char* language, const std::vector<std::string>& args) {
    ScopedLanguage scoped(language);
    return RunOrviascape(args);
}

TEST(TranslatedCommandLine, HelpSpeaksFrench) {
    IsolatedHome home;
    const ProgramRun help = RunIn("fr", {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.starts_with("Utilisation : orviascape [/startup]\n"
                                     "              orviascape COMMAND [OPTIONS]\n"))
        << help.out;
    for (const char* part :
         {"\nCommandes :\n", "  list\n      Afficher la collection du profil actuel", "\nCode de retour :\n",
          "\nEnvironnement :\n", "\nFichiers :\n", "      Afficher cette aide.\n"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part << "\n" << help.out;
    EXPECT_EQ(help.out.find("Usage:"), std::string::npos) << help.out;

    const ProgramRun listHelp = RunIn("fr", {"list", "--help"});
    EXPECT_EQ(listHelp.exitCode, 0);
    EXPECT_TRUE(listHelp.out.starts_with("Utilisation : orviascape list [--help]\n")) << listHelp.out;

    const ProgramRun wrong = RunIn("fr", {"list", "--bogus"});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_EQ(wrong.err, "orviascape list : option inconnue « --bogus ». Voir « orviascape list --help ».\n");
}

TEST(TranslatedCommandLine, EnglishIsTheFallback) {
    IsolatedHome home;
    for (const char* language : {"en", "it", "C"}) {
        const ProgramRun help = RunIn(language, {"--help"});
        EXPECT_EQ(help.exitCode, 0) << language;
        EXPECT_TRUE(help.out.starts_with("Usage: orviascape [/startup]\n")) << language << "\n" << help.out;
    }
}

TEST(TranslatedCommandLine, DesktopBackendReasonsSpeakTheLanguage) {
    IsolatedHome home;
    const fs::path picture = home.home() / "picture.bmp";
    Image image(8, 8);
    ASSERT_TRUE(WriteBmpFile(image, picture.string()));
    // A backend name no desktop has: the message names the variable and the backends there are.
    setenv("ORVIASCAPE_DESKTOP", "bogus", 1);
    const struct {
        const char* language;
        const char* err;
    } cases[] = {
        {"en",
         "orviascape apply: Desktop backend \"none\": unknown desktop backend \"bogus\" in the environment "
         "variable ORVIASCAPE_DESKTOP; known: auto, gnome, cinnamon, mate, kde, xfce, sway, hyprland, "
         "wlroots, lxqt, x11, command, file\n"},
        {"de",
         "orviascape apply: Arbeitsflächenanbindung „none“: unbekannte Arbeitsflächenanbindung „bogus“ in "
         "der Umgebungsvariablen ORVIASCAPE_DESKTOP; bekannt sind: auto, gnome, cinnamon, mate, kde, xfce, "
         "sway, hyprland, wlroots, lxqt, x11, command, file\n"},
        {"fr",
         "orviascape apply: Pilote du bureau « none » : pilote du bureau « bogus » inconnu dans la variable "
         "d'environnement ORVIASCAPE_DESKTOP ; pilotes connus : auto, gnome, cinnamon, mate, kde, xfce, "
         "sway, hyprland, wlroots, lxqt, x11, command, file\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunIn(c.language, {"apply", picture.string(), "--size", "16x12"});
        EXPECT_EQ(run.exitCode, 1) << c.language;
        EXPECT_EQ(run.err, c.err) << c.language;
    }
    unsetenv("ORVIASCAPE_DESKTOP");
}

TEST(TranslatedCommandLine, ListPrintsTheSameBytesInEveryLanguage) {
    IsolatedHome home;
    const fs::path profile = home.dataHome() / "Tellbrook" / "Orviascape" / "Profiles" / "Default";
    const char* testData = std::getenv("ORVIASCAPE_TEST_DATA");
    ASSERT_TRUE(testData) << "ORVIASCAPE_TEST_DATA is not set";
    fs::create_directories(profile);
    fs::copy(fs::path(testData) / "store" / "list", profile);

    // The first run loads the collection as the program's start does, which rewrites the data files
    // once; from then on every run reads the same files.
    ASSERT_EQ(RunIn("en", {"list"}).exitCode, 0);
    const ProgramRun english = RunIn("en", {"list"});
    ASSERT_EQ(english.exitCode, 0) << english.err;
    // The fixture holds an effect whose name has a translation ("Blur") and a category named as
    // an effect ("Black & White"): both stay as stored.
    ASSERT_NE(english.out.find("effect\tBlur\t"), std::string::npos) << english.out;
    for (const char* language : {"de", "fr", "de:fr", "fr_FR"}) {
        const ProgramRun run = RunIn(language, {"list"});
        EXPECT_EQ(run.exitCode, 0) << language;
        EXPECT_EQ(run.out, english.out) << language;
        EXPECT_EQ(RunIn(language, {"profiles"}).out, RunIn("en", {"profiles"}).out) << language;
        EXPECT_EQ(RunIn(language, {"candidates"}).out, RunIn("en", {"candidates"}).out) << language;
    }
}

// A running copy, under a German user and under an English one, answers each caller in the caller's
// own language, and names the command in every message: what its commands report, why exclude and
// trash could not take the wallpaper out, and the messages of source.
TEST(TranslatedCommandLine, TheRunningCopyAnswersInTheCallersLanguage) {
    IsolatedHome home;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("ORVIASCAPE_DESKTOP", "file", 1);
    const std::string notShown = (home.home() / "other.bmp").string();
    WriteFileBytes(notShown, "BM");
    const struct {
        std::vector<std::string> args;
        const char* language;
        std::string err;
    } cases[] = {
        {{"previous"}, "en_US:de", "orviascape previous: There is no previous wallpaper.\n"},
        {{"previous"}, "fr", "orviascape previous : Il n'y a pas de fond d'écran précédent.\n"},
        {{"previous"}, "de", "orviascape previous: Es gibt kein vorheriges Hintergrundbild.\n"},
        {{"exclude"}, "en_US:de", "orviascape exclude: No wallpaper has been shown yet.\n"},
        {{"exclude"}, "fr", "orviascape exclude : Aucun fond d'écran n'a encore été affiché.\n"},
        {{"exclude"}, "de", "orviascape exclude: Es wurde noch kein Hintergrundbild gezeigt.\n"},
        {{"trash", "--yes"},
         "en",
         "orviascape trash: " + notShown +
             " is no longer the wallpaper shown; nothing was moved to the trash.\n"},
        {{"trash", "--yes"},
         "de",
         "orviascape trash: " + notShown +
             " ist nicht mehr das gezeigte Hintergrundbild; nichts wurde in den Papierkorb verschoben.\n"},
        {{"source", "remove", "Nowhere"}, "en", "orviascape source: no source is called 'Nowhere'.\n"},
        {{"source", "fetch", "Nowhere"},
         "fr",
         "orviascape source : aucune source ne s'appelle « Nowhere ».\n"},
        {{"source", "remove", "Nowhere"}, "de", "orviascape source: keine Quelle heißt „Nowhere“.\n"},
    };
    for (const char* runningLanguage : {"de", "en"}) {
        std::unique_ptr<ChildProcess> running;
        {
            ScopedLanguage scoped(runningLanguage);
            running =
                std::make_unique<ChildProcess>(std::vector<std::string>{std::getenv("ORVIASCAPE_BINARY")});
        }
        bool listening = false;
        for (int tries = 0; tries < 200 && !listening; ++tries) {
            listening = RunIn(runningLanguage, {"show"}).exitCode == 0;
            if (!listening)
                usleep(100 * 1000);
        }
        ASSERT_TRUE(listening) << runningLanguage;
        // The running copy started without a wallpaper; the command line's trash asks it to move the
        // picture the settings name since, which it does not show.
        WriteFileBytes(home.configHome() / "Tellbrook" / "Orviascape.conf",
                       "[DesktopWallpapers]\nLastWallpaperPathFile=" + notShown + "\n");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.args.front() + " in " + c.language + ", running in " + runningLanguage);
            const ProgramRun run = RunIn(c.language, c.args);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, c.err);
        }
        EXPECT_EQ(RunIn("en", {"exit"}).exitCode, 0);
        running.reset(); // gone, its settings written
        // The next copy starts anew, with no wallpaper to restore.
        fs::remove(home.configHome() / "Tellbrook" / "Orviascape.conf");
    }
    EXPECT_TRUE(fs::exists(notShown)); // not moved: it is not the running copy's wallpaper
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("ORVIASCAPE_DESKTOP");
}

} // namespace
