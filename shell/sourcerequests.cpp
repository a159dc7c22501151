/*
 * Reads the arguments of the source command into a SourceRequest and carries out its add, list and
 * remove actions on the current profile's sources. It also prepares fetches and finishes them.
 * Every outcome is an InstanceReply of exit status, output and messages. Messages hold catalogue
 * texts and their parts, not finished sentences, so the copy that prints them puts them in its own
 * language. ReadSourceRequest comes first; CarryOutSourceEdit handles every action but fetch,
 * which goes through PrepareSourceFetch, a run of the job, and FinishSourceFetch.
 */
#include "sourcerequests.h"

#include "commandline.h"
#include "commandmessage.h"
#include "covdatabase.h"
#include "outputfield.h"
#include "programtranslations.h"
#include "sourcedownload.h"
#include "sourceprofile.h"

#include <QCoreApplication>
#include <QUrl>

#include <charconv>

namespace {

// A message of the source command: its text of the catalogue (context CommandLineText) and the
// parts, put into words by the copy that prints it, so that a running copy answers in the language
// of the copy that asked.
CommandMessage SourceMessage(const char* text, const QStringList& parts = {}) {
    // Each part is appended as its own entry; nothing is translated here.
    CommandMessage message{QStringLiteral("source"), "CommandLineText", text, {}};
    for (const QString& part : parts)
        message.parts.append({part});
    return message;
}

// Usage gives ExitUsage and Failure gives ExitFailed; both have no output and a single message.
InstanceReply Usage(const char* text, const QStringList& parts = {}) {
    return {ExitUsage, {}, {SourceMessage(text, parts)}};
}

InstanceReply Failure(const char* text, const QStringList& parts = {}) {
    return {ExitFailed, {}, {SourceMessage(text, parts)}};
}

QString Part(const std::string& text) {
    return QString::fromStdString(text);
}

const char kWhichAction[] = QT_TRANSLATE_NOOP("CommandLineText", "which action: add, list, fetch or remove?");
const char kSourcesNotSaved[] = QT_TRANSLATE_NOOP("CommandLineText", "the sources could not be saved in %1.");
const char kRecordsNotSaved[] =
    QT_TRANSLATE_NOOP("CommandLineText", "the category '%1' and its folder record could not be saved.");

// The whole text must be an int of at least minimum: with minimum 0, "30" passes, while "-1", "3d"
// and "" fail, and a number too large for int fails through from_chars' error.
bool ReadCount(const std::string& text, int minimum, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= minimum;
}

// The words after the action: operands in order, and the value of each option that takes one.
struct Words {
    std::vector<std::string> operands;
    std::vector<std::pair<std::string, std::string>> options;
    bool deletePictures = false;
};

std::optional<InstanceReply> SplitWords(const std::vector<std::string>& args,
                                        const std::vector<std::string>& valued, bool flagAllowed,
                                        Words& words) {
    bool optionsEnded = false;
    // Starts at 1, since args[0] is the action.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // After "--", every word is an operand, even one that starts with '-'.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && flagAllowed && arg == "--delete-pictures") {
            words.deletePictures = true;
        } else if (!optionsEnded && std::find(valued.begin(), valued.end(), arg) != valued.end()) {
            if (i + 1 >= args.size())
                return Usage(QT_TRANSLATE_NOOP("CommandLineText", "%1 needs a value."), {Part(arg)});
            // The next word is taken as the value by advancing i, so "--name -x" makes "-x" the
            // name.
            words.options.emplace_back(arg, args[++i]);
        } else if (!optionsEnded && arg.starts_with("-") && arg != "-") {
            return Usage(QT_TRANSLATE_NOOP("CommandLineText", "unknown option '%1'."), {Part(arg)});
        } else {
            words.operands.push_back(arg);
        }
    }
    return std::nullopt;
}

