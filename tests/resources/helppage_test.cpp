/*
 * Checks each help page once per language through a parameterised suite, reading it from the
 * source help folder. Each page needs exactly one anchor per help context and unique ids. Every
 * in-page link must lead to one of its ids. The page may hold no script, style import, image or
 * outside link, and no match of WindowsPlatformWords. Its copy beside the built program must be
 * byte-for-byte equal, and it needs an html lang attribute that matches its file name.
 */
#include "resourceids.h"
#include "windowsplatformwords.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

namespace {

QString ReadText(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives an empty string, which each test below turns into a
    // failure instead of a crash.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The English page and its translations, which keep its anchors.
const char* const kHelpPages[] = {"OrviascapeHelp.html", "OrviascapeHelp.de.html", "OrviascapeHelp.fr.html"};

class HelpPage : public testing::TestWithParam<const char*> {
protected:
    QString Page() const { return ReadText(QStringLiteral(ORVIASCAPE_HELP_FOLDER "/") + GetParam()); }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(EveryLanguage, HelpPage, testing::ValuesIn(kHelpPages));

TEST_P(HelpPage, HasOneAnchorForEveryHelpContext) {
    const QString page = Page();
    ASSERT_FALSE(page.isEmpty());
    for (int context : HelpContext::All) {
        const QString anchor = QStringLiteral("id=\"context-%1\"").arg(context);
        // Exactly one is required: a missing anchor and a repeated one both fail, and the message
        // names the anchor.
        EXPECT_EQ(page.count(anchor), 1) << qPrintable(anchor);
    }
}

TEST_P(HelpPage, LinksWithinThePageLeadToAnchorsOfThePage) {
    const QString page = Page();
    QSet<QString> ids;
    for (const QRegularExpressionMatch& match :
         QRegularExpression(QStringLiteral("\\bid=\"([^\"]+)\"")).globalMatch(page)) {
        // Ids are collected first, so that duplicates are reported as they are found.
        EXPECT_FALSE(ids.contains(match.captured(1))) << "id used twice: " << qPrintable(match.captured(1));
        ids.insert(match.captured(1));
    }
    int links = 0;
    for (const QRegularExpressionMatch& match :
         QRegularExpression(QStringLiteral("href=\"#([^\"]*)\"")).globalMatch(page)) {
        ++links;
        EXPECT_TRUE(ids.contains(match.captured(1))) << "no anchor for #" << qPrintable(match.captured(1));
    }
    // At least one link is required, so a page without links cannot pass the loop above without
    // checking anything.
    EXPECT_GT(links, 0);
}

TEST_P(HelpPage, NeedsNothingFromOutside) {
    // Lowercased once, so "<SCRIPT" or "SRC=" are caught as well.
    const QString page = Page().toLower();
    ASSERT_FALSE(page.isEmpty());
    EXPECT_FALSE(page.contains(QStringLiteral("<script")));
    EXPECT_FALSE(page.contains(QStringLiteral("<link")));
    EXPECT_FALSE(page.contains(QStringLiteral("<img")));
    EXPECT_FALSE(page.contains(QStringLiteral("<iframe")));
    EXPECT_FALSE(page.contains(QStringLiteral("@import")));
    EXPECT_FALSE(page.contains(QStringLiteral("url(")));
    EXPECT_FALSE(page.contains(QStringLiteral("src=")));
    EXPECT_FALSE(page.contains(QStringLiteral("href=\"http")));
}

TEST_P(HelpPage, NamesNoWindowsPlatform) {
    const QString page = Page();
    ASSERT_FALSE(page.isEmpty());
    for (const QRegularExpressionMatch& match : WindowsPlatformWords().globalMatch(page))
        ADD_FAILURE() << GetParam() << " at " << match.capturedStart() << ": "
                      << qPrintable(page.mid(std::max(0LL, match.capturedStart() - 40), 100));
}

TEST_P(HelpPage, LiesBesideTheBuiltProgram) {
    const QString copy = ReadText(QStringLiteral(ORVIASCAPE_PROGRAM_FOLDER "/") + GetParam());
    EXPECT_FALSE(copy.isEmpty());
    EXPECT_EQ(copy, Page());
}

TEST_P(HelpPage, NamesItsLanguage) {
    const QString name = QString::fromUtf8(GetParam());
    // "OrviascapeHelp.de.html" has two dots and gives "de"; "OrviascapeHelp.html" has one and
    // counts as English.
    const QString language = name.count('.') == 2 ? name.section('.', 1, 1) : QStringLiteral("en");
    EXPECT_TRUE(Page().contains(QStringLiteral("<html lang=\"%1\">").arg(language))) << GetParam();
}
