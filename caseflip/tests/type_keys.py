#!/usr/bin/python3
# Plays the user's keyboard in a headless Wayland session: opens a virtual
# keyboard (GNOME's compositor's own remote-desktop interface, elsewhere the
# desktop's remote-desktop portal), presses Shift once so that the compositor
# has a keyboard, says "ready" on stdout, then types Ctrl+C for every
# "ctrl+c" line on stdin.
import sys

from gi.repository import Gio, GLib

PORTAL = 'org.freedesktop.portal.Desktop'
PATH = '/org/freedesktop/portal/desktop'
REMOTE = 'org.freedesktop.portal.RemoteDesktop'
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
loop = GLib.MainLoop()
sender = bus.get_unique_name()[1:].replace('.', '_')
count = 0


def request(method, args, options):
    """Calls a portal method and waits for its Response; returns the results."""
    global count
    count += 1
    token = 'keys%d' % count
    answer = {}

    def on_response(_bus, _sender, _path, _interface, _signal, parameters):
        answer['code'], answer['results'] = parameters.unpack()
        loop.quit()

    subscription = bus.signal_subscribe(PORTAL, 'org.freedesktop.portal.Request', 'Response',
                                        '%s/request/%s/%s' % (PATH, sender, token), None, 0, on_response)
    options['handle_token'] = GLib.Variant('s', token)
    bus.call_sync(PORTAL, PATH, REMOTE, method, GLib.Variant('(%sa{sv})' % ''.join(t for t, _ in args),
                  tuple(v for _, v in args) + (options,)), None, 0, -1, None)
    loop.run()
    bus.signal_unsubscribe(subscription)
    if answer['code'] != 0:
        sys.exit('the portal refused: %s' % method)
    return answer['results']


MUTTER = 'org.gnome.Mutter.RemoteDesktop'
if bus.call_sync('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus', 'NameHasOwner',
                 GLib.Variant('(s)', (MUTTER,)), None, 0, -1, None)[0]:
    session = bus.call_sync(MUTTER, '/org/gnome/Mutter/RemoteDesktop', MUTTER, 'CreateSession', None, None, 0, -1,
                            None)[0]
    bus.call_sync(MUTTER, session, MUTTER + '.Session', 'Start', None, None, 0, -1, None)

    def send(code, pressed):
        bus.call_sync(MUTTER, session, MUTTER + '.Session', 'NotifyKeyboardKeycode',
                      GLib.Variant('(ub)', (code, pressed)), None, 0, -1, None)
else:
    session = request('CreateSession', [], {'session_handle_token': GLib.Variant('s', 'keys')})['session_handle']
    request('SelectDevices', [('o', session)], {'types': GLib.Variant('u', 1)})
    request('Start', [('o', session), ('s', '')], {})

    def send(code, pressed):
        bus.call_sync(PORTAL, PATH, REMOTE, 'NotifyKeyboardKeycode',
                      GLib.Variant('(oa{sv}iu)', (session, {}, code, 1 if pressed else 0)), None, 0, -1, None)


def stroke(code, pressed):
    send(code, pressed)
    GLib.usleep(50000)


def strokes(codes):
    for code in codes:
        stroke(code, True)
    for code in reversed(codes):
        stroke(code, False)


strokes([42])  # Shift
print('ready', flush=True)
for line in sys.stdin:
    if line.strip() == 'ctrl+c':
        strokes([29, 46])
        print('typed', flush=True)
