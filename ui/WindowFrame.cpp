#include "ui/WindowFrame.h"

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWidget>
#include <QtMath>

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace quorvane::ui {

namespace {

template <class T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const auto cookie = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
    const TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr),
                                                &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The frame's left plus right and top plus bottom, as the window manager set them.
std::optional<QSize> FrameOf(xcb_connection_t* connection, xcb_window_t window,
                             xcb_atom_t extents) {
    const auto cookie = xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4);
    const TReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    std::array<std::uint32_t, 4> sides; // left, right, top, bottom
    std::memcpy(sides.data(), xcb_get_property_value(reply.get()), sizeof sides);
    return QSize(int(sides[0] + sides[1]), int(sides[2] + sides[3]));
}

// The frame in the window's logical pixels: the window manager counts device pixels. Rounded
// up, so that client and frame together never pass the designed size.
QSize Logical(QSize frame, const QWidget* window) {
    const qreal ratio = window->devicePixelRatioF();
    return QSize(qCeil(frame.width() / ratio), qCeil(frame.height() / ratio));
}

bool Supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature) {
    const auto cookie = xcb_get_property(connection, 0, root, Atom(connection, "_NET_SUPPORTED"),
                                         XCB_ATOM_ATOM, 0, 1024);
    const TReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, feature) != atoms + count;
}

xcb_window_t RootOf(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

bool AnswersFrameRequests(xcb_connection_t* connection) {
    return Supports(connection, RootOf(connection), Atom(connection, "_NET_REQUEST_FRAME_EXTENTS"));
}

// Asks the window manager, on a connection of our own (Qt reads its own connection's events
// on a thread of its own), what frame it would give a new window. Waits a quarter of a second
// at most for the answer.
std::optional<QSize> AskFrame() {
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    xcb_connection_t* const c = connection.get();
    if (xcb_connection_has_error(c))
        return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");

    const xcb_window_t probe = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK,
                      &events);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = probe;
    message.type = request;
    xcb_send_event(c, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);

    std::optional<QSize> frame;
    const QDeadlineTimer deadline(250);
    pollfd readable{xcb_get_file_descriptor(c), POLLIN, 0};
    while (!frame && !deadline.hasExpired() && !xcb_connection_has_error(c)) {
        const TReply<xcb_generic_event_t> event(xcb_poll_for_event(c), &std::free);
        if (!event) {
            poll(&readable, 1, int(deadline.remainingTime()));
            continue;
        }
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && change->atom == extents)
            frame = FrameOf(c, probe, extents);
    }
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    return frame;
}

// The least size first, where it is one: a window smaller than its least would grow to it.
void SizeClient(QWidget* window, QSize client, bool atLeast, const TClientSized& sized) {
    if (sized)
        sized(client);
    if (atLeast)
        window->setMinimumSize(client);
    window->resize(client);
}

// For a window manager that sets the property only as it frames the window: sizes the client
// once, when the property first comes for the shown window.
class TFrameWatch : public QObject, public QAbstractNativeEventFilter {
public:
    TFrameWatch(QWidget* window, QPoint place, QSize outer, bool atLeast, TClientSized sized,
                xcb_connection_t* connection)
        : QObject(window), window_(window), place_(place), outer_(outer), atLeast_(atLeast),
          sized_(std::move(sized)), connection_(connection),
          extents_(Atom(connection, "_NET_FRAME_EXTENTS")) {
        qApp->installNativeEventFilter(this);
    }
    ~TFrameWatch() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (type != "xcb_generic_event_t" || (event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (!window_->isVisible() || change->atom != extents_ ||
            change->window != xcb_window_t(window_->winId()))
            return false;
        if (const std::optional<QSize> frame = FrameOf(connection_, change->window, extents_)) {
            // Qt handles the same change after this filter, and learns the frame margins then:
            // a move made here would place the client where the frame belongs. So the window
            // is sized and placed in the next turn of the event loop, once Qt knows its frame.
            QMetaObject::invokeMethod(
                this,
                [this, client = outer_ - Logical(*frame, window_)] {
                    SizeClient(window_, client, atLeast_, sized_);
                    window_->move(place_);
                    deleteLater(); // once: what the user does with the window later is theirs
                },
                Qt::QueuedConnection);
            qApp->removeNativeEventFilter(this);
        }
        return false;
    }

private:
    QWidget* window_;
    QPoint place_;
    QSize outer_;
    bool atLeast_;
    TClientSized sized_;
    xcb_connection_t* connection_;
    xcb_atom_t extents_;
};

} // namespace

void PlaceWithOuterSize(QWidget* window, QPoint place, QSize outer, bool atLeast,
                        const TClientSized& sized) {
    window->move(place);
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) {
        SizeClient(window, outer, atLeast, sized);
        return;
    }
    // The question costs a connection of its own: only where the window manager answers it.
    if (AnswersFrameRequests(x11->connection())) {
        if (const std::optional<QSize> frame = AskFrame()) {
            SizeClient(window, outer - Logical(*frame, window), atLeast, sized);
            return;
        }
    }
    // Until the frame is known, the least is the whole outer size, which the frame then takes
    // its part of.
    SizeClient(window, outer, atLeast, sized);
    new TFrameWatch(window, place, outer, atLeast, sized, x11->connection());
}

} // namespace quorvane::ui
