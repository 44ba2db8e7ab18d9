"""Drives Debian's chromium, headless with software WebGL, through its DevTools protocol: pages,
their console, touches and keys through the browser's own input path, screenshots."""

import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket  # Debian's python3-websocket


class BrowserError(Exception):
    pass


class Page:
    """One tab: its console lines (text) as they arrive, and the protocol's commands."""

    def __init__(self, ws_url):
        self.ws = websocket.create_connection(ws_url, timeout=120, suppress_origin=True)
        self.next_id = 0
        self.lock = threading.RLock()
        self.replies = {}
        self.console = []  # (seconds since the page object was made, text)
        self.errors = []
        self.started = time.monotonic()
        self.cond = threading.Condition(self.lock)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.call("Runtime.enable")
        self.call("Page.enable")

    def _read(self):
        while True:
            try:
                message = json.loads(self.ws.recv())
            except Exception:  # the socket closed with the browser
                with self.cond:
                    self.cond.notify_all()
                return
            with self.cond:
                if "id" in message:
                    self.replies[message["id"]] = message
                elif message.get("method") == "Runtime.consoleAPICalled":
                    parts = []
                    for a in message["params"]["args"]:
                        parts.append(str(a.get("value", a.get("description", ""))))
                    self.console.append((time.monotonic() - self.started, " ".join(parts)))
                elif message.get("method") == "Runtime.exceptionThrown":
                    d = message["params"]["exceptionDetails"]
                    text = d.get("exception", {}).get("description") or d.get("text", "")
                    self.errors.append(text)
                    self.console.append((time.monotonic() - self.started, "exception: " + text))
                self.cond.notify_all()

    def call(self, method, **params):
        with self.cond:
            self.next_id += 1
            mid = self.next_id
            self.ws.send(json.dumps({"id": mid, "method": method, "params": params}))
            deadline = time.monotonic() + 120
            while mid not in self.replies:
                if not self.cond.wait(timeout=max(0.0, deadline - time.monotonic())):
                    raise BrowserError(method + ": no answer from the browser")
            reply = self.replies.pop(mid)
        if "error" in reply:
            raise BrowserError(method + ": " + json.dumps(reply["error"]))
        return reply.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise BrowserError("evaluate " + expression + ": " + json.dumps(result["exceptionDetails"]))
        return result["result"].get("value")

    def lines(self):
        with self.cond:
            return [text for _, text in self.console]

    def wait_for(self, predicate, timeout, what):
        """Waits until predicate(console lines) is true; returns the seconds it took."""
        start = time.monotonic()
        with self.cond:
            while True:
                if predicate([t for _, t in self.console]):
                    return time.monotonic() - start
                left = timeout - (time.monotonic() - start)
                if left <= 0:
                    tail = "\n".join(t for _, t in self.console[-25:])
                    raise BrowserError("timed out after %.0f s waiting for %s; the console's last lines:\n%s"
                                       % (timeout, what, tail))
                self.cond.wait(timeout=min(left, 0.5))

    def poll(self, fn, timeout, what):
        """Asks fn() (which may evaluate in the page) every quarter second until it is true."""
        deadline = time.monotonic() + timeout
        while not fn():
            if time.monotonic() > deadline:
                raise BrowserError("timed out after %.0f s waiting for %s" % (timeout, what))
            time.sleep(0.25)

    def navigate(self, url):
        with self.cond:
            self.console.clear()
            self.started = time.monotonic()
        self.call("Page.navigate", url=url)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def tap(self, x, y, finger=0):
        """A finger down and up at (x, y) in CSS pixels, through the browser's touch input."""
        point = [{"x": x, "y": y, "id": finger, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        time.sleep(0.08)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=point)

    def touch(self, kind, points):
        """touchStart / touchMove with [(x, y, id), ...] as the fingers now on the screen; touchEnd with
        the fingers that leave it."""
        tp = [{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1} for x, y, i in points]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=tp)

    def key(self, key, code, keycode):
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=keycode,
                      nativeVirtualKeyCode=keycode)
            time.sleep(0.08)

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass


class Browser:
    """chromium --headless=new with swiftshader's WebGL, a fresh profile, a phone's touch screen."""

    def __init__(self, width=1280, height=720, profile=None):
        exe = shutil.which("chromium")
        if not exe:
            raise BrowserError("chromium is not installed (tools/ensure-web-deps installs it)")
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="familyday-chromium-")
        self.width, self.height = width, height
        args = [exe, "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--ignore-gpu-blocklist", "--no-first-run", "--no-default-browser-check",
                "--disable-background-timer-throttling",
                "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows",
                "--window-size=%d,%d" % (width, height), "--remote-debugging-port=0",
                "--user-data-dir=" + self.profile, "about:blank"]
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.port = None
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            line = self.proc.stderr.readline()
            if not line:
                break
            m = re.search(r"DevTools listening on ws://[^:]+:(\d+)/", line)
            if m:
                self.port = int(m.group(1))
                break
        if not self.port:
            self.close()
            raise BrowserError("chromium did not start its DevTools endpoint")
        threading.Thread(target=lambda: [None for _ in self.proc.stderr], daemon=True).start()
        self.pages = []

    def _targets(self):
        with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % self.port) as r:
            return json.load(r)

    def page(self, url=None, mobile=True):
        """A tab (the first one the browser opened, then new ones) sized as the window, taking touch."""
        if not self.pages:
            target = next(t for t in self._targets() if t["type"] == "page")
        else:
            with urllib.request.urlopen(urllib.request.Request(
                    "http://127.0.0.1:%d/json/new?about:blank" % self.port, method="PUT")) as r:
                target = json.load(r)
        p = Page(target["webSocketDebuggerUrl"])
        p.call("Emulation.setDeviceMetricsOverride", width=self.width, height=self.height, deviceScaleFactor=1,
               mobile=mobile)
        p.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.pages.append(p)
        if url:
            p.navigate(url)
        return p

    def close(self):
        for p in getattr(self, "pages", []):
            p.close()
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)


class Server:
    """build/web served on 127.0.0.1 on a free port, by the same server ./play --web uses."""

    def __init__(self, root, script):
        self.proc = subprocess.Popen([sys.executable, script, "--port", "0", "--dir", root], stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True)
        line = self.proc.stdout.readline()
        m = re.search(r"http://127\.0\.0\.1:(\d+)/", line)
        if not m:
            self.close()
            raise BrowserError("the web server did not start: " + line)
        self.url = "http://127.0.0.1:%s/familyday.html" % m.group(1)
        threading.Thread(target=lambda: [None for _ in self.proc.stdout], daemon=True).start()

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait()
