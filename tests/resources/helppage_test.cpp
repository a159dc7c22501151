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
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString HelpPage() {
    return ReadText(QStringLiteral(ORVIASCAPE_HELP_PAGE));
}

} // namespace

TEST(HelpPage, HasOneAnchorForEveryHelpContext) {
    const QString page = HelpPage();
    ASSERT_FALSE(page.isEmpty());
    for (int context : HelpContext::All) {
        const QString anchor = QStringLiteral("id=\"context-%1\"").arg(context);
        EXPECT_EQ(page.count(anchor), 1) << qPrintable(anchor);
    }
}

TEST(HelpPage, LinksWithinThePageLeadToAnchorsOfThePage) {
    const QString page = HelpPage();
    QSet<QString> ids;
    for (const QRegularExpressionMatch& match :
         QRegularExpression(QStringLiteral("\\bid=\"([^\"]+)\"")).globalMatch(page)) {
        EXPECT_FALSE(ids.contains(match.captured(1))) << "id used twice: " << qPrintable(match.captured(1));
        ids.insert(match.captured(1));
    }
    int links = 0;
    for (const QRegularExpressionMatch& match :
         QRegularExpression(QStringLiteral("href=\"#([^\"]*)\"")).globalMatch(page)) {
        ++links;
        EXPECT_TRUE(ids.contains(match.captured(1))) << "no anchor for #" << qPrintable(match.captured(1));
    }
    EXPECT_GT(links, 0);
}

TEST(HelpPage, NeedsNothingFromOutside) {
    const QString page = HelpPage().toLower();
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

TEST(HelpPage, NamesNoWindowsPlatform) {
    const QString page = HelpPage();
    ASSERT_FALSE(page.isEmpty());
    for (const QRegularExpressionMatch& match : WindowsPlatformWords().globalMatch(page))
        ADD_FAILURE() << "at " << match.capturedStart() << ": "
                      << qPrintable(page.mid(std::max(0LL, match.capturedStart() - 40), 100));
}

TEST(HelpPage, LiesBesideTheBuiltProgram) {
    const QString copy = ReadText(QStringLiteral(ORVIASCAPE_PROGRAM_FOLDER "/OrviascapeHelp.html"));
    EXPECT_FALSE(copy.isEmpty());
    EXPECT_EQ(copy, HelpPage());
}
