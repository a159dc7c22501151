/*
 * Checks the icon lookup functions against their tables and the bundled pictures, under the
 * offscreen GUI application that main sets up. Every listed bitmap number and toolbar command must
 * draw a 16-pixel icon with visible pixels that stands out on the dialog grey. The bitmap table
 * must hold exactly the numbers of BitmapId::All, each with its own file and its own picture.
 * Every file under :/icons must be used by some table or be the application icon. Unknown numbers
 * must give null icons and empty file names.
 */
#include "resourceicon.h"
#include "resourceids.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// The grey that dialogs and panes paint behind their buttons.
const QColor kDialogGrey(240, 240, 240);

int CountVisiblePixels(const QImage& image) {
    // Converting to ARGB32 lets qAlpha read any source format; a format without alpha becomes
    // fully opaque, so every pixel counts as visible.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int visible = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(argb.pixel(x, y)) > 0)
                ++visible;
        }
    }
    return visible;
}

// Pixels of the icon, laid on the dialogs' grey, that clearly differ from that grey.
int CountPixelsStandingOut(const QPixmap& pixmap) {
    // Transparent parts of the icon leave the grey fill showing, so only pixels that were really
    // drawn can differ from it.
    QImage onGrey(pixmap.size(), QImage::Format_RGB32);
    onGrey.fill(kDialogGrey);
    QPainter painter(&onGrey);
    painter.drawPixmap(0, 0, pixmap);
    painter.end();
    int standingOut = 0;
    for (int y = 0; y < onGrey.height(); ++y) {
        for (int x = 0; x < onGrey.width(); ++x) {
            const QColor c = onGrey.pixelColor(x, y);
            // The largest channel difference decides: black (0,0,0) differs by 240 and counts,
            // while (200,240,240) differs by 40 and stays below the threshold of 64.
            const int difference =
                std::max({std::abs(c.red() - kDialogGrey.red()), std::abs(c.green() - kDialogGrey.green()),
                          std::abs(c.blue() - kDialogGrey.blue())});
            if (difference >= 64)
                ++standingOut;
        }
    }
    return standingOut;
}

void ExpectDrawnAt(const QIcon& icon, int size, const char* what) {
    SCOPED_TRACE(testing::Message() << what << " at " << size << " px");
    // ASSERT here returns only from this helper, so one bad icon does not stop the caller's loop;
    // the trace names the icon and size in each failure.
    ASSERT_FALSE(icon.isNull());
    const QPixmap pixmap = icon.pixmap(size, size);
    ASSERT_FALSE(pixmap.isNull());
    // The exact size is required, since QIcon::pixmap may return a smaller pixmap than asked for.
    EXPECT_EQ(pixmap.size(), QSize(size, size));
    EXPECT_GT(CountVisiblePixels(pixmap.toImage()), 0) << "fully transparent";
}

