/*
 * Maps each source kind to its stored word and default name through one table, and checks that a
 * source name can stand as a single folder name. Each lookup scans the table, so a kind or word
 * without a row gives an empty result.
 */
#include "onlinesource.h"

#include <QUrl>

#include <array>
#include <utility>

namespace {

struct KindRow {
    SourceKind kind;
    const char* word;
    const char* defaultName;
};

constexpr std::array kKinds{
    KindRow{SourceKind::Feed, "feed", "Feed"},
    KindRow{SourceKind::Bing, "bing", "Bing"},
    KindRow{SourceKind::Commons, "commons", "Wikimedia Commons"},
    KindRow{SourceKind::Apod, "apod", "APOD"},
    KindRow{SourceKind::Wallhaven, "wallhaven", "Wallhaven"},
};

} // namespace

std::string_view SourceKindWord(SourceKind kind) {
    for (const KindRow& row : kKinds) {
        if (row.kind == kind)
            return row.word;
    }
    return {};
}

std::optional<SourceKind> SourceKindFromWord(std::string_view word) {
    for (const KindRow& row : kKinds) {
        if (word == row.word)
            return row.kind;
    }
    return std::nullopt;
}

// A feed takes the host of its address as its name; an address without a host falls back to the
// table's name for feeds.
std::string DefaultSourceName(SourceKind kind, const std::string& address) {
    if (kind == SourceKind::Feed) {
        const QString host = QUrl(QString::fromStdString(address)).host();
        if (!host.isEmpty())
            return host.toStdString();
    }
    for (const KindRow& row : kKinds) {
        if (row.kind == kind)
            return row.defaultName;
    }
    return {};
}

bool IsValidSourceName(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        // Bytes of 0x80 and above pass, so UTF-8 names are allowed; only the slash and ASCII
        // control bytes are refused.
        if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}
