/*
 * Tests X11Wallpaper against a 320x200 VirtualDisplay. The published root pixmap and the root
 * window are read back through Xlib and compared pixel for pixel with a QImage built by hand. A
 * counting error handler lets reads of freed pixmaps show up as failures instead of ending the
 * program. The cases are: centring for equal, smaller and larger pictures, per-monitor
 * compositions through WallpaperInstaller, freeing of each replaced pixmap, removal, and error
 * messages.
 */
#include "x11wallpaper.h"

#include "childprocess.h"
#include "composewallpaper.h"
#include "randomsource.h"
#include "tempdir.h"
#include "wallpaperinstaller.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Xlib comes last: its macros would clash with the Qt headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int kScreenWidth = 320, kScreenHeight = 200;

int g_errors = 0;
// Xlib's default handler ends the program on any error. This one only counts, so callers XSync and
// then check g_errors.
int CountError(Display*, XErrorEvent*) {
    ++g_errors;
    return 0;
}

// Lets unique_ptr close the connection with XCloseDisplay.
struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// A picture where every pixel differs from its neighbours, saved as the 24-bit bitmap the composer writes.
QImage Pattern(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) & 255, (y * 5 + 3 * x) & 255, (x ^ y) & 255));
    }
    return image;
}

class X11WallpaperTest : public testing::Test {
protected:
    X11WallpaperTest() : screen(kScreenWidth, kScreenHeight), display(XOpenDisplay(nullptr)) {
        // The handler applies to the whole process and is set again for each test.
        XSetErrorHandler(CountError);
    }

    Window root() const { return DefaultRootWindow(display.get()); }

    // The pixmap published under name, or 0.
    Pixmap Published(const char* name) {
        // Passing True means a name that was never interned gives 0 instead of creating the atom.
        const Atom atom = XInternAtom(display.get(), name, True);
        if (atom == 0)
            return 0;
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        Pixmap pixmap = 0;
        // Asks for one 32-bit item of type PIXMAP. A missing property, or one of another type,
        // gives count 0, and the result stays 0. Xlib returns 32-bit items as longs.
        if (XGetWindowProperty(display.get(), root(), atom, 0, 1, False, XA_PIXMAP, &type, &format, &count,
                               &after, &data) == Success &&
            count == 1)
            pixmap = *reinterpret_cast<unsigned long*>(data);
        if (data)
            XFree(data);
        return pixmap;
    }

    // The drawable's pixels as RGB32, or a null image when the server refuses it.
    QImage Read(Drawable drawable) {
        g_errors = 0;
        XImage* image =
            XGetImage(display.get(), drawable, 0, 0, kScreenWidth, kScreenHeight, AllPlanes, ZPixmap);
        // XSync waits until any error from XGetImage has reached the handler before g_errors is
        // checked.
        XSync(display.get(), False);
        if (!image || g_errors)
            return QImage();
        QImage result(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                // Takes red, green and blue from bits 16–23, 8–15 and 0–7 of the pixel value.
                result.setPixel(x, y, qRgb((p >> 16) & 255, (p >> 8) & 255, p & 255));
            }
        }
        XDestroyImage(image);
        return result;
    }

    bool Exists(Pixmap pixmap) {
        Window rootReturn;
        int x, y;
        unsigned width, height, border, depth;
        g_errors = 0;
        // On a freed pixmap the server raises an error, which the handler counts once XSync has
        // waited for it.
        XGetGeometry(display.get(), pixmap, &rootReturn, &x, &y, &width, &height, &border, &depth);
        XSync(display.get(), False);
        return g_errors == 0;
    }

    TempDir dir;
    // Declared before display, so the virtual server exists when the constructor calls
    // XOpenDisplay(nullptr), which opens the display named in DISPLAY.
    VirtualDisplay screen;
    std::unique_ptr<Display, DisplayCloser> display;
};

struct SizeCase {
    int width, height;
};

// Prints a parameter as, for example, 101x57 in gtest's messages.
void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.width << 'x' << c.height;
}

class X11WallpaperSizeTest : public X11WallpaperTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(X11WallpaperSizeTest, TheRootPixmapHoldsTheBitmapCentredPixelForPixel) {
    const QImage picture = Pattern(GetParam().width, GetParam().height);
    const std::string path = (dir / "Orviascape.bmp").string();
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "BMP"));

    X11Wallpaper desktop;
    ASSERT_TRUE(desktop.apply(path)) << desktop.lastError();
    const Pixmap pixmap = Published("_XROOTPMAP_ID");
    ASSERT_NE(pixmap, 0u);
    EXPECT_EQ(Published("ESETROOT_PMAP_ID"), pixmap);

    QImage expected(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    expected.fill(Qt::black);
    // Integer halves. For 101x57 this gives left 109 and top 71. For 400x230 it gives left -40 and
    // top -15, so the middle of the picture shows and its edges are cut off.
    const int left = (kScreenWidth - picture.width()) / 2, top = (kScreenHeight - picture.height()) / 2;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            // Pixels outside the picture stay black.
            if (x - left >= 0 && x - left < picture.width() && y - top >= 0 && y - top < picture.height())
                expected.setPixel(x, y, picture.pixel(x - left, y - top));
        }
    }
    EXPECT_EQ(Read(pixmap), expected);
    EXPECT_EQ(Read(root()), expected); // the root window shows it
}