std::optional<InstanceReply> ReadAdd(const Words& words, SourceRequest& request) {
    // One or two operands are allowed: the KIND and an optional ADDRESS.
    if (words.operands.empty() || words.operands.size() > 2)
        return Usage(QT_TRANSLATE_NOOP("CommandLineText", "add takes a KIND and at most an ADDRESS."));
    const std::optional<SourceKind> kind = SourceKindFromWord(words.operands[0]);
    if (!kind)
        return Usage(
            QT_TRANSLATE_NOOP("CommandLineText",
                              "unknown kind '%1'; the kinds are feed, bing, commons, apod and wallhaven."),
            {Part(words.operands[0])});
    OnlineSource& source = request.source;
    source.Kind = *kind;
    source.Address = words.operands.size() > 1 ? words.operands[1] : std::string();
    // Feed and Wallhaven need an address, Apod may take one, and every other kind takes none.
    const bool needsAddress = *kind == SourceKind::Feed || *kind == SourceKind::Wallhaven;
    const bool takesAddress = needsAddress || *kind == SourceKind::Apod;
    if (needsAddress && source.Address.empty())
        return Usage(QT_TRANSLATE_NOOP("CommandLineText", "a %1 source needs an ADDRESS."),
                     {Part(words.operands[0])});
    if (!takesAddress && !source.Address.empty())
        return Usage(QT_TRANSLATE_NOOP("CommandLineText", "a %1 source takes no ADDRESS."),
                     {Part(words.operands[0])});
    // Only a feed address is checked as a web address.
    if (*kind == SourceKind::Feed && !SourceDownload::IsWebUrl(QUrl(QString::fromStdString(source.Address))))
        return Usage(
            QT_TRANSLATE_NOOP("CommandLineText", "a feed's ADDRESS must be an http or https address."));
    // Options apply in order, so a repeated option keeps its last value; in add, SplitWords lets
    // through only these four.
    for (const auto& [option, value] : words.options) {
        if (option == "--name")
            source.Name = value;
        else if (option == "--category")
            source.Category = value;
        else if (option == "--keep" && !ReadCount(value, 0, source.Keep))
            return Usage(QT_TRANSLATE_NOOP("CommandLineText", "--keep needs a number of 0 or more."));
        else if (option == "--every" && !ReadCount(value, 1, source.IntervalDays))
            return Usage(
                QT_TRANSLATE_NOOP("CommandLineText", "--every needs a number of days of 1 or more."));
    }
    // The default name comes from the kind and address before validation, so it is checked as
    // well; the category then defaults to the final name.
    if (source.Name.empty())
        source.Name = DefaultSourceName(source.Kind, source.Address);
    if (!IsValidSourceName(source.Name))
        return Usage(
            QT_TRANSLATE_NOOP("CommandLineText",
                              "'%1' cannot name a source: it names its folder, so it may not be empty, "
                              "'.' or '..', nor hold '/' or control characters."),
            {Part(source.Name)});
    if (source.Category.empty())
        source.Category = source.Name;
    return std::nullopt;
}

std::optional<InstanceReply> LoadProfile(const COVDatabase& database, ProfileSources& profile) {
    if (!profile.Load(database))
        return Failure(QT_TRANSLATE_NOOP("CommandLineText",
                                         "the sources file %1 or the credits file %2 cannot be read."),
                       {Part(profile.sourcesPath), Part(profile.creditsPath)});
    return std::nullopt;
}

InstanceReply NoSuchSource(const std::string& name) {
    return Failure(QT_TRANSLATE_NOOP("CommandLineText", "no source is called '%1'."), {Part(name)});
}

InstanceReply NotSaved(const ProfileSources& profile) {
    return Failure(kSourcesNotSaved, {Part(profile.sourcesPath)});
}

InstanceReply Add(COVDatabase& database, const OnlineSource& source) {
    ProfileSources profile;
    if (std::optional<InstanceReply> failed = LoadProfile(database, profile))
        return *failed;
    // A duplicate name fails before anything is saved.
    if (profile.sources.Find(source.Name))
        return Failure(QT_TRANSLATE_NOOP("CommandLineText", "a source called '%1' exists already."),
                       {Part(source.Name)});
    profile.sources.Add(source);
    // The sources file is saved before the records; if the records then fail, the source stays
    // saved but the command fails.
    if (!profile.SaveSources())
        return NotSaved(profile);
    if (!EnsureSourceRecords(database, source))
        return Failure(kRecordsNotSaved, {Part(source.Category)});
    // Answers with the source's picture folder on one line.
    return {ExitOk, QString::fromStdString(OutputField(SourcePicturesFolder(source.Name)) + '\n'), {}};
}

