#include "covdatabase.h"

#include "ctbkxmldata.h"
#include "datafilenames.h"
#include "datafilewords.h"
#include "folderpaths.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

const char kFileHeader[] = "<FileInfo>\n\t<Version>1.0</Version>\n</FileInfo>\n";

// Calls handle for every record element of a data file: the children named recordName of the
// file's second top-level element, whatever that element is called.
template <typename Handler>
void ForEachRecord(const std::string& path, const char* recordName, Handler handle) {
    CTBKXMLData root;
    root.Load(path);
    if (root.GetChildCount() < 2)
        return;
    const CTBKXMLData* data = root.GetChild(1);
    for (size_t i = 0; i < data->GetChildCount(); ++i) {
        const CTBKXMLData* record = data->GetChild(i);
        if (record->GetName() == recordName)
            handle(*record);
    }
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

bool COVDatabase::EnsureProfileFolder() const {
    return m_initialized && CreateFolder(ProfileFolder());
}

bool COVDatabase::Initialize() {
    m_dataFolder = RemoveTrailingSlashes(GetDataFolderPath());
    m_currentProfile = "Default";
    CreateFolder(ProfileFolder());
    // The empty marker file tells a data folder apart from any other folder; the program works
    // without it, so a failure to write it is not reported.
    const std::string marker = m_dataFolder + "/" + kMarkerFileName;
    if (const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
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
    std::error_code error;
    if (!m_initialized || !fs::is_directory(ProfileFolder(), error))
        return false;

    ReadCategories();
    if (!FindCategory("")) {
        COVCategory all;
        all.ResizePosition = RP_BestFit;
        all.ResizeQuality = RQ_Best;
        all.BlendMode = BM_ApplyAfter;
        all.BackgroundColor = "Global Tint";
        m_categories.push_back(all);
    }
    if (m_categories.size() < 2) {
        COVCategory fallback;
        fallback.Name = "Default";
        fallback.ResizePosition = RP_Default;
        fallback.ResizeQuality = RQ_Default;
        fallback.BackgroundColor = "Default";
        m_categories.push_back(fallback);
    }
    ReadWallpaperPaths();
    ReadEffects();
    // The files on disk must not keep paths that the lists no longer hold.
    if (RemoveOrphanPaths())
        SaveAll();
    SortWallpaperPaths();
    return true;
}

void COVDatabase::ReadCategories() {
    ForEachRecord(DataFilePath(kCategoriesFile), "Category", [this](const CTBKXMLData& record) {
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

void COVDatabase::ReadWallpaperPaths() {
    ForEachRecord(DataFilePath(kWallpapersFile), "Wallpaper", [this](const CTBKXMLData& record) {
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

void COVDatabase::ReadEffects() {
    ForEachRecord(DataFilePath(kEffectsFile), "Effect", [this](const CTBKXMLData& record) {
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
    return EnsureProfileFolder() && root.Save(DataFilePath(kCategoriesFile), kFileHeader);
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
    return EnsureProfileFolder() && root.Save(DataFilePath(kWallpapersFile), kFileHeader);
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
    return EnsureProfileFolder() && root.Save(DataFilePath(kEffectsFile), kFileHeader);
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
