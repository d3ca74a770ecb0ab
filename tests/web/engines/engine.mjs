// What every browser engine the page is tested in gives the tests, so that
// one test body runs on each. A test names its engine on the command line
// (after the site and the replay program) or in WEB_ENGINE; chromium if
// neither. Each engine's adaptor is the module of its name in this folder,
// exporting `start()`.
//
//   startEngine(name) -> Engine: starts its own browser (and whatever the
//     browser needs: a WebDriver server, an X server), stopped by process id.
//   Engine
//     name                        'chromium', 'firefox', 'webkit'
//     ratios                      the device pixel ratios `open` can give
//     clipboardImages             whether a page reads back a picture it
//                                 put on the clipboard (else the test sees
//                                 the clipboard take it)
//     version                     the browser's own name for its version
//     pid, executable, debianPackage
//                                 the browser's process, the program the
//                                 adaptor started, and the Debian package
//                                 whose program that process runs
//     open({ width, height, scale, touch, url, init }) -> Opened
//         a fresh page in a context of its own (no storage, no service
//         worker shared with another), of `width` x `height` CSS pixels at
//         `scale` device pixels per CSS pixel, `touch` giving it touch
//         input; navigated to `url` and waited for until
//         document.documentElement.dataset.ready is 'true' and two frames
//         have passed. `init` (a self-contained function) runs in every
//         document of the page before the page's own scripts.
//     context() -> Context: pages that share storage and service workers,
//         as tabs of one browser profile: { open(options) -> Opened, close() }
//     stop()
//   Opened { page, errors, requests?, close() }
//     errors                      the page's errors and console errors
//     requests                    where the adaptor sees them: every URL
//                                 asked for, service worker's included
//                                 (tests use Resource Timing everywhere)
//   Page
//     evaluate(fn, arg)           fn serialised as its source (so it names
//                                 nothing outside itself), arg as JSON
//     click(selector)             a real pointer click at the element's centre
//     mouse.move(x, y), mouse.down({ button }), mouse.up({ button })
//                                 CSS client pixels; button 'left' | 'right'
//     keyboard.press(key)         key names as 'a', 'ArrowRight', 'Escape',
//                                 'Tab', 'Enter', with chords 'Control+c',
//                                 'Shift+ArrowLeft', 'Meta+c'
//     keyboard.type(text)
//     touch(tracks)               each track one finger's client points:
//                                 all go down at their first point in order,
//                                 step k moves every finger that has a k-th
//                                 point, then each lifts
//     touchActions(steps)         exact interleavings: each step is
//                                 { down: [{ id, x, y }, ...] }, the touches
//                                 down after it (a new id goes down, a
//                                 missing one lifts, another moves), or
//                                 { cancel: true }, every touch cancelled
//     download(trigger) -> { name, data }
//                                 the file the page downloads while the async
//                                 `trigger` runs: its name and bytes
//     pdf() -> Buffer             the page printed (print media, A4
//                                 landscape unless the page's @page says,
//                                 with backgrounds); throws an Error named
//                                 'Unsupported' where the engine cannot
//     setViewport(width, height)  the CSS viewport resized in place
//     reload()                    reloaded and waited for as `open` waits
//     goto(url)                   navigated, and waited for as `open` waits
//     close()
//   An adaptor that cannot do something throws an Error whose name is
//   'Unsupported'; a test then checks what it can another way, or says so.
//   A test that only Chromium can make (its accessibility tree, its IME
//   through the DevTools protocol) is marked so in its name and reaches
//   Playwright through the Chromium page's `raw`, `context` and `cdp()`.
import { frames, waitFor } from '../harness.mjs';

export const kEngines = ['chromium', 'firefox', 'webkit'];

export function engineName() {
  const name = process.argv[4] ?? process.env.WEB_ENGINE ?? 'chromium';
  if (!kEngines.includes(name)) throw new Error(`no engine ${name}: one of ${kEngines.join(', ')}`);
  return name;
}

export async function startEngine(name = engineName()) {
  const { start } = await import(`./${name}.mjs`);
  return start();
}

export function unsupported(what) {
  const e = new Error(`${what} is not available in this engine`);
  e.name = 'Unsupported';
  return e;
}

// Waits as `open` and `reload` promise: the page ready, two frames shown;
// through the page loading itself again meanwhile (a new build's worker
// taking over reloads it), whose lost documents fail the asking.
export async function pageReady(page, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    try {
      await waitFor(page, () => document.documentElement.dataset.ready === 'true', Math.max(0, end - Date.now()));
      await frames(page, 2);
      return;
    } catch (e) {
      if (Date.now() > end) throw e;
      await new Promise((r) => setTimeout(r, 50));
    }
  }
}

// What a page of a driver with Playwright's or Puppeteer's own page object
// (`raw`) does alike: run a script, click, load again, go elsewhere, close.
export class DriverPage {
  constructor(raw) {
    this.raw = raw;
  }

  evaluate(fn, arg) {
    return this.raw.evaluate(fn, arg);
  }

  click(selector) {
    return this.raw.click(selector);
  }

  async reload() {
    await this.raw.reload();
    await pageReady(this);
  }

  async goto(url) {
    await this.raw.goto(url);
    await pageReady(this);
  }

  close() {
    return this.raw.close();
  }
}

// A Playwright-style chord ('Control+Shift+c') as its keys, modifiers first.
export const chordKeys = (chord) => (chord.length > 1 && chord.includes('+') ? chord.split('+').map((k) => k || '+') : [chord]);

// The low-level steps of `touch(tracks)`.
export function trackSteps(tracks) {
  const steps = [];
  const down = new Map();
  const snapshot = () => ({ down: [...down.values()].map((t) => ({ ...t })) });
  tracks.forEach((track, i) => {
    down.set(i + 1, { id: i + 1, ...track[0] });
    steps.push(snapshot());
  });
  const longest = Math.max(...tracks.map((t) => t.length));
  for (let k = 1; k < longest; ++k) {
    tracks.forEach((track, i) => {
      if (track[k]) down.set(i + 1, { id: i + 1, ...track[k] });
    });
    steps.push(snapshot());
  }
  tracks.forEach((_, i) => {
    down.delete(i + 1);
    steps.push(snapshot());
  });
  return steps;
}
