/*
 * Compares and folds text without regard to case. ASCII is folded by hand, and text from the first
 * non-ASCII byte on goes through ICU's full Unicode case folding, using one shared case map opened
 * on first use. When ICU cannot fold, the text is used as it stands, so that part compares as
 * exact bytes.
 */
#include "nocase.h"

#include <unicode/ucasemap.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct CaseMapCloser {
    void operator()(UCaseMap* map) const { ucasemap_close(map); }
};

const UCaseMap* CaseMap() {
    // The static local is initialized once, even with callers on several threads. A failed open
    // leaves a null map, which Fold treats as no folding.
    static const std::unique_ptr<UCaseMap, CaseMapCloser> map = [] {
        UErrorCode status = U_ZERO_ERROR;
        return std::unique_ptr<UCaseMap, CaseMapCloser>(ucasemap_open("", U_FOLD_CASE_DEFAULT, &status));
    }();
    return map.get();
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

unsigned char FoldAscii(char c) {
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}

std::string Fold(std::string_view text) {
    const UCaseMap* map = CaseMap();
    // The limit keeps text.size() * 3 + 16 and the int32_t lengths ICU takes within range.
    if (!map || text.size() > INT32_MAX / 4)
        return std::string(text);
    // Full folding grows a text by at most three times; one retry covers any miscount.
    std::string folded(text.size() * 3 + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = ucasemap_utf8FoldCase(map, folded.data(), static_cast<int32_t>(folded.size()),
                                                     text.data(), static_cast<int32_t>(text.size()), &status);
        // On overflow ICU returns the length it needs, so the second attempt gets a buffer of
        // exactly that size.
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            folded.assign(static_cast<size_t>(length), '\0');
            continue;
        }
        if (U_FAILURE(status))
            break;
        folded.resize(static_cast<size_t>(length));
        return folded;
    }
    return std::string(text);
}

} // namespace

int CompareNoCase(std::string_view a, std::string_view b) {
    // Folding keeps ASCII letters in place, so the texts compare as plain ASCII up to the first
    // byte that is not; only the rest from there needs the tables.
    const size_t common = std::min(a.size(), b.size());
    size_t i = 0;
    // Example: "Apple" and "apricot" match up to index 2, where 'p' against 'r' gives -1 without
    // calling ICU.
    for (; i < common; ++i) {
        if (static_cast<unsigned char>(a[i]) >= 0x80 || static_cast<unsigned char>(b[i]) >= 0x80)
            break;
        const unsigned char ca = FoldAscii(a[i]), cb = FoldAscii(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // When both remainders are ASCII, every common byte matched, so length alone decides: "ab"
    // sorts before "abc".
    if (IsAscii(a.substr(i)) && IsAscii(b.substr(i)))
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    const std::string fa = Fold(a.substr(i)), fb = Fold(b.substr(i));
    // The folded UTF-8 texts are compared byte by byte, which orders them by code point, not by
    // any locale's collation.
    const int result = std::memcmp(fa.data(), fb.data(), std::min(fa.size(), fb.size()));
    if (result != 0)
        return result < 0 ? -1 : 1;
    return fa.size() == fb.size() ? 0 : (fa.size() < fb.size() ? -1 : 1);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return CompareNoCase(a, b) == 0;
}

std::string FoldCase(std::string_view text) {
    // Non-ASCII text is folded whole by ICU; ASCII text only has its A to Z shifted.
    if (!IsAscii(text))
        return Fold(text);
    std::string folded(text);
    for (char& c : folded)
        c = static_cast<char>(FoldAscii(c));
    return folded;
}
