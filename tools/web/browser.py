# SPDX-License-Identifier: MIT
"""Drives a headless Chromium over its DevTools pipe (standard library only).

    with Browser(profile_dir, width=720, height=1280) as browser:
        page = browser.open("http://127.0.0.1:8000/")
        page.wait_for("document.title.startsWith('report ')", timeout=60)
        page.screenshot("home.png")

The browser talks on two pipes (--remote-debugging-pipe): JSON messages, each ended by
a NUL byte. One reader thread hands replies to the caller that waits for them.
"""

import base64
import fcntl
import json
import os
import subprocess
import threading
import time

FLAGS = [
    "--headless=new",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--disable-gpu-sandbox",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-quic",
    # Sound may play before a touch in a test; the page still wakes it on one.
    "--autoplay-policy=no-user-gesture-required",
    # A tab opened by the driver counts as in the background, whose frames a browser slows
    # to one a second.
    "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding",
    "--disable-backgrounding-occluded-windows",
]


class BrowserError(RuntimeError):
    pass


class Browser:
    def __init__(self, profile_dir, width=720, height=1280, binary="chromium", log_file=None):
        self.profile_dir = str(profile_dir)
        self.width, self.height = width, height
        self.binary = binary
        self.log_file = log_file
        self._next_id = 0
        self._replies = {}
        self._events = []
        self._lock = threading.Condition()
        self._proc = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()

    def start(self):
        to_browser_r, to_browser_w = os.pipe()
        from_browser_r, from_browser_w = os.pipe()
        args = [self.binary, *FLAGS, "--remote-debugging-pipe", f"--user-data-dir={self.profile_dir}",
                f"--window-size={self.width},{self.height}", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium refuses to run its sandbox as root

        def child_pipes():
            # The browser reads commands on fd 3 and writes replies on fd 4. The pipes may
            # already be 3 or 4 and close on exec, so they are moved out of the way first.
            r = fcntl.fcntl(to_browser_r, fcntl.F_DUPFD, 10)
            w = fcntl.fcntl(from_browser_w, fcntl.F_DUPFD, 10)
            os.dup2(r, 3)
            os.dup2(w, 4)

        log = open(self.log_file, "wb") if self.log_file else subprocess.DEVNULL
        # The pipes' own descriptors close on exec; only the copies on 3 and 4 stay open.
        self._proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                      preexec_fn=child_pipes, close_fds=False)
        if log is not subprocess.DEVNULL:
            log.close()
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._out = os.fdopen(to_browser_w, "wb", buffering=0)
        self._in = os.fdopen(from_browser_r, "rb", buffering=0)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        buffer = b""
        while True:
            chunk = self._in.read(65536)
            if not chunk:
                break
            buffer += chunk
            while b"\0" in buffer:
                message, buffer = buffer.split(b"\0", 1)
                data = json.loads(message)
                with self._lock:
                    if "id" in data:
                        self._replies[data["id"]] = data
                    else:
                        self._events.append(data)
                    self._lock.notify_all()
        with self._lock:
            self._replies[-1] = None  # the browser is gone
            self._lock.notify_all()

    def call(self, method, params=None, session=None, timeout=30):
        with self._lock:
            self._next_id += 1
            ident = self._next_id
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self._out.write(json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self._lock:
            while ident not in self._replies:
                if -1 in self._replies:
                    raise BrowserError(f"the browser closed during {method}")
                left = deadline - time.monotonic()
                if left <= 0:
                    raise BrowserError(f"no answer to {method} in {timeout} s")
                self._lock.wait(left)
            reply = self._replies.pop(ident)
        if "error" in reply:
            raise BrowserError(f"{method}: {reply['error'].get('message')}")
        return reply.get("result", {})

    def open(self, url, before=None, safe_area=None):
        """Opens `url` in a new tab; `before` is JavaScript run in the page ahead of its own,
        `safe_area` the screen's insets in CSS pixels ({"top": 100, ...}) as a phone with a
        notch has them."""
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, target, session)
        page.call("Page.enable")
        page.call("Runtime.enable")
        page.call("Emulation.setDeviceMetricsOverride",
                  {"width": self.width, "height": self.height, "deviceScaleFactor": 1, "mobile": False})
        page.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        page.call("Page.bringToFront")
        if before:
            page.call("Page.addScriptToEvaluateOnNewDocument", {"source": before})
        if safe_area:
            page.call("Emulation.setSafeAreaInsetsOverride", {"insets": safe_area})
        page.call("Page.navigate", {"url": url})
        return page

    def console(self):
        """The page's console lines so far."""
        with self._lock:
            events = list(self._events)
        lines = []
        for e in events:
            if e.get("method") == "Runtime.consoleAPICalled":
                lines.append(" ".join(str(a.get("value", a.get("description", ""))) for a in e["params"]["args"]))
            elif e.get("method") == "Runtime.exceptionThrown":
                details = e["params"]["exceptionDetails"]
                thrown = details.get("exception", {}).get("description", "")
                lines.append(f"exception: {details.get('text', '')} {thrown}")
        return lines

    def close(self):
        if not self._proc:
            return
        try:
            self.call("Browser.close", timeout=5)
        except (BrowserError, OSError):
            pass
        try:
            self._proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._proc.kill()
            self._proc.wait()
        self._proc = None


class Page:
    def __init__(self, browser, target, session):
        self.browser, self.target, self.session = browser, target, session

    def call(self, method, params=None, timeout=30):
        return self.browser.call(method, params, session=self.session, timeout=timeout)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=60, interval=0.2):
        """Polls `expression` until it is truthy (an error counts as false, as while the page
        is still loading); returns its value."""
        deadline = time.monotonic() + timeout
        guarded = f"(() => {{ try {{ return ({expression}); }} catch (e) {{ return null; }} }})()"
        while True:
            value = self.evaluate(guarded)
            if value:
                return value
            if time.monotonic() > deadline:
                raise BrowserError(f"'{expression}' still false after {timeout} s")
            time.sleep(interval)

    def screenshot(self, file):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(file, "wb") as out:
            out.write(base64.b64decode(data))

    def close(self):
        self.browser.call("Target.closeTarget", {"targetId": self.target})
