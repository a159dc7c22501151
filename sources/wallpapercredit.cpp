/*
 * Describes a wallpaper as key and value lines: from its credit when one matches the path,
 * otherwise from the file itself.
 */
#include "wallpapercredit.h"

#include <filesystem>

std::vector<std::pair<std::string, std::string>> DescribeWallpaper(const CreditList& credits,
                                                                   const std::string& path) {
    std::vector<std::pair<std::string, std::string>> lines;
    if (const PictureCredit* credit = credits.ForPath(path)) {
        // The table fixes the output order; empty fields are skipped, and the path always comes
        // last.
        const std::pair<const char*, const std::string*> fields[] = {
            {"title", &credit->Title},     {"author", &credit->Author},   {"licence", &credit->Licence},
            {"page", &credit->Page},       {"address", &credit->Address}, {"source", &credit->Source},
            {"fetched", &credit->Fetched},
        };
        for (const auto& [key, value] : fields) {
            if (!value->empty())
                lines.emplace_back(key, *value);
        }
        lines.emplace_back("path", path);
        return lines;
    }
    lines.emplace_back("path", path);
    std::error_code error;
    // The size is added only when it can be read, so a missing file gives the path alone.
    const auto size = std::filesystem::file_size(path, error);
    if (!error)
        lines.emplace_back("size", std::to_string(size));
    return lines;
}
