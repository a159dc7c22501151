#include "covdatabase.h"

#include "datafilenames.h"
#include "datafilerecords.h"
#include "datafilewords.h"
#include "folderpaths.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

// All Categories as a new collection has it.
COVCategory NewAllCategories() {
    COVCategory all;
    all.ResizePosition = RP_BestFit;
    all.ResizeQuality = RQ_Best;
    all.BlendMode = BM_ApplyAfter;
    all.BackgroundColor = "Global Tint";
    return all;
}

// "Default" stands for All Categories' own value, which All Categories itself cannot refer to: a
// position, quality or background colour left at Default there (or missing from a file written by
// hand) takes the value a new collection's root has, rather than composing a black wallpaper.
void ResolveAllCategoriesDefaults(COVCategory& all) {
    const COVCategory fresh = NewAllCategories();
    if (all.ResizePosition == RP_Default)
        all.ResizePosition = fresh.ResizePosition;
    if (all.ResizeQuality == RQ_Default)
        all.ResizeQuality = fresh.ResizeQuality;
    if (all.BackgroundColor == "Default")
        all.BackgroundColor = fresh.BackgroundColor;
}

// The local time as YYYYMMDD-HHMMSS.
std::string TimeStampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A copy of the regular file at path kept beside it, as a second link to the same bytes (which the
// atomic rename of a later save leaves alone) or, where links are not possible, a copy. A copy
// kept by an earlier load is found again rather than made twice. Returns the copy's path, or empty
// when none could be made.
std::string KeepDamagedCopy(const fs::path& path, const std::string& copy) {
    struct stat damaged {};
    if (::lstat(path.c_str(), &damaged) != 0 || !S_ISREG(damaged.st_mode))
        return {};
    const std::string prefix = path.filename().string() + ".damaged-";
    std::error_code error;
    for (fs::directory_iterator it(path.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        struct stat other {};
        if (it->path().filename().string().starts_with(prefix) && ::lstat(it->path().c_str(), &other) == 0 &&
            other.st_dev == damaged.st_dev && other.st_ino == damaged.st_ino)
            return it->path().string();
    }
    if (::link(path.c_str(), copy.c_str()) == 0 || fs::copy_file(path, copy, fs::copy_options::none, error))
        return copy;
    return {};
}

// Calls set(name, text) for each field of a record; a field holding elements has no text.
template <typename Setter> void ForEachField(const CTBKXMLData& record, Setter set) {
    for (size_t i = 0; i < record.GetChildCount(); ++i) {
        const CTBKXMLData* field = record.GetChild(i);
        if (field->GetChildCount() == 0)
            set(field->GetName(), field->GetText());
    }
}

void SetFromWord(int32_t& field, std::span<const DataFileWord> table, const std::string& word) {
    if (const std::optional<int32_t> value = ValueOf(table, word))
        field = *value;
}

void AddWordField(CTBKXMLData& record, const char* name, std::span<const DataFileWord> table, int32_t value) {
    if (const std::optional<std::string_view> word = WordOf(table, value))
        record.AddChild(name, std::string(*word));
}

// The leading decimal number of text as atoi reads it, limited to 0..100; 0 when there is none.
int32_t ParseProbability(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value <= 100; ++i)
        value = value * 10 + (text[i] - '0');
    if (negative)
        return 0;
    return static_cast<int32_t>(std::min<int64_t>(value, 100));
}

} // namespace

void COVDatabase::PostSaveError() const {
    if (m_saveErrorCallback)
        m_saveErrorCallback();
}

std::string COVDatabase::GetProfilesFolder() const {
    return m_dataFolder.empty() ? std::string() : m_dataFolder + "/Profiles";
}

std::string COVDatabase::ProfileFolder() const {
    return GetProfilesFolder() + "/" + m_currentProfile;
}

std::string COVDatabase::DataFilePath(const char* fileName) const {
    return ProfileFolder() + "/" + fileName;
}

std::string COVDatabase::ProfileFilePath(const char* fileName) const {
    return m_initialized ? DataFilePath(fileName) : std::string();
}

bool COVDatabase::EnsureProfileFolder() const {
    return m_initialized && CreateFolder(ProfileFolder());
}

bool COVDatabase::Initialize() {
    m_dataFolder = RemoveTrailingSlashes(GetDataFolderPath());
    m_currentProfile = "Default";
    CreateFolder(ProfileFolder());
    // The empty marker file tells a data folder apart from any other folder; the program works
    // without it, so a failure to write it is not reported. It is only ever created: whatever
    // stands under its name already (a link above all) is left as it is, never truncated.
    const std::string marker = m_dataFolder + "/" + kMarkerFileName;
    if (const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        fd >= 0)
        ::close(fd);
    EnumerateProfiles();
    CreateFolder(GetProfilesFolder() + "/Default");
    m_initialized = true;
    return true;
}

