#include "x11wallpaper.h"

#include "childprocess.h"
#include "tempdir.h"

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
int CountError(Display*, XErrorEvent*) {
    ++g_errors;
    return 0;
}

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
        XSetErrorHandler(CountError);
    }

    Window root() const { return DefaultRootWindow(display.get()); }

    // The pixmap published under name, or 0.
    Pixmap Published(const char* name) {
        const Atom atom = XInternAtom(display.get(), name, True);
        if (atom == 0)
            return 0;
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        Pixmap pixmap = 0;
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
        XSync(display.get(), False);
        if (!image || g_errors)
            return QImage();
        QImage result(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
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
        XGetGeometry(display.get(), pixmap, &rootReturn, &x, &y, &width, &height, &border, &depth);
        XSync(display.get(), False);
        return g_errors == 0;
    }

    TempDir dir;
    VirtualDisplay screen;
    std::unique_ptr<Display, DisplayCloser> display;
};

struct SizeCase {
    int width, height;
};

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
    const int left = (kScreenWidth - picture.width()) / 2, top = (kScreenHeight - picture.height()) / 2;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (x - left >= 0 && x - left < picture.width() && y - top >= 0 && y - top < picture.height())
                expected.setPixel(x, y, picture.pixel(x - left, y - top));
        }
    }
    EXPECT_EQ(Read(pixmap), expected);
    EXPECT_EQ(Read(root()), expected); // the root window shows it
}

INSTANTIATE_TEST_SUITE_P(Sizes, X11WallpaperSizeTest,
                         testing::Values(SizeCase{kScreenWidth, kScreenHeight}, SizeCase{101, 57},
                                         SizeCase{400, 230}),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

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
    EXPECT_FALSE(Exists(first));
    EXPECT_TRUE(Exists(second));

    ASSERT_TRUE(desktop.remove()) << desktop.lastError();
    EXPECT_EQ(Published("_XROOTPMAP_ID"), 0u);
    EXPECT_EQ(Published("ESETROOT_PMAP_ID"), 0u);
    EXPECT_FALSE(Exists(second));
    QImage black(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_EQ(Read(root()), black);
}

TEST_F(X11WallpaperTest, AnUnreadableBitmapOrNoDisplayIsReported) {
    X11Wallpaper desktop;
    EXPECT_FALSE(desktop.apply((dir / "missing.bmp").string()));
    EXPECT_NE(desktop.lastError().find("Desktop backend \"x11\": cannot read the bitmap"), std::string::npos)
        << desktop.lastError();

    const std::string path = (dir / "Orviascape.bmp").string();
    ASSERT_TRUE(Pattern(4, 4).save(QString::fromStdString(path), "BMP"));
    setenv("DISPLAY", ":none", 1);
    EXPECT_FALSE(desktop.apply(path));
    EXPECT_NE(desktop.lastError().find("cannot open the X display \":none\""), std::string::npos)
        << desktop.lastError();
    EXPECT_FALSE(desktop.remove());
    EXPECT_NE(desktop.lastError().find("cannot open the X display"), std::string::npos)
        << desktop.lastError();
}

} // namespace
