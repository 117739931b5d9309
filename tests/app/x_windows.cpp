#include "x_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "support/wait_limit.h"

namespace gi::testing {

// Waits until a top-level window named `name` shows up on `display`, told by the X
// server's own notifications. SDL names the box in UTF-8: the raw bytes of WM_NAME or
// _NET_WM_NAME are compared, whatever their type.
bool waitForWindow(const std::string& display, const std::string& name,
                   std::chrono::milliseconds limit) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  // A window can be gone by the time it is asked about: that is no reason to stop.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
  auto propertyIs = [&](Window w, Atom property) {
    Atom type;
    int format;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    bool same = XGetWindowProperty(d, w, property, 0, 256, False, AnyPropertyType, &type, &format,
                                   &items, &after, &data) == Success &&
                data && std::string(reinterpret_cast<char*>(data), items) == name;
    if (data) XFree(data);
    return same;
  };
  auto named = [&](Window w) { return propertyIs(w, XA_WM_NAME) || propertyIs(w, netName); };
  // Told of windows made from now on, then looks at those made before.
  const Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);
  bool found = false;
  Window parent, rootBack, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(d, root, &rootBack, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i) {
      XSelectInput(d, children[i], PropertyChangeMask);
      found = named(children[i]);
    }
    if (children) XFree(children);
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + limit;
  while (!found) {
    // Nothing queued: wait for the server's next word, up to what is left of the limit.
    if (!XPending(d)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      if (left.count() <= 0 || !test::readableWithin(ConnectionNumber(d), left)) break;
      continue;
    }
    XEvent ev;
    XNextEvent(d, &ev);
    if (ev.type == CreateNotify) {
      // Named when made, or later: then its property change is told.
      XSelectInput(d, ev.xcreatewindow.window, PropertyChangeMask);
      found = named(ev.xcreatewindow.window);
    } else if (ev.type == PropertyNotify) {
      found = named(ev.xproperty.window);
    }
  }
  XCloseDisplay(d);
  return found;
}

}  // namespace gi::testing