bool COVDatabase::LoadCollection() {
    m_categories.clear();
    m_wallpaperPaths.clear();
    m_effects.clear();
    m_damagedFiles.clear();
    m_monitorCategories.clear();
    m_monitorCategoriesChanged = false;
    std::error_code error;
    if (!m_initialized || !fs::is_directory(ProfileFolder(), error))
        return false;

    if (!ReadCategories())
        NoteDamagedFile(kCategoriesFile);
    if (COVCategory* all = FindCategory(""))
        ResolveAllCategoriesDefaults(*all);
    else
        m_categories.push_back(NewAllCategories());
    if (m_categories.size() < 2) {
        COVCategory fallback;
        fallback.Name = "Default";
        fallback.ResizePosition = RP_Default;
        fallback.ResizeQuality = RQ_Default;
        fallback.BackgroundColor = "Default";
        m_categories.push_back(fallback);
    }
    if (!ReadWallpaperPaths())
        NoteDamagedFile(kWallpapersFile);
    if (!ReadEffects())
        NoteDamagedFile(kEffectsFile);
    ReadMonitorCategories();
    // The files on disk must not keep paths that the lists no longer hold. A category missing
    // from a damaged file may well exist, so nothing is dropped then.
    if (m_damagedFiles.empty() && RemoveOrphanPaths())
        SaveAll();
    SortWallpaperPaths();
    // Reading a large collection leaves the heap full of the freed element trees of its files:
    // those pages go back to the system, so that a program left running holds the records alone.
    malloc_trim(0);
    return true;
}

bool COVDatabase::ReadCategories() {
    return ForEachDataFileRecord(
        DataFilePath(kCategoriesFile), "Category", [this](const CTBKXMLData& record) {
            COVCategory category;
            ForEachField(record, [&](const std::string& name, const std::string& text) {
                if (name == "Name")
                    category.Name = text;
                else if (name == "ResizePosition")
                    SetFromWord(category.ResizePosition, kResizePositionWords, text);
                else if (name == "ResizeQuality")
                    SetFromWord(category.ResizeQuality, kResizeQualityWords, text);
                else if (name == "BlendMode" && text.empty())
                    category.BlendMode = BM_None;
                else if (name == "BlendMode")
                    SetFromWord(category.BlendMode, kBlendModeWords, text);
                else if (name == "BackgroundColor")
                    category.BackgroundColor = text;
                else if (name == "ValidTimeFrame")
                    SetFromWord(category.ValidTimeFrame, kValidTimeFrameWords, text);
                else if (name == "TimeFrom")
                    category.TimeFrom = ParsePeriodDay(text).value_or(category.TimeFrom);
                else if (name == "TimeTo")
                    category.TimeTo = ParsePeriodDay(text).value_or(category.TimeTo);
            });
            m_categories.push_back(std::move(category));
        });
}

bool COVDatabase::ReadWallpaperPaths() {
    return ForEachDataFileRecord(
        DataFilePath(kWallpapersFile), "Wallpaper", [this](const CTBKXMLData& record) {
            COVWallpaperPath path;
            ForEachField(record, [&](const std::string& name, const std::string& text) {
                if (name == "Type")
                    SetFromWord(path.Type, kWallpaperPathTypeWords, text);
                else if (name == "Category")
                    path.Category = text;
                else if (name == "Path")
                    path.Path = RemoveTrailingSlashes(text);
            });
            if (path.Type != WPT_None)
                m_wallpaperPaths.push_back(std::move(path));
        });
}

bool COVDatabase::ReadEffects() {
    return ForEachDataFileRecord(DataFilePath(kEffectsFile), "Effect", [this](const CTBKXMLData& record) {
        COVEffect effect;
        ForEachField(record, [&](const std::string& name, const std::string& text) {
            if (name == "Name")
                effect.Name = text;
            else if (name == "Category")
                effect.Category = text;
            else if (name == "ActiveProbability")
                effect.ActiveProbability = ParseProbability(text);
        });
        m_effects.push_back(std::move(effect));
    });
}

void COVDatabase::NoteDamagedFile(const char* fileName) {
    DamagedFile damaged;
    damaged.path = DataFilePath(fileName);
    damaged.copy = damaged.path + ".damaged-" + TimeStampNow();
    if (const std::string kept = KeepDamagedCopy(damaged.path, damaged.copy); !kept.empty()) {
        damaged.copy = kept;
        damaged.kept = true;
    }
    m_damagedFiles.push_back(std::move(damaged));
}