InstanceReply List(const COVDatabase& database) {
    ProfileSources profile;
    if (std::optional<InstanceReply> failed = LoadProfile(database, profile))
        return *failed;
    std::string out;
    for (const OnlineSource& source : profile.sources.Sources()) {
        // One line a source, seven fields separated by tabs; keep and last fetch are printed as
        // they are, the others through OutputField, and a failed last result gets the prefix
        // "failed: ".
        out += OutputField(source.Name) + '\t' + std::string(SourceKindWord(source.Kind)) + '\t' +
               OutputField(source.Address) + '\t' + OutputField(source.Category) + '\t' +
               std::to_string(source.Keep) + '\t' + source.LastFetch + '\t' +
               (source.LastFailed ? "failed: " : "") + OutputField(source.LastResult) + '\n';
    }
    return {ExitOk, QString::fromStdString(out), {}};
}

InstanceReply Remove(COVDatabase& database, const std::string& name, bool deletePictures) {
    ProfileSources profile;
    if (std::optional<InstanceReply> failed = LoadProfile(database, profile))
        return *failed;
    // Checked first, so an unknown name is reported as such and not as a save failure.
    if (!profile.sources.Find(name))
        return NoSuchSource(name);
    if (!RemoveSource(database, profile, name, deletePictures))
        return NotSaved(profile);
    return {ExitOk, {}, {}};
}

} // namespace

const char kSourceHelp[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "Usage: orviascape source add KIND [ADDRESS] [--name NAME] [--category NAME] [--keep N] [--every DAYS]\n"
    "       orviascape source list\n"
    "       orviascape source fetch [NAME]\n"
    "       orviascape source remove NAME [--delete-pictures]\n\n"
    "Online sources bring new pictures into the collection. Each source downloads into its own folder,\n"
    "<Pictures>/Orviascape/NAME, which is a folder record of its category (named after the source\n"
    "unless --category says otherwise; created when missing).\n\n"
    "Kinds and their ADDRESS:\n"
    "  feed       an RSS, Media RSS or Atom feed: its http or https address\n"
    "  bing       Bing's picture of the day; no address\n"
    "  commons    Wikimedia Commons' picture of the day; no address\n"
    "  apod       NASA's Astronomy Picture of the Day; an API key of your own, else the demo key\n"
    "  wallhaven  a Wallhaven search, safe for work only: words, or a search address from the site\n\n"
    "  add     adds a source and prints its folder; --keep N keeps its newest N pictures (30; 0 keeps\n"
    "          all), --every DAYS fetches it every DAYS days (1)\n"
    "  list    prints one line a source, fields separated by tabs: name, kind, address, category,\n"
    "          keep, last fetch (UTC), last result (\"failed: \" and the reason when it failed)\n"
    "  fetch   fetches the source NAME, or every source, now and prints each new picture's path\n"
    "  remove  removes the source; --delete-pictures also deletes the pictures it downloaded that\n"
    "          are still in its folder, and the folder record\n\n"
    "When Orviascape runs, the running copy carries the command out.\n\n"
    "Exit status: 0 done (fetch: every source fetched, even with nothing new), 1 failed (fetch: a\n"
    "source failed, with its reason on standard error), 2 wrong usage.\n");

