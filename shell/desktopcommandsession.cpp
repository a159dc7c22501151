/*
 * Sets up the state shared by the commands that put a wallpaper on the desktop, and turns a
 * change's outcome into an exit status. Open builds the help and parses the arguments. The private
 * open then fixes the screen layout, loads the stored profile and builds the chain of random
 * source, desktop backend, installer, host and changer. ChangeAndReport and ReportShownWallpaper
 * use the objects that open created, so they need a successful Open first.
 */
#include "desktopcommandsession.h"

#include "commandarguments.h"
#include "commandline.h"
#include "commandmessage.h"
#include "createdesktopwallpaper.h"
#include "outputfield.h"
#include "profilereports.h"
#include "profileswitch.h"
#include "programtranslations.h"
#include "randomdraw.h"
#include "screensize.h"
#include "usermessages.h"

#include <ostream>
#include <utility>

namespace {

const char kScreenOptionsHelp[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "  --size WxH          one monitor of this size in pixels\n"
    "  --monitors LAYOUT   the monitors as WxH+X+Y[,WxH+X+Y...]: each one's size and place in the\n"
    "                      desktop in pixels, the primary one first (1920x1080+0+0,1280x1024+1920+0);\n"
    "                      a place left of or above the origin is written with '-' (1280x1024-1280+0);\n"
    "                      the monitors are named 1, 2, ... in this order\n"
    "Without either option the desktop's own monitors are used.\n\n");

} // namespace

// The help is the command's head, then the screen-option lines, then its tail. A parser result
// (help printed or a usage error) is returned unchanged; otherwise open decides, and nullopt means
// the session is ready.
std::optional<int> DesktopCommandSession::Open(const ScreenCommand& command,
                                               const std::vector<std::string>& args, std::string& operand,
                                               std::ostream& out, std::ostream& err) {
    const std::string help = Utf8(CommandLineText::tr(command.helpHead)) +
                             Utf8(CommandLineText::tr(kScreenOptionsHelp)) +
                             Utf8(CommandLineText::tr(command.helpTail));
    std::string size;
    std::string monitors;
    if (const std::optional<int> exit =
            ParseCommandArguments({command.name, help.c_str(), command.operand, "--size", "--monitors"}, args,
                                  operand, out, err, &size, &monitors))
        return exit;
    return open(command.name, size, monitors, err);
}

// The checks run in order: a change that worked prints the path, and an empty candidate list gets
// its own message. Otherwise the changer's error is told, placed after the installer's error when
// the picture never reached the desktop. Example: installer 'A' and changer 'B' give 'A B';
// installer 'A' with empty changer text gives 'A'.
int DesktopCommandSession::ChangeAndReport(const char* command, std::ostream& out, std::ostream& err) {
    const QString name = QString::fromUtf8(command);
    if (m_changer->ChangeWallpaper(true))
        return ReportShownWallpaper(out, err);
    if (m_changer->CandidateCount() == 0) {
        PrintMessage(err, {name, "CMainFrame", kEmptyWallpaperListMessage, {}});
        return ExitFailed;
    }
    std::string why = m_changer->LastError();
    // In this case the path is printed, but the status stays ExitFailed. The installer's error is
    // left out.
    if (m_changer->LastChangeShown()) // but the profile's deck or history could not be kept
        ReportShownWallpaper(out, err);
    else if (const std::string& refused = m_installer->lastError(); !refused.empty())
        why = why.empty() ? refused : refused + ' ' + why;
    PrintMessage(err, CoreTextMessage(name, why));
    return ExitFailed;
}

int DesktopCommandSession::ReportShownWallpaper(std::ostream& out, std::ostream& err) {
    // The path goes to out before the storage check, so callers get it even when the status is
    // failure.
    out << OutputField(m_database.Changer().CurrentWallpaper.Path) << '\n';
    if (m_changer->LastWallpaperStored())
        return ExitOk;
    PrintMessage(err, {QString::fromUtf8(m_command),
                       "CommandLineText",
                       kLastWallpaperNotStoredMessage,
                       {{QString::fromStdString(QSettingsBackend::FilePath())}}});
    return ExitFailed;
}

// Giving both options is a usage error. --size gives one monitor, and --monitors gives the parsed
// layout. With neither, the desktop's own layout is read; failing that is ExitFailed, not a usage
// error.
std::optional<int> DesktopCommandSession::open(const char* command, const std::string& sizeOption,
                                               const std::string& monitorsOption, std::ostream& err) {
    m_command = command;
    ScreenLayout layout;
    int width = 0;
    int height = 0;
    std::string error;
    const auto usage = [&](const QString& problem) {
        err << Utf8(CommandLineText::tr("orviascape %1: %2. Try 'orviascape %1 --help'.")
                        .arg(QString::fromUtf8(command), problem))
            << '\n';
        return ExitUsage;
    };
    if (!sizeOption.empty() && !monitorsOption.empty())
        return usage(CommandLineText::tr("give --size or --monitors, not both"));
    if (!sizeOption.empty()) {
        if (!ParseScreenSize(sizeOption, width, height))
            return usage(CommandLineText::tr("--size wants WxH with each side from 1 to 65535, not '%1'")
                             .arg(QString::fromStdString(sizeOption)));
        layout = ScreenLayout::Single(width, height);
    } else if (!monitorsOption.empty()) {
        if (!ParseMonitorLayout(monitorsOption, layout))
            return usage(
                CommandLineText::tr("--monitors wants WxH+X+Y[,WxH+X+Y...] with each side from 1 to 65535 "
                                    "and each offset from -65535 to 65535, not '%1'")
                    .arg(QString::fromStdString(monitorsOption)));
    } else if (!ReadDesktopLayout(layout, error)) {
        // The reader's error text is looked up in the CommandLineText catalogue before it is
        // shown.
        err << Utf8(CommandLineText::tr(
                        "orviascape %1: %2; give the screen size with --size WxH or the monitors "
                        "with --monitors.")
                        .arg(QString::fromUtf8(command), CommandLineText::tr(error.c_str())))
            << '\n';
        return ExitFailed;
    }
    // The profile is loaded only once the layout is known, so a bad screen option is reported
    // without touching it.
    const ProfileSwitch opened = OpenStoredProfile(m_database, m_settings);
    if (!opened.loaded) {
        ReportProfileNotLoaded(command, opened, m_database, err);
        return ExitFailed;
    }
    // Each object below takes a reference to one made before it, so this order is needed. The
    // members are declared in the same order, so the changer is destroyed first and the desktop
    // backend last of the four.
    m_random.seed(ProcessSeed());
    m_desktop = CreateDesktopWallpaper(m_settings);
    m_installer = std::make_unique<WallpaperInstaller>(*m_desktop, m_random);
    m_host = std::make_unique<CommandLineChangeHost>(m_random, *m_installer, std::move(layout));
    m_changer = std::make_unique<WallpaperChanger>(m_database, m_settings, m_clock, *m_host);
    // InitChanger comes last, once every object the changer was given exists.
    m_changer->InitChanger();
    return std::nullopt;
}
