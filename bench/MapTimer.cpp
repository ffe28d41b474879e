// map_timer: how long a program takes from exec to its first window on the screen.
//
//   map_timer --title TEXT [--timeout-ms N] -- program [args...]
//
// Watches the X display ($DISPLAY) for top-level windows being mapped, starts the
// program, and prints the milliseconds from just before its exec to the map of the first
// top-level window whose title contains TEXT; then stops and ends the program and
// prints, after the time, the processor time (user + system, ms) the program had used
// by then, a figure less moved by other work on the machine, and its peak memory (the
// largest resident set it reached, in KB).
// Exit status 1 when no such window appears in time.
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

std::string Title(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
{
    xcb_get_property_reply_t* r
        = xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 1024), nullptr);
    std::string title;
    if (r && xcb_get_property_value_length(r) > 0)
        title.assign(static_cast<const char*>(xcb_get_property_value(r)),
            static_cast<std::size_t>(xcb_get_property_value_length(r)));
    std::free(r);
    return title;
}

struct Usage {
    double cpuMs = 0; // user + system
    long peakKb = 0; // largest resident set
};

// Ends the program; returns what it used. It is stopped at once (SIGSTOP) so that what
// it does after the map is not counted.
Usage End(pid_t child)
{
    kill(child, SIGSTOP);
    kill(child, SIGKILL);
    rusage usage {};
    wait4(child, nullptr, 0, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return { ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_maxrss };
}

} // namespace

int main(int argc, char** argv)
{
    std::string wanted;
    int timeoutMs = 30000;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--title" && i + 1 < argc)
            wanted = argv[++i];
        else if (a == "--timeout-ms" && i + 1 < argc)
            timeoutMs = std::atoi(argv[++i]);
        else if (a == "--") {
            ++i;
            break;
        }
    }
    if (wanted.empty() || i >= argc) {
        std::fprintf(stderr, "usage: map_timer --title TEXT [--timeout-ms N] -- program [args...]\n");
        return 2;
    }

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "map_timer: cannot open the display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t netName = Atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[i], argv + i);
        std::perror("map_timer: exec");
        _exit(127);
    }
    if (child < 0) {
        std::perror("map_timer: fork");
        return 2;
    }

    auto titled = [&](xcb_window_t w) {
        const std::string a = Title(c, w, netName, utf8);
        const std::string b = Title(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        return a.find(wanted) != std::string::npos || b.find(wanted) != std::string::npos;
    };
    // Mapped before their title was set: watched until it is.
    std::vector<xcb_window_t> untitled;
    double elapsedMs = -1;
    pollfd pfd { xcb_get_file_descriptor(c), POLLIN, 0 };
    while (elapsedMs < 0) {
        const auto now = std::chrono::steady_clock::now();
        const int left
            = timeoutMs - static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count());
        if (left <= 0)
            break;
        xcb_generic_event_t* e = xcb_poll_for_event(c);
        if (!e) {
            if (xcb_connection_has_error(c))
                break;
            poll(&pfd, 1, left);
            continue;
        }
        const auto at = std::chrono::steady_clock::now();
        const std::uint8_t type = e->response_type & 0x7F;
        xcb_window_t candidate = XCB_WINDOW_NONE;
        if (type == XCB_MAP_NOTIFY) {
            auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
            if (m->event == root && !m->override_redirect) {
                if (titled(m->window))
                    candidate = m->window;
                else {
                    untitled.push_back(m->window);
                    const std::uint32_t props = XCB_EVENT_MASK_PROPERTY_CHANGE;
                    xcb_change_window_attributes(c, m->window, XCB_CW_EVENT_MASK, &props);
                    xcb_flush(c);
                    if (titled(m->window)) // set while we subscribed
                        candidate = m->window;
                }
            }
        } else if (type == XCB_PROPERTY_NOTIFY) {
            auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
            for (xcb_window_t w : untitled)
                if (w == p->window && titled(w))
                    candidate = w;
        }
        std::free(e);
        if (candidate != XCB_WINDOW_NONE)
            elapsedMs = std::chrono::duration<double, std::milli>(at - start).count();
    }
    const Usage used = End(child);
    xcb_disconnect(c);
    if (elapsedMs < 0) {
        std::fprintf(stderr, "map_timer: no window titled '%s' within %d ms\n", wanted.c_str(), timeoutMs);
        return 1;
    }
    std::printf("%.1f %.1f %ld\n", elapsedMs, used.cpuMs, used.peakKb);
    return 0;
}
