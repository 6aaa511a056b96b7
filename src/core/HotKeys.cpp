#include "HotKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <X11/Xlib.h>
#include <xcb/xcb.h>
// Xlib's names that clash with Qt's.
#undef KeyPress
#undef KeyRelease

namespace {

Display *x11Display()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// The key is grabbed with and without Caps Lock and Num Lock, so that these
// two do not count as modifiers.
const unsigned kLockCombinations[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

bool grabFailed = false;
int recordGrabError(Display *, XErrorEvent *)
{
    grabFailed = true;
    return 0;
}

} // namespace

HotKeys::HotKeys(const QList<Key> &keys, Handler handler) : keys_(keys), handler_(std::move(handler))
{
    grabAll();
    if (!grabbed_.isEmpty()) qApp->installNativeEventFilter(this);
    if (grabbed_.size() < keys_.size()) qApp->installEventFilter(this);
}

HotKeys::~HotKeys()
{
    ungrabAll();
    if (qApp) {
        qApp->removeNativeEventFilter(this);
        qApp->removeEventFilter(this);
    }
}

void HotKeys::grabAll()
{
    Display *display = x11Display();
    if (!display) return;
    const Window root = DefaultRootWindow(display);
    XSync(display, False);
    auto previous = XSetErrorHandler(recordGrabError);
    for (const Key &key : keys_) {
        const unsigned code = XKeysymToKeycode(display, key.keysym);
        if (code == 0) continue;
        grabFailed = false;
        for (unsigned mods : kLockCombinations) XGrabKey(display, int(code), mods, root, False, GrabModeAsync, GrabModeAsync);
        XSync(display, False);
        if (grabFailed) {
            // Another program holds the key: the application-wide filter takes it.
            for (unsigned mods : kLockCombinations) XUngrabKey(display, int(code), mods, root);
            continue;
        }
        grabbed_.insert(key.id);
        idOfKeycode_.insert(code, key.id);
    }
    XSync(display, False);
    XSetErrorHandler(previous);
}

void HotKeys::ungrabAll()
{
    Display *display = x11Display();
    if (!display || idOfKeycode_.isEmpty()) return;
    const Window root = DefaultRootWindow(display);
    for (auto it = idOfKeycode_.cbegin(); it != idOfKeycode_.cend(); ++it)
        for (unsigned mods : kLockCombinations) XUngrabKey(display, int(it.key()), mods, root);
    // Wait until the server has let the keys go, so that they are free at once.
    XSync(display, False);
    idOfKeycode_.clear();
    grabbed_.clear();
}

bool HotKeys::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t") return false;
    auto *event = static_cast<xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS) return false;
    auto *press = reinterpret_cast<xcb_key_press_event_t *>(event);
    const auto it = idOfKeycode_.constFind(press->detail);
    if (it == idOfKeycode_.cend() || (press->state & (ShiftMask | ControlMask | Mod1Mask | Mod4Mask))) return false;
    handler_(*it);
    return true;
}

bool HotKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    for (const Key &k : keys_) {
        if (k.qtKey == key->key() && !grabbed_.contains(k.id)) {
            handler_(k.id);
            return true;
        }
    }
    return false;
}