bool COVDatabase::SaveDataFile(const CTBKXMLData& root, const char* fileName) {
    const std::string path = DataFilePath(fileName);
    std::erase_if(m_saveFailures, [&](const SaveFailure& failure) { return failure.path == path; });
    errno = 0;
    if (WriteDataFile(root, path))
        return true;
    m_saveFailures.push_back({path, errno != 0 ? errno : EIO});
    return false;
}

bool COVDatabase::WriteDataFile(const CTBKXMLData& root, const std::string& path) {
    if (!EnsureProfileFolder())
        return false;
    const auto damaged = std::find_if(m_damagedFiles.begin(), m_damagedFiles.end(),
                                      [&](const DamagedFile& file) { return file.path == path; });
    // What could not be kept by a copy (a folder, a pipe, a link) is moved aside instead.
    if (damaged != m_damagedFiles.end() && !damaged->kept) {
        std::error_code error;
        if (fs::exists(fs::symlink_status(damaged->copy, error))) {
            errno = EEXIST;
            return false;
        }
        if (::rename(path.c_str(), damaged->copy.c_str()) != 0)
            return false;
        damaged->kept = true;
    }
    if (!root.Save(path, kDataFileHeader))
        return false;
    if (damaged != m_damagedFiles.end())
        m_damagedFiles.erase(damaged);
    return true;
}

bool COVDatabase::RemoveOrphanPaths() {
    const size_t before = m_wallpaperPaths.size();
    std::erase_if(m_wallpaperPaths, [this](const COVWallpaperPath& path) {
        return path.Category.empty() || !FindCategory(path.Category);
    });
    return m_wallpaperPaths.size() != before;
}

COVCategory* COVDatabase::FindCategory(const std::string& name) {
    auto it = std::find_if(m_categories.begin(), m_categories.end(),
                           [&](const COVCategory& category) { return category.Name == name; });
    return it == m_categories.end() ? nullptr : &*it;
}

const COVCategory* COVDatabase::FindCategory(const std::string& name) const {
    return const_cast<COVDatabase*>(this)->FindCategory(name);
}

bool COVDatabase::SaveCategories() {
    CTBKXMLData root;
    CTBKXMLData* data = root.AddChild("Categories", "");
    for (const COVCategory& category : m_categories) {
        CTBKXMLData* record = data->AddChild("Category", "");
        record->AddChild("Name", category.Name);
        AddWordField(*record, "ResizePosition", kResizePositionWords, category.ResizePosition);
        AddWordField(*record, "ResizeQuality", kResizeQualityWords, category.ResizeQuality);
        AddWordField(*record, "BlendMode", kBlendModeWords, category.BlendMode);
        record->AddChild("BackgroundColor", category.BackgroundColor);
        AddWordField(*record, "ValidTimeFrame", kValidTimeFrameWords, category.ValidTimeFrame);
        if (category.ValidTimeFrame == VTF_ShownOnASpecificPeriod) {
            record->AddChild("TimeFrom", FormatPeriodDay(category.TimeFrom));
            record->AddChild("TimeTo", FormatPeriodDay(category.TimeTo));
        }
    }
    const bool categories = SaveDataFile(root, kCategoriesFile);
    const bool monitors = SaveMonitorCategories();
    return categories && monitors;
}

bool COVDatabase::SaveWallpaperPaths() {
    CTBKXMLData root;
    CTBKXMLData* data = root.AddChild("Wallpapers", "");
    for (COVWallpaperPath& path : m_wallpaperPaths) {
        CTBKXMLData* record = data->AddChild("Wallpaper", "");
        AddWordField(*record, "Type", kWallpaperPathTypeWords, path.Type);
        record->AddChild("Category", path.Category);
        path.Path = RemoveTrailingSlashes(path.Path);
        record->AddChild("Path", path.Path);
    }
    return SaveDataFile(root, kWallpapersFile);
}

bool COVDatabase::SaveEffects() {
    CTBKXMLData root;
    CTBKXMLData* data = root.AddChild("Effects", "");
    for (const COVEffect& effect : m_effects) {
        CTBKXMLData* record = data->AddChild("Effect", "");
        record->AddChild("Name", effect.Name);
        record->AddChild("Category", effect.Category);
        record->AddChild("ActiveProbability", std::to_string(effect.ActiveProbability));
    }
    return SaveDataFile(root, kEffectsFile);
}

bool COVDatabase::SaveAll() {
    const bool categories = SaveCategories();
    const bool paths = SaveWallpaperPaths();
    const bool effects = SaveEffects();
    const bool saved = categories && paths && effects;
    if (!saved)
        PostSaveError();
    return saved;
}