// Taken by value, so the caller's vector keeps its order; sorting makes the table order irrelevant
// while duplicates still show up in the comparison.
std::vector<int> Sorted(std::vector<int> numbers) {
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

#ifdef ORVIASCAPE_WITHOUT_SVG_PLUGINS
TEST(ResourceIcon, QtFindsNoSvgPluginHere) {
    // Built without SVG plug-ins, this confirms Qt really has none, so the other tests here draw
    // their icons without that plug-in.
    EXPECT_FALSE(QImageReader::supportedImageFormats().contains(QByteArrayLiteral("svg")));
}
#endif

TEST(ResourceIcon, EveryBitmapNumberOfTheTableIsDrawnAt16Pixels) {
    const std::vector<int> numbers = BitmapIconNumbers();
    ASSERT_FALSE(numbers.empty());
    for (int number : numbers)
        ExpectDrawnAt(BitmapIcon(number), 16, qPrintable(QStringLiteral("bitmap %1").arg(number)));
}

TEST(ResourceIcon, EveryToolbarCommandOfTheTableIsDrawnAt16Pixels) {
    const std::vector<int> commands = ToolbarIconCommands();
    ASSERT_FALSE(commands.empty());
    for (int command : commands)
        ExpectDrawnAt(ToolbarIcon(command), 16,
                      qPrintable(QStringLiteral("toolbar command %1").arg(command)));
}

TEST(ResourceIcon, TheCategoryTreeStripHasThreeDistinctPicturesThatStandOut) {
    std::vector<QImage> drawn;
    for (int image : CategoryTreeImage::All) {
        SCOPED_TRACE(image);
        ExpectDrawnAt(CategoryTreeIcon(image), 16, "category tree image");
        // At least 24 of the 256 pixels must differ clearly from the dialog grey.
        EXPECT_GE(CountPixelsStandingOut(CategoryTreeIcon(image).pixmap(16, 16)), 24);
        drawn.push_back(CategoryTreeIcon(image).pixmap(16, 16).toImage());
    }
    // Indexes three entries, the three pictures the test's name expects from
    // CategoryTreeImage::All, and compares each pair.
    EXPECT_NE(drawn[0], drawn[1]);
    EXPECT_NE(drawn[1], drawn[2]);
    EXPECT_NE(drawn[0], drawn[2]);
    // Values outside the strip, including CategoryTreeImage::Bitmap, must give null icons.
    for (int number : {-1, 3, CategoryTreeImage::Bitmap})
        EXPECT_TRUE(CategoryTreeIcon(number).isNull()) << number;
}

TEST(ResourceIcon, TheTableHasAPictureForEveryBitmapNumberAndNoOther) {
    // Sorting both sides compares membership only, so a number missing from either side, or an
    // extra one, fails.
    const std::vector<int> named(BitmapId::All.begin(), BitmapId::All.end());
    EXPECT_EQ(Sorted(BitmapIconNumbers()), Sorted(named));
}

TEST(ResourceIcon, EveryToolbarButtonHasAPicture) {
    for (int command : {CommandId::ManageWallpapers, CommandId::ManageCategories, CommandId::ManageEffects,
                        CommandId::ManageScheduleSequences, CommandId::ChangeDesktopWallpaper}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(ToolbarIconFile(command).isEmpty());
        EXPECT_FALSE(ToolbarIcon(command).isNull());
    }
}

TEST(ResourceIcon, IconsStandOutOnTheDialogGrey) {
    for (int number : BitmapIconNumbers()) {
        SCOPED_TRACE(number);
        EXPECT_GE(CountPixelsStandingOut(BitmapIcon(number).pixmap(16, 16)), 24);
    }
    for (int command : ToolbarIconCommands()) {
        SCOPED_TRACE(command);
        EXPECT_GE(CountPixelsStandingOut(ToolbarIcon(command).pixmap(16, 16)), 24);
    }
}

TEST(ResourceIcon, EveryBitmapNumberHasAPictureOfItsOwn) {
    std::set<QString> files;
    for (int number : BitmapIconNumbers()) {
        const QString file = BitmapIconFile(number);
        // insert reports false in second when the file is already in the set, that is when a
        // second number maps to the same file.
        EXPECT_TRUE(files.insert(file).second) << qPrintable(file) << " serves two bitmap numbers";
    }
}

TEST(ResourceIcon, DifferentPicturesLookDifferent) {
    // Two numbers whose files differ but whose 16-pixel pictures are the same would be a copied file.
    std::vector<std::pair<int, QImage>> drawn;
    for (int number : BitmapIconNumbers())
        drawn.emplace_back(number, BitmapIcon(number).pixmap(16, 16).toImage());
    for (size_t i = 0; i < drawn.size(); ++i) {
        for (size_t j = i + 1; j < drawn.size(); ++j)
            EXPECT_NE(drawn[i].second, drawn[j].second) << drawn[i].first << " and " << drawn[j].first;
    }
}

TEST(ResourceIcon, EveryBundledPictureIsInTheTable) {
    QSet<QString> used;
    for (int number : BitmapIconNumbers())
        used.insert(BitmapIconFile(number));
    for (int command : ToolbarIconCommands())
        used.insert(ToolbarIconFile(command));
    for (int image : CategoryTreeImage::All)
        used.insert(CategoryTreeIconFile(image));
    // The application icon is not reached through any table, so it is added by hand.
    used.insert(QStringLiteral(":/icons/orviascape.svg"));

    BitmapIcon(BitmapId::Ok); // makes sure the compiled-in pictures are registered
    // Each file found in the folder must be in used; the loop after it checks the other way, that
    // every used path exists.
    const QStringList bundled = QDir(QStringLiteral(":/icons")).entryList(QDir::Files);
    ASSERT_FALSE(bundled.isEmpty());
    for (const QString& name : bundled)
        EXPECT_TRUE(used.contains(QStringLiteral(":/icons/") + name)) << qPrintable(name) << " is not used";
    for (const QString& file : used)
        EXPECT_TRUE(QFileInfo::exists(file)) << qPrintable(file);
}

TEST(ResourceIcon, UnknownNumbersGiveNullIcons) {
    // CommandId::ManageWallpapers is a command, not a bitmap number, so the bitmap lookup must not
    // accept numbers from the command space.
    for (int number : {0, -1, 1, 128, 203, 204, 225, 3104, 99999, CommandId::ManageWallpapers}) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(BitmapIcon(number).isNull());
        EXPECT_TRUE(BitmapIconFile(number).isEmpty());
    }
    for (int command :
         {0, CommandId::Exit, CommandId::StartPage, BitmapId::Ok, BitmapId::ChangeDesktopWallpaper}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(ToolbarIcon(command).isNull());
        EXPECT_TRUE(ToolbarIconFile(command).isEmpty());
    }
}

TEST(ResourceIcon, ApplicationIconIsDrawnAtTraySizesAndLarge) {
    const QIcon icon = ApplicationIcon();
    // 16 and 22 pixels are tray sizes; 256 is the large size.
    for (int size : {16, 22, 256})
        ExpectDrawnAt(icon, size, "application icon");
}
