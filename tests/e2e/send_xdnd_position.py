# A drag from another program, as the X server sees it: an XdndPosition
# message to WINDOW that names SOURCE as the window the drag comes from.
# The window tests give a SOURCE that does not exist, so the program's
# answer to it fails with BadWindow. Usage: send_xdnd_position.py WINDOW SOURCE
import ctypes, sys
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
window, source = int(sys.argv[1], 0), int(sys.argv[2], 0)
d = x11.XOpenDisplay(None)
if not d: sys.exit("no display")
e = Event()
e.xclient.type = 33  # ClientMessage
e.xclient.window = window
e.xclient.message_type = x11.XInternAtom(d, b"XdndPosition", 0)
e.xclient.format = 32
e.xclient.l[0] = source
e.xclient.l[2] = (10 << 16) | 10
e.xclient.l[4] = x11.XInternAtom(d, b"XdndActionCopy", 0)
x11.XSendEvent(d, window, 0, 0, ctypes.byref(e))
x11.XSync(d, 0)
x11.XCloseDisplay(d)
