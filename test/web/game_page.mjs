// The page in headless Chromium: its canvas as picture pixels, clicks on picture pixels, its
// trace from the console, and what the native game draws at the same moment for comparison.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

export const kSite = process.env.ZORBLES_SITE ?? new URL('../../build/web/site', import.meta.url).pathname;
export const kNative = process.env.ZORBLES_NATIVE ?? new URL('../../build/release', import.meta.url).pathname;

// Chromium from the system's packages, quiet: nothing it does reaches beyond this machine.
export function launch() {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-gpu', '--disable-quic', '--autoplay-policy=user-gesture-required',
    // Two tabs of one test play side by side: neither's timers are slowed as a tab behind's are.
    '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows', '--disable-renderer-backgrounding'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  return chromium.launch({ executablePath, headless: true, args });
}

export class GamePage {
  // `countFrames`: the browser's own frames are counted, which costs it a frame at every refresh.
  constructor(page, { countFrames = true } = {}) {
    this.page = page;
    this.counting = !countFrames;
    this.trace = [];
    this.navigations = 0;
    page.on('console', (message) => {
      const match = /^(\d+\.\d{3}) (\w+) (.*)$/.exec(message.text());
      if (match) this.trace.push({ t: Number(match[1]), kind: match[2], rest: match[3] });
    });
    page.on('framenavigated', (frame) => {
      if (frame === page.mainFrame()) this.navigations++;
    });
  }

  // Loads the page and waits for the game to open its picture.
  async open(url) {
    if (!this.counting) {
      // The browser's own frames: how many, and when one came late (more than 20 ms after the last).
      await this.page.addInitScript(() => {
        window.animation = { frames: 0, last: 0, late: [] };
        const count = (now) => {
          if (animation.last && now - animation.last > 20) animation.late.push({ at: now, gap: now - animation.last });
          animation.last = now;
          animation.frames++;
          requestAnimationFrame(count);
        };
        requestAnimationFrame(count);
      });
      this.counting = true;
    }
    this.trace = [];
    await this.page.goto(url);
    await this.page.waitForFunction(() => !document.body.classList.contains('text-screen'), null, { timeout: 15000 });
  }

  // Waits for a trace line of that kind whose text is `rest`, after the n-th line seen so far.
  async waitTrace(kind, rest, { from = 0, timeout = 30000 } = {}) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const found = this.trace.slice(from).find((line) => line.kind === kind && line.rest === rest);
      if (found) return found;
      if (Date.now() > deadline) throw new Error(`no trace line ${kind} ${rest} in ${timeout} ms`);
      await this.page.waitForTimeout(50);
    }
  }

  shownText(text, from = 0) {
    return this.trace.slice(from).some((line) => line.kind === 'text' && line.rest.endsWith(JSON.stringify(text)));
  }

  // Waits for a text drawn after the n-th line seen so far whose words are `shown` (a text, or a
  // pattern they match); returns them.
  async waitShown(shown, { from = 0, timeout = 15000 } = {}) {
    const deadline = Date.now() + timeout;
    const wanted = typeof shown === 'string' ? (text) => text === shown : (text) => shown.test(text);
    for (;;) {
      const words = this.trace.slice(from).filter((line) => line.kind === 'text')
        .map((line) => JSON.parse(line.rest.slice(line.rest.indexOf('"')))).find(wanted);
      if (words !== undefined) return words;
      if (Date.now() > deadline) throw new Error(`no text like ${shown} on the screen in ${timeout} ms`);
      await this.page.waitForTimeout(50);
    }
  }

  // The picture as presented, 320 x 200 pixels of r, g, b (the canvas shows it scaled).
  async pixels() {
    const base64 = await this.page.evaluate(() => {
      const rgba = window.Module.zorbles.picture();
      let bytes = '';
      for (let i = 0; i < rgba.length; i += 4) bytes += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
      return btoa(bytes);
    });
    return Buffer.from(base64, 'base64');
  }

  // Waits until the canvas shows `rgb` exactly; returns how many pixels differ at the end.
  async waitPicture(rgb, timeout = 10000) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const differing = countDifferent(await this.pixels(), rgb);
      if (differing === 0 || Date.now() > deadline) return differing;
      await this.page.waitForTimeout(100);
    }
  }

  async pagePoint(x, y) {
    const box = await this.page.locator('#canvas').boundingBox();
    return { x: box.x + ((x + 0.5) * box.width) / 320, y: box.y + ((y + 0.5) * box.height) / 200 };
  }

  // Where the game's pointer stands, and whether the page holds the mouse locked.
  pointer() {
    return this.page.evaluate(() => ({ ...window.Module.zorblesPointer }));
  }

  // Brings the game's pointer to a picture pixel as a player would: with the mouse free, the
  // pointer goes where the mouse is; locked, the mouse moves by as much as the pointer has to.
  async moveTo(x, y, options = {}) {
    const pointer = await this.pointer();
    let at = await this.pagePoint(x, y);
    if (pointer.locked && this.mouse) {
      const box = await this.page.locator('#canvas').boundingBox();
      at = { x: this.mouse.x + ((x - pointer.x) * box.width) / 320, y: this.mouse.y + ((y - pointer.y) * box.height) / 200 };
    }
    await this.page.mouse.move(at.x, at.y, options);
    this.mouse = at;
  }

  // Locked, the pointer takes the mouse's motion at the game's next turn, and a motion measured
  // from where it stood before that turn lands elsewhere: the click waits until it stands there.
  async click(x, y) {
    await this.moveTo(x, y);
    for (let tries = 0; tries < 10 && (await this.pointer()).locked; tries++) {
      await this.page.waitForTimeout(20);
      const pointer = await this.pointer();
      if (pointer.x === x && pointer.y === y) break;
      await this.moveTo(x, y);
    }
    await this.page.mouse.down();
    await this.page.mouse.up();
  }

  stats() {
    return this.page.evaluate(() => ({
      ...window.Module.zorbles, audio: window.Module.zorbles.audio?.(), animation: { ...window.animation },
      now: performance.now(),
    }));
  }
}

export function countDifferent(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i += 3) if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) n++;
  return n;
}

// Runs the native game headless on a script of [seconds, event] pairs, with its script and
// trace.txt in `folder`; returns the folder.
function runNative(args, events, folder = mkdtempSync(join(tmpdir(), 'zorbles-web-'))) {
  const script = [...events, [Math.max(0, ...events.map(([t]) => t)) + 1, 'quit']];
  writeFileSync(join(folder, 'script.txt'), script.map(([t, what]) => `at ${t} ${what}\n`).join(''));
  execFileSync(join(kNative, 'zorbles'),
    ['--headless', '--script', join(folder, 'script.txt'), '--trace', join(folder, 'trace.txt'), ...args],
    { cwd: join(kNative, 'run'), stdio: 'ignore' });
  return folder;
}

// What the native game shows at the moments of a script: one r, g, b buffer a moment.
export function nativeSnapshots(args, events, moments) {
  const folder = mkdtempSync(join(tmpdir(), 'zorbles-web-'));
  runNative(args, [...events, ...moments.map((t, i) => [t, `snap ${join(folder, `${i}.ppm`)}`])], folder);
  return moments.map((_, i) => {
    const ppm = readFileSync(join(folder, `${i}.ppm`));
    let offset = 0;
    for (let fields = 0; fields < 4; offset++) if (ppm[offset] === 0x0a || ppm[offset] === 0x20) fields++;
    return ppm.subarray(offset);
  });
}

// The native game's trace of a script, as text.
export function nativeTrace(args, events) {
  return readFileSync(join(runNative(args, events), 'trace.txt'), 'utf8');
}
