#pragma once

#include "foundpicture.h"
#include "onlinesource.h"

#include <QByteArray>
#include <QDate>
#include <QUrl>

// What a provider's request is made from.
struct ProviderContext {
    QUrl base;
    // The source's address: Wallhaven's search, APOD's key.
    QString address;
    // The largest monitor, which the picture should fit or fill.
    int width = 1920;
    int height = 1080;
    QDate today;
};

// A built-in provider: where it lives, how its answer is asked for and read. A provider that changes
// its answer is a change of its row and its two small functions.
struct ProviderRow {
    SourceKind kind;
    // The environment variable that replaces the base address, and the base address.
    const char* baseVariable;
    const char* defaultBase;
    QUrl (*request)(const ProviderContext& context);
    FoundPictures (*parse)(const QByteArray& answer, const ProviderContext& context);
    // A second request for each new picture, for what the first answer leaves out; null for none.
    QUrl (*detailRequest)(const ProviderContext& context, const FoundPicture& picture) = nullptr;
    void (*parseDetail)(const QByteArray& answer, FoundPicture& picture) = nullptr;
};

// The provider of the kind; nullptr for a feed.
const ProviderRow* FindProvider(SourceKind kind);
// The provider's base address: its environment variable when set, else the built-in one.
QUrl ProviderBase(const ProviderRow& provider);
