// The two parts of a desktop that the tests on a bare virtual X server need
// and that Xvfb lacks:
//     tallyra_x11_desktop tray
// is a system tray: it owns the _NET_SYSTEM_TRAY_S<screen> selection,
// announces itself with the MANAGER message and prints "ready", then
// "dock <window>" for every icon that asks to be docked (it embeds nothing).
// It runs until killed; its selection goes with its connection.
//     tallyra_x11_desktop close <window>
// presses a window's close box the way a window manager does: it sends the
// WM_DELETE_WINDOW message of the WM_PROTOCOLS the window takes part in.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
template<typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t internAtom(xcb_connection_t *c, const std::string &name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool sendMessage(xcb_connection_t *c, xcb_window_t to, xcb_window_t about, xcb_atom_t type,
                 uint32_t mask, uint32_t d0, uint32_t d1, uint32_t d2)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = about;
    event.type = type;
    event.data.data32[0] = d0;
    event.data.data32[1] = d1;
    event.data.data32[2] = d2;
    const Reply<xcb_generic_error_t> error(xcb_request_check(
        c, xcb_send_event_checked(c, 0, to, mask, reinterpret_cast<const char *>(&event))));
    if (error)
        std::fprintf(stderr, "sending failed: X error %d\n", error->error_code);
    return !error;
}

int runTray(xcb_connection_t *c, xcb_screen_t *screen, int screenNumber)
{
    const xcb_atom_t selection = internAtom(c, "_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber));
    const xcb_atom_t opcode = internAtom(c, "_NET_SYSTEM_TRAY_OPCODE");
    const xcb_window_t owner = xcb_generate_id(c);
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, owner, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK,
                      &events);
    xcb_set_selection_owner(c, owner, selection, XCB_CURRENT_TIME);
    // Clients that wait for a tray watch the root window for this message.
    sendMessage(c, screen->root, screen->root, internAtom(c, "MANAGER"),
                XCB_EVENT_MASK_STRUCTURE_NOTIFY, XCB_CURRENT_TIME, selection, owner);
    std::puts("ready");
    std::fflush(stdout);

    const uint32_t requestDock = 0;
    while (const Reply<xcb_generic_event_t> event{xcb_wait_for_event(c)}) {
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            continue;
        const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event.get());
        if (message->type == opcode && message->data.data32[1] == requestDock) {
            std::printf("dock %u\n", message->data.data32[2]);
            std::fflush(stdout);
        }
    }
    return 0;
}

int closeWindow(xcb_connection_t *c, xcb_window_t window)
{
    return sendMessage(c, window, window, internAtom(c, "WM_PROTOCOLS"), XCB_EVENT_MASK_NO_EVENT,
                       internAtom(c, "WM_DELETE_WINDOW"), XCB_CURRENT_TIME, 0)
               ? 0
               : 1;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (!(command == "tray" && argc == 2) && !(command == "close" && argc == 3)) {
        std::fputs("usage: tallyra_x11_desktop tray | close WINDOW\n", stderr);
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fputs("cannot open the display\n", stderr);
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const int result =
        command == "tray"
            ? runTray(c, screens.data, screenNumber)
            : closeWindow(c, static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0)));
    xcb_disconnect(c);
    return result;
}
