// Measures a program's start-up as a person at the screen sees it, from outside the program:
// starts it on an X server with no window manager, and prints the microseconds from exec to
// the MapNotify of its first top-level window, and to the first time that window's pixels on
// the X server are not all one colour, then the program's peak resident memory at that moment
// in KiB; then ends the program. With --save-frame, that first frame is also written to FILE
// as a binary PPM image, so that two programs' first frames can be compared.
// Usage: first_frame [--save-frame FILE] PROGRAM [ARGS...]
//        prints "map-us N frame-us N peak-rss-kb N"
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{

using Clock = std::chrono::steady_clock;

long long microsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

// The window's pixels as the X server holds them, when they are not all one colour; else null.
XImage* frameShown(Display* display, Window window, int width, int height)
{
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return nullptr;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < height && !varied; y += 2)
        for (int x = 0; x < width && !varied; x += 2)
            varied = XGetPixel(image, x, y) != first;
    if (varied)
        return image;
    XDestroyImage(image);
    return nullptr;
}

// Writes a true-colour image as a binary PPM.
bool savePpm(XImage* image, const char* path)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image->width << ' ' << image->height << "\n255\n";
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const char rgb[3] = {static_cast<char>((pixel & image->red_mask) >> 16),
                                 static_cast<char>((pixel & image->green_mask) >> 8),
                                 static_cast<char>(pixel & image->blue_mask)};
            out.write(rgb, 3);
        }
    return static_cast<bool>(out);
}

long peakResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

int fail(const char* message, pid_t child)
{
    std::fprintf(stderr, "first_frame: %s\n", message);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    const char* savePath = nullptr;
    if (argc > 2 && std::string(argv[1]) == "--save-frame") {
        savePath = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_frame [--save-frame FILE] PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return fail("cannot open the display", 0);
    const Window root = DefaultRootWindow(display);
    // Without a window manager a program's top-level windows are the root's children.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0)
        return fail("fork failed", 0);
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::_Exit(127);
    }

    const Clock::time_point deadline = start + std::chrono::seconds(20);
    Window window = 0;
    long long mapped = -1;
    while (!window) {
        if (Clock::now() > deadline)
            return fail("no window was mapped", child);
        if (waitpid(child, nullptr, WNOHANG) == child)
            return fail("the program ended before it showed a window", 0);
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                window = event.xmap.window;
                mapped = microsSince(start);
                break;
            }
        }
        if (!window)
            usleep(100);
    }

    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return fail("the window went away", child);
    XImage* frame = nullptr;
    while (!frame) {
        if (Clock::now() > deadline)
            return fail("the window never showed a frame", child);
        frame = frameShown(display, window, attributes.width, attributes.height);
        if (!frame)
            usleep(200);
    }
    const long long framed = microsSince(start);
    const long rss = peakResidentKb(child);
    const bool saved = !savePath || savePpm(frame, savePath);
    XDestroyImage(frame);

    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (!saved)
        return fail("cannot write the frame", 0);
    std::printf("map-us %lld frame-us %lld peak-rss-kb %ld\n", mapped, framed, rss);
    return 0;
}
