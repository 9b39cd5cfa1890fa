// window_pixels WINDOW: for each line read from stdin, writes the window's
// current picture to stdout as 8-bit RGB rows, top row first, after a line
// "WIDTH HEIGHT". One process serves a whole session, so that a picture
// costs one XGetImage and no program start.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// How far a channel's mask lies above bit 0.
int Shift(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_pixels WINDOW\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_pixels: no display\n");
        return 1;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    std::vector<unsigned char> rgb;
    int c;
    while ((c = std::getchar()) != EOF) {
        if (c != '\n') continue;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, window, &attributes)) return 1;
        XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (image == nullptr) {
            std::fprintf(stderr, "window_pixels: no picture of the window\n");
            return 1;
        }
        const int red = Shift(image->red_mask), green = Shift(image->green_mask), blue = Shift(image->blue_mask);
        rgb.resize(static_cast<size_t>(image->width) * image->height * 3);
        size_t i = 0;
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                rgb[i++] = static_cast<unsigned char>(pixel >> red);
                rgb[i++] = static_cast<unsigned char>(pixel >> green);
                rgb[i++] = static_cast<unsigned char>(pixel >> blue);
            }
        }
        std::printf("%d %d\n", image->width, image->height);
        std::fwrite(rgb.data(), 1, rgb.size(), stdout);
        std::fflush(stdout);
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return 0;
}