// A help request anywhere before "--" takes precedence over every other check, even the action:
// "source add --help" prints the help with status 0, translated in the process that read the
// arguments.
std::optional<InstanceReply> ReadSourceRequest(const std::vector<std::string>& args, SourceRequest& request) {
    for (const std::string& arg : args) {
        if (arg == "--")
            break;
        if (arg == "--help" || arg == "-h")
            return InstanceReply{ExitOk, CommandLineText::tr(kSourceHelp), {}};
    }
    if (args.empty())
        return Usage(kWhichAction);
    const std::string& action = args[0];
    Words words;
    if (action == "add") {
        request.action = SourceRequest::Action::Add;
        if (std::optional<InstanceReply> wrong =
                SplitWords(args, {"--name", "--category", "--keep", "--every"}, false, words))
            return wrong;
        return ReadAdd(words, request);
    }
    if (action == "list" || action == "fetch") {
        request.action = action == "list" ? SourceRequest::Action::List : SourceRequest::Action::Fetch;
        if (std::optional<InstanceReply> wrong = SplitWords(args, {}, false, words))
            return wrong;
        // list takes no operand and fetch at most one; the first extra one is named, so "fetch a
        // b" reports 'b'.
        const size_t allowed = action == "list" ? 0 : 1;
        if (words.operands.size() > allowed)
            return Usage(QT_TRANSLATE_NOOP("CommandLineText", "unexpected argument '%1'."),
                         {Part(words.operands[allowed])});
        // An empty name means every source.
        request.name = words.operands.empty() ? std::string() : words.operands[0];
        return std::nullopt;
    }
    if (action == "remove") {
        request.action = SourceRequest::Action::Remove;
        if (std::optional<InstanceReply> wrong = SplitWords(args, {}, true, words))
            return wrong;
        if (words.operands.size() != 1)
            return Usage(QT_TRANSLATE_NOOP("CommandLineText", "remove takes the NAME of one source."));
        request.name = words.operands[0];
        request.deletePictures = words.deletePictures;
        return std::nullopt;
    }
    return Usage(QT_TRANSLATE_NOOP("CommandLineText",
                                   "unknown action '%1'; the actions are add, list, fetch and remove."),
                 {Part(action)});
}

// Fetch is not handled here: it falls through to the message asking for an action.
InstanceReply CarryOutSourceEdit(COVDatabase& database, const SourceRequest& request) {
    switch (request.action) {
    case SourceRequest::Action::Add:
        return Add(database, request.source);
    case SourceRequest::Action::List:
        return List(database);
    case SourceRequest::Action::Remove:
        return Remove(database, request.name, request.deletePictures);
    case SourceRequest::Action::Fetch:
        break;
    }
    return Usage(kWhichAction);
}

std::optional<InstanceReply> PrepareSourceFetch(COVDatabase& database, const std::string& name,
                                                SourceFetchJob& job) {
    ProfileSources profile;
    if (std::optional<InstanceReply> failed = LoadProfile(database, profile))
        return failed;
    // A named fetch fails at once on an unknown name; an empty name selects every stored source.
    if (!name.empty() && !profile.sources.Find(name))
        return NoSuchSource(name);
    for (const OnlineSource& source : profile.sources.Sources()) {
        if (!name.empty() && source.Name != name)
            continue;
        // Each chosen source gets its records ensured before the job is built; the first failure
        // ends the preparation with nothing fetched.
        if (!EnsureSourceRecords(database, source))
            return Failure(kRecordsNotSaved, {Part(source.Category)});
        job.sources.push_back(source);
    }
    job.creditsPath = profile.creditsPath;
    // The job carries the credits path and the files already recorded, read here on the calling
    // thread.
    job.recordedFiles = RecordedFiles(database);
    return std::nullopt;
}

InstanceReply FinishSourceFetch(const COVDatabase& database, const std::vector<SourceFetchResult>& results) {
    // The reply starts as a success; a failed source or a failed store turns it into ExitFailed,
    // while the output still lists every picture added by every source.
    InstanceReply reply{ExitOk, {}, {}};
    for (const SourceFetchResult& result : results) {
        for (const std::string& path : result.outcome.added)
            reply.output += QString::fromStdString(OutputField(path)) + '\n';
        if (result.outcome.Failed()) {
            reply.exitStatus = ExitFailed;
            // The source's name and what went wrong, in the English of the fetch in every language.
            reply.messages.append({QStringLiteral("source fetch"),
                                   {},
                                   QStringLiteral("%1: %2"),
                                   {{Part(result.source.Name)}, {result.outcome.Summary()}}});
        }
    }
    // The results are stored whether or not a source failed; a failed store adds its own message.
    if (!StoreFetchResults(database.ProfileFilePath(kSourcesFile), results)) {
        reply.exitStatus = ExitFailed;
        reply.messages.append(
            SourceMessage(kSourcesNotSaved, {Part(database.ProfileFilePath(kSourcesFile))}));
    }
    return reply;
}
