#include "x11wallpaper.h"

#include "programtranslations.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <memory>

// Xlib comes last: its macros (None, Bool, Status...) would clash with the Qt headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPointer = std::unique_ptr<Display, DisplayCloser>;

QString CannotOpenDisplay() {
    return DesktopBackendText::tr("cannot open the X display \"%1\"").arg(qEnvironmentVariable("DISPLAY"));
}

// Xlib reports protocol errors through one handler for the whole process. While a backend call
// runs, errors are counted here instead of ending the program.
int g_errorCode = 0;
int RecordError(Display*, XErrorEvent* event) {
    g_errorCode = event->error_code;
    return 0;
}

class ErrorTrap {
public:
    ErrorTrap() : m_previous(XSetErrorHandler(RecordError)) { g_errorCode = 0; }
    ~ErrorTrap() { XSetErrorHandler(m_previous); }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Waits until the server has handled every request so far; the first error since the last check, or 0.
    int check(Display* display) {
        XSync(display, False);
        const int code = g_errorCode;
        g_errorCode = 0;
        return code;
    }

private:
    XErrorHandler m_previous;
};

Pixmap PixmapProperty(Display* display, Window root, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Pixmap pixmap = 0;
    if (XGetWindowProperty(display, root, property, 0, 1, False, XA_PIXMAP, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_PIXMAP && format == 32 && count == 1)
        pixmap = static_cast<Pixmap>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pixmap;
}

// A pixmap published under both names was kept on the server by a setter that closed its
// connection in RetainPermanent mode; killing that client is the only way to free it.
void FreeRetainedPixmap(Display* display, Window root, ErrorTrap& trap) {
    const Atom xroot = XInternAtom(display, "_XROOTPMAP_ID", True);
    const Atom esetroot = XInternAtom(display, "ESETROOT_PMAP_ID", True);
    if (xroot == 0 || esetroot == 0)
        return;
    const Pixmap pixmap = PixmapProperty(display, root, xroot);
    if (pixmap != 0 && pixmap == PixmapProperty(display, root, esetroot))
        XKillClient(display, pixmap);
    trap.check(display); // a pixmap whose client is already gone is not an error of ours
}

int MaskShift(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Scales an 8-bit component into the bits of mask.
unsigned long Component(int value, unsigned long mask) {
    const int shift = MaskShift(mask);
    const unsigned long maximum = mask >> shift;
    return ((static_cast<unsigned long>(value) * maximum + 127) / 255) << shift;
}

} // namespace

X11Wallpaper::X11Wallpaper() : BasicDesktopWallpaper("x11") {}

bool X11Wallpaper::apply(const std::string& bitmapPath) {
    return show(bitmapPath, std::nullopt);
}

bool X11Wallpaper::applyLayout(const LayoutBitmaps& bitmaps) {
    return show(bitmaps.spanningPath, QPoint(bitmaps.bounds.x, bitmaps.bounds.y));
}

bool X11Wallpaper::show(const std::string& bitmapPath, std::optional<QPoint> topLeft) {
    clearError();
    QString path;
    if (!decodePath(bitmapPath, &path))
        return false;
    const QImage picture = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (picture.isNull())
        return fail(DesktopBackendText::tr("cannot read the bitmap %1").arg(path));

    DisplayPointer display(XOpenDisplay(nullptr));
    if (!display)
        return fail(CannotOpenDisplay());
    Display* d = display.get();
    const int screen = DefaultScreen(d);
    const Window root = RootWindow(d, screen);
    Visual* visual = DefaultVisual(d, screen);
    const int depth = DefaultDepth(d, screen);
    if (visual->c_class != TrueColor || depth < 15)
        return fail(DesktopBackendText::tr("the X screen's default visual is not a true-colour visual"));
    const int width = DisplayWidth(d, screen);
    const int height = DisplayHeight(d, screen);

    ErrorTrap trap;
    const Pixmap pixmap = XCreatePixmap(d, root, width, height, depth);
    GC gc = XCreateGC(d, pixmap, 0, nullptr);
    XSetForeground(d, gc, BlackPixel(d, screen));
    XFillRectangle(d, pixmap, gc, 0, 0, width, height);

    // The part of the picture that lies on the screen where it is placed.
    const int left = topLeft ? topLeft->x() : (width - picture.width()) / 2;
    const int top = topLeft ? topLeft->y() : (height - picture.height()) / 2;
    const int sourceX = left < 0 ? -left : 0, sourceY = top < 0 ? -top : 0;
    const int shownWidth = std::min(picture.width() - sourceX, width - std::max(left, 0));
    const int shownHeight = std::min(picture.height() - sourceY, height - std::max(top, 0));
    if (shownWidth > 0 && shownHeight > 0) {
        XImage* image = XCreateImage(d, visual, depth, ZPixmap, 0, nullptr, shownWidth, shownHeight, 32, 0);
        image->data =
            static_cast<char*>(std::malloc(static_cast<size_t>(image->bytes_per_line) * shownHeight));
        for (int y = 0; y < shownHeight; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(sourceY + y)) + sourceX;
            for (int x = 0; x < shownWidth; ++x)
                XPutPixel(image, x, y,
                          Component(qRed(row[x]), visual->red_mask) |
                              Component(qGreen(row[x]), visual->green_mask) |
                              Component(qBlue(row[x]), visual->blue_mask));
        }
        XPutImage(d, pixmap, gc, image, 0, 0, std::max(left, 0), std::max(top, 0), shownWidth, shownHeight);
        XDestroyImage(image);
    }
    XFreeGC(d, gc);
    if (const int code = trap.check(d)) {
        XFreePixmap(d, pixmap);
        return fail(DesktopBackendText::tr("the X server refused to build the background pixmap (X error %1)")
                        .arg(code));
    }

    FreeRetainedPixmap(d, root, trap);
    const Atom xroot = XInternAtom(d, "_XROOTPMAP_ID", False);
    const Atom esetroot = XInternAtom(d, "ESETROOT_PMAP_ID", False);
    XChangeProperty(d, root, xroot, XA_PIXMAP, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pixmap), 1);
    XChangeProperty(d, root, esetroot, XA_PIXMAP, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pixmap), 1);
    XSetWindowBackgroundPixmap(d, root, pixmap);
    XClearWindow(d, root);
    // The pixmap is this connection's only resource: it outlives the connection and is freed by
    // the next setter through the properties above.
    XSetCloseDownMode(d, RetainPermanent);
    if (const int code = trap.check(d))
        return fail(
            DesktopBackendText::tr("the X server refused the root window background (X error %1)").arg(code));
    return true;
}

bool X11Wallpaper::remove() {
    clearError();
    DisplayPointer display(XOpenDisplay(nullptr));
    if (!display)
        return fail(CannotOpenDisplay());
    Display* d = display.get();
    const int screen = DefaultScreen(d);
    const Window root = RootWindow(d, screen);

    ErrorTrap trap;
    FreeRetainedPixmap(d, root, trap);
    XSetWindowBackground(d, root, BlackPixel(d, screen));
    XClearWindow(d, root);
    for (const char* name : {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID"}) {
        if (const Atom atom = XInternAtom(d, name, True))
            XDeleteProperty(d, root, atom);
    }
    if (const int code = trap.check(d))
        return fail(
            DesktopBackendText::tr("the X server refused the solid background (X error %1)").arg(code));
    return true;
}