// The cases are a picture equal to the screen, one smaller in both directions, and one larger in
// both.
INSTANTIATE_TEST_SUITE_P(Sizes, X11WallpaperSizeTest,
                         testing::Values(SizeCase{kScreenWidth, kScreenHeight}, SizeCase{101, 57},
                                         SizeCase{400, 230}),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                             // Turns each parameter into a test name such as 101x57.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(X11WallpaperTest, EveryMonitorShowsItsOwnCompositionPixelForPixel) {
    // Two monitors of different sizes inside the root window, with a gap between them and black
    // margins of the root window around them.
    const ScreenLayout layout{{{"LEFT", {10, 20, 180, 150}}, {"RIGHT", {200, 60, 120, 100}}}};
    const std::string source = (dir / "source.bmp").string();
    ASSERT_TRUE(Pattern(97, 61).save(QString::fromStdString(source), "BMP"));
    WallpaperSettings settings;
    settings.ResizePosition = RP_BestFit;
    settings.ResizeQuality = RQ_Best;
    settings.BackgroundColor = "4227327"; // orange margins, so that they differ from the black gaps

    X11Wallpaper desktop;
    // A fixed seed, so the test gives the same result on every run.
    RandomSource random(1);
    WallpaperInstaller installer(desktop, random, (dir / "Orviascape.bmp").string());
    ASSERT_TRUE(installer.InstallWallpaper({{source, settings}}, layout)) << installer.lastError();

    QImage expected(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    expected.fill(Qt::black);
    for (const Monitor& monitor : layout.monitors) {
        Image own;
        // Each monitor's picture is composed again at that monitor's size and placed at its
        // offset. Image stores pixels in blue, green, red byte order.
        ASSERT_TRUE(ComposeWallpaperImage(source, settings, monitor.rect.width, monitor.rect.height, random, own));
        for (int y = 0; y < own.height(); ++y) {
            for (int x = 0; x < own.width(); ++x) {
                const uint8_t* p = own.pixel(x, y);
                expected.setPixel(monitor.rect.x + x, monitor.rect.y + y, qRgb(p[2], p[1], p[0]));
            }
        }
    }
    const QImage shown = Read(root());
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown, expected);
    // The published pixmap must hold the same picture as the root window.
    EXPECT_EQ(Read(Published("_XROOTPMAP_ID")), expected);
}

TEST_F(X11WallpaperTest, EachChangeFreesThePreviousPixmapAndRemovalLeavesSolidBlack) {
    const std::string path = (dir / "Orviascape.bmp").string();
    ASSERT_TRUE(Pattern(kScreenWidth, kScreenHeight).save(QString::fromStdString(path), "BMP"));
    X11Wallpaper desktop;
    ASSERT_TRUE(desktop.apply(path)) << desktop.lastError();
    const Pixmap first = Published("_XROOTPMAP_ID");
    ASSERT_TRUE(Exists(first));

    ASSERT_TRUE(desktop.apply(path)) << desktop.lastError();
    const Pixmap second = Published("_XROOTPMAP_ID");
    EXPECT_NE(second, first);
    // Once the second apply has returned, the first pixmap has been freed on the server.
    EXPECT_FALSE(Exists(first));
    EXPECT_TRUE(Exists(second));

    ASSERT_TRUE(desktop.remove()) << desktop.lastError();
    // Removal deletes both properties, frees the pixmap and leaves the root window black.
    EXPECT_EQ(Published("_XROOTPMAP_ID"), 0u);
    EXPECT_EQ(Published("ESETROOT_PMAP_ID"), 0u);
    EXPECT_FALSE(Exists(second));
    QImage black(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_EQ(Read(root()), black);
}

TEST_F(X11WallpaperTest, AnUnreadableBitmapOrNoDisplayIsReported) {
    X11Wallpaper desktop;
    // A missing file fails before any display is needed.
    EXPECT_FALSE(desktop.apply((dir / "missing.bmp").string()));
    EXPECT_NE(desktop.lastError().find("Desktop backend \"x11\": cannot read the bitmap"), std::string::npos)
        << desktop.lastError();

    const std::string path = (dir / "Orviascape.bmp").string();
    ASSERT_TRUE(Pattern(4, 4).save(QString::fromStdString(path), "BMP"));
    // The fixture's own connection is already open, so only the backend's attempt to open a
    // display uses ":none".
    setenv("DISPLAY", ":none", 1);
    EXPECT_FALSE(desktop.apply(path));
    EXPECT_NE(desktop.lastError().find("cannot open the X display \":none\""), std::string::npos)
        << desktop.lastError();
    EXPECT_FALSE(desktop.remove());
    EXPECT_NE(desktop.lastError().find("cannot open the X display"), std::string::npos)
        << desktop.lastError();
}

} // namespace
