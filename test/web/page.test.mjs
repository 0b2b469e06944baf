// The page around the game in headless Chromium: its end, its messages, its console, the canvas
// at any pixel ratio and on a phone, a hidden tab, two tabs sharing the table, a visit offline.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { GamePage, countDifferent, kSite, launch, nativeSnapshots } from './game_page.mjs';
import { answerQuitBox, kSeed, playTest1, reachTable, reachTest1 } from './game_steps.mjs';
import { serve } from './static_server.mjs';

const kPageOptions = `--seed+${kSeed}+--trace+-`;

let site, browser;
before(async () => {
  site = await serve(kSite);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await site?.close();
});

// Console messages other than plain log lines (the trace is logged), and errors of the page.
function watchConsole(page) {
  const complaints = [];
  page.on('console', (message) => {
    if (message.type() !== 'log') complaints.push(`${message.type()}: ${message.text()}`);
  });
  page.on('pageerror', (error) => complaints.push(`error: ${error.message}`));
  return complaints;
}

async function newGame(switches = '', contextOptions = {}) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 760 }, ...contextOptions });
  const game = new GamePage(await context.newPage());
  game.complaints = watchConsole(game.page);
  await game.open(`${site.url}?${kPageOptions}${switches}`);
  return game;
}

// The first picture of the opening: the logo, or its blue form.
async function waitOpening(game, from = 0) {
  await game.waitTrace('picture', '"pemlogo.pcx" 0', { from, timeout: 15000 }).catch(() =>
    game.waitTrace('picture', '"pemblue.pcx" 0', { from, timeout: 1000 }));
}

async function quit(game) {
  const from = game.trace.length;
  await game.page.keyboard.press('Escape');
  await game.waitShown('Quit?   YES     NO', { from });
  await answerQuitBox(game, 'y');
  await game.page.waitForFunction(() => document.body.classList.contains('ended'), null, { timeout: 15000 }).catch(() => {
    const last = game.trace.slice(from).slice(-30).map((l) => `${l.t} ${l.kind} ${l.rest}`).join('\n');
    assert.fail(`the page did not end after the quit box was answered; the trace since Esc ends\n${last}`);
  });
}

test('loading and starting the sound leave the console without a warning', async () => {
  const game = await newGame();
  await waitOpening(game);
  await game.click(160, 100);
  await game.page.waitForFunction(() => window.Module.zorbles.soundingBlocks > 5, null, { timeout: 10000 });
  assert.equal((await game.stats()).audio, 'running');
  assert.deepEqual(game.complaints, []);
  await game.page.context().close();
});

test('after quitting the page shows the cleared text screen, stops, and plays again from what it keeps', async () => {
  const game = await newGame('+*1');
  await reachTest1(game);
  await quit(game);
  const end = await game.page.evaluate(() => {
    const text = document.getElementById('text');
    const style = getComputedStyle(text);
    return {
      text: text.textContent, colour: style.color, background: style.backgroundColor,
      border: getComputedStyle(document.body).backgroundColor, canvas: getComputedStyle(document.getElementById('canvas')).display,
      again: document.getElementById('again').checkVisibility(),
    };
  });
  assert.deepEqual(end, {
    text: '', colour: 'rgb(170, 170, 170)', background: 'rgb(0, 0, 170)', border: 'rgb(0, 0, 170)',
    canvas: 'none', again: true,
  });

  // Nothing runs once the game has ended: no turns, no frames asked of the browser, no sound.
  const ended = await game.stats();
  await game.page.waitForTimeout(1000);
  const later = await game.stats();
  assert.equal(later.audio, 'closed');
  assert.equal(later.turns, ended.turns, 'no turns after the end');
  assert.equal(later.frames, ended.frames);

  const asked = site.requests.length, from = game.trace.length;
  await game.page.click('#again');
  await game.page.waitForFunction(() => window.Module?.zorbles && !document.body.classList.contains('text-screen'),
    null, { timeout: 15000 });
  await waitOpening(game, from);
  // Only the browser's check for a new build goes out.
  assert.deepEqual(site.requests.slice(asked).filter((path) => path !== '/service_worker.js'), [],
    'a new game from the kept files');
  assert.deepEqual(game.complaints, []);
  await game.page.context().close();
});

describe('a bad option in the address shows its message, the usage line and a way to start plainly', () => {
  for (const [options, message] of [
    ['--bogus', /^zorbles: unknown option '--bogus'/],
    ['--seed+abc', /^zorbles: .*--seed/],
  ]) {
    test(options, async () => {
      const context = await browser.newContext();
      const page = await context.newPage();
      const complaints = watchConsole(page);
      await page.goto(`${site.url}index.html?${options}`);
      await page.waitForFunction(() => document.body.classList.contains('bad-options'), null, { timeout: 15000 });
      const shown = await page.evaluate(() => ({
        message: document.getElementById('option-message').textContent,
        usage: document.getElementById('option-usage').textContent,
        visible: document.getElementById('options').checkVisibility(),
        link: document.getElementById('plain').getAttribute('href'),
      }));
      assert.match(shown.message, message);
      assert.match(shown.usage, /^Usage: zorbles /);
      assert.equal(shown.visible, true);
      assert.equal(shown.link, '/index.html');
      assert.deepEqual(complaints, []);
      await page.click('#plain');
      await page.waitForFunction(() => !document.body.classList.contains('text-screen'), null, { timeout: 15000 });
      assert.equal(new URL(page.url()).search, '');
      await context.close();
    });
  }
});

// The canvas's own pixels: each picture column is the same whole number of device pixels, and
// the element is shown one canvas pixel to one device pixel.
async function canvasGeometry(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const scale = canvas.width / 320;
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let unevenColumns = 0;
    for (let y = 0; y < canvas.height; y += 7) {
      for (let x = 0; x < 320; x++) {
        const first = (y * canvas.width + x * scale) * 4;
        for (let k = 1; k < scale; k++) {
          const at = first + k * 4;
          if (pixels[at] !== pixels[first] || pixels[at + 1] !== pixels[first + 1] || pixels[at + 2] !== pixels[first + 2]) {
            unevenColumns++;
            break;
          }
        }
      }
    }
    return {
      width: canvas.width, height: canvas.height, scale, unevenColumns,
      shownWidth: box.width * devicePixelRatio, shownHeight: box.height * devicePixelRatio,
      left: box.left * devicePixelRatio, top: box.top * devicePixelRatio,
      cssHeight: box.height, cssWidth: box.width, room: { width: innerWidth, height: innerHeight },
      screen: canvas.parentElement.getBoundingClientRect().toJSON(),
    };
  });
}

describe('the canvas holds whole device pixels at any pixel ratio', () => {
  for (const ratio of [1, 1.25, 2]) {
    test(`ratio ${ratio}`, async () => {
      const game = await newGame('', { deviceScaleFactor: ratio });
      await waitOpening(game);
      await game.page.waitForTimeout(500);
      const shape = await canvasGeometry(game.page);
      assert.ok(Number.isInteger(shape.scale) && shape.scale >= 1, `${shape.width} is whole columns of 320`);
      assert.equal(shape.height, shape.scale * 240, 'rows scaled to 4:3');
      assert.ok(Math.abs(shape.shownWidth - shape.width) < 0.01 && Math.abs(shape.shownHeight - shape.height) < 0.01,
        `shown at ${shape.shownWidth} x ${shape.shownHeight} device pixels`);
      assert.ok(Math.abs(shape.left - Math.round(shape.left)) < 0.01, 'starting on a device pixel');
      assert.equal(shape.unevenColumns, 0);
      // The largest whole scale that fits: one more would not.
      assert.ok((shape.scale + 1) * 320 > shape.screen.width * ratio || (shape.scale + 1) * 240 > shape.screen.height * ratio);
      await game.page.context().close();
    });
  }
});

// A 320 x 200 picture of r, g, b as a monitor shows it `scale` device pixels a column: each
// column `scale` wide, the rows stretched to 240 * scale by whole rows and then linearly down,
// so that a row straddling two picture rows blends them (in 256ths, each byte on its own).
function monitorPicture(rgb, scale) {
  const width = 320 * scale, height = 240 * scale, factor = Math.ceil(height / 200), magnified = factor * 200;
  const out = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; y++) {
    const centre = (2 * y + 1) * magnified - height;
    const at = Math.floor(centre / (2 * height));
    const first = Math.floor(at / factor), next = Math.floor(Math.min(at + 1, magnified - 1) / factor);
    const weight = next === first ? 0 : Math.floor(((centre % (2 * height)) * 256) / (2 * height));
    for (let x = 0; x < width; x++) {
      const a = (first * 320 + Math.floor(x / scale)) * 3, b = (next * 320 + Math.floor(x / scale)) * 3;
      for (let c = 0; c < 3; c++) out[(y * width + x) * 3 + c] = (rgb[a + c] * (256 - weight) + rgb[b + c] * weight) >> 8;
    }
  }
  return out;
}

// What the screen shows of the canvas, in device pixels of r, g, b: the browser decodes its own
// screenshot.
async function shownPixels(page) {
  const png = await page.locator('#canvas').screenshot({ scale: 'device' });
  const { width, height, base64 } = await page.evaluate(async (data) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }), { colorSpaceConversion: 'none' });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const rgba = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let rgb = '';
    for (let i = 0; i < rgba.length; i += 4) rgb += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    return { width: bitmap.width, height: bitmap.height, base64: btoa(rgb) };
  }, png.toString('base64'));
  return { width, height, rgb: Buffer.from(base64, 'base64') };
}

// The first picture whole, and the next one after the parts of the wipe between them.
test('at ratio 1.25 the screen shows the native pictures as a monitor would, device pixel for device pixel', async () => {
  const [logo, intro] = nativeSnapshots(['--seed', String(kSeed)], [[2, 'click 160 100']], [1.5, 4]);
  const game = await newGame('', { deviceScaleFactor: 1.25 });
  await waitOpening(game);
  for (const [name, picture] of [['the logo', logo], ['the first opening picture', intro]]) {
    if (picture === intro) await game.click(160, 100);
    assert.equal(await game.waitPicture(picture), 0, `${name}, picture pixel for picture pixel`);
    await game.page.waitForTimeout(200);
    const shown = await shownPixels(game.page);
    const scale = shown.width / 320;
    assert.ok(Number.isInteger(scale) && shown.height === 240 * scale, `shown at ${shown.width} x ${shown.height}`);
    assert.equal(countDifferent(shown.rgb, monitorPicture(picture, scale)), 0, `${name} on the screen`);
  }
  await game.page.context().close();
});

describe('on a phone the picture fills the height on its side and the width upright', () => {
  for (const [name, viewport, fills] of [
    ['landscape', { width: 844, height: 390 }, 'height'],
    ['portrait', { width: 390, height: 844 }, 'width'],
  ]) {
    test(name, async () => {
      const game = await newGame('', { viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      await waitOpening(game);
      const shape = await canvasGeometry(game.page);
      const side = fills === 'height' ? shape.cssHeight : shape.cssWidth;
      const room = shape.room[fills];
      // Within one step of whole magnification (a third of a picture's width or height in CSS pixels).
      const step = fills === 'height' ? 240 / 3 : 320 / 3;
      assert.ok(side <= room && side > room - step, `${side} of ${room} CSS pixels`);
      await game.page.context().close();
    });
  }
});

test('the game\'s clock stands still while the page is hidden and goes on when it is shown', async () => {
  const game = await newGame();
  await waitOpening(game);
  let from = game.trace.length;
  await game.click(160, 100);
  const first = await game.waitTrace('picture', '"intro1.pcx" 0', { from });
  const shownAt = Date.now();

  const setHidden = (hidden) => game.page.evaluate((hide) => {
    Object.defineProperty(document, 'visibilityState', { value: hide ? 'hidden' : 'visible', configurable: true });
    Object.defineProperty(document, 'hidden', { value: hide, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await game.page.waitForTimeout(200);
  const hidden = await game.stats();
  await game.page.waitForTimeout(3000);
  assert.equal((await game.stats()).turns, hidden.turns, 'the game gets no turns while hidden');
  await setHidden(false);

  from = game.trace.length;
  await game.click(160, 100);
  const second = await game.waitTrace('picture', '"intro2.pcx" 0', { from });
  const realSeconds = (Date.now() - shownAt) / 1000;
  assert.ok(second.t - first.t < realSeconds - 2.5,
    `the game's clock moved ${(second.t - first.t).toFixed(2)} s in ${realSeconds.toFixed(2)} s with 3 s hidden`);
  await game.page.context().close();
});

// The high score file as the browser keeps it for the page's address (IDBFS's own database).
function keptTable(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/zorbles-saves');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const read = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/zorbles-saves/ZORBLES.hi');
      read.onsuccess = () => resolve(read.result ? new TextDecoder().decode(read.result.contents) : '');
      read.onerror = () => reject(read.error);
    };
  }));
}

test('two tabs entering scores at once both keep their entries', async () => {
  const context = await browser.newContext({ viewport: { width: 1000, height: 760 } });
  const games = [new GamePage(await context.newPage()), new GamePage(await context.newPage())];
  const names = ['one', 'two'];
  await Promise.all(games.map((game) => game.open(`${site.url}?${kPageOptions}+*1+%233`)));
  // Until it has once been in front, the browser draws a tab opened behind another about once a
  // second, and the mouse reaches it no more often: too seldom to catch a red pixel.
  for (const game of games) await game.page.bringToFront();
  await Promise.all(games.map((game, i) => reachTest1(game, names[i])));
  await Promise.all(games.map((game) => playTest1(game)));
  await Promise.all(games.map((game) => reachTable(game)));
  await games[0].page.waitForFunction(() => window.Module.zorbles.saves >= 2, null, { timeout: 10000 });
  await games[1].page.waitForFunction(() => window.Module.zorbles.saves >= 2, null, { timeout: 10000 });
  const table = await keptTable(games[0].page);
  for (const name of names) assert.match(table, new RegExp(`^${name.toUpperCase()} `, 'm'), `${name}'s entry in\n${table}`);
  await context.close();
});

test('after the first visit the page starts and plays with the network off, and never keeps /api/', async () => {
  const game = await newGame();
  await waitOpening(game);
  await game.page.evaluate(() => navigator.serviceWorker.ready);
  const api = `${site.url}api/scores`;
  assert.equal(await game.page.evaluate((url) => fetch(url).then((r) => r.status), api), 404);

  await game.page.context().setOffline(true);
  const asked = site.requests.length;
  await game.open(`${site.url}?${kPageOptions}`);
  await waitOpening(game);
  const from = game.trace.length;
  await game.click(160, 100);
  await game.waitTrace('picture', '"intro1.pcx" 0', { from });
  assert.equal(await game.page.evaluate((url) => fetch(url).then(() => 'answered', () => 'failed'), api), 'failed');
  // The browser's own check for a new build of the worker is not the page's to hold back.
  assert.deepEqual(site.requests.slice(asked).filter((path) => path !== '/service_worker.js'), []);
  await game.page.context().close();
});

test('the manifest names the game and its icons, each a PNG of the size it says', async () => {
  const manifest = await (await fetch(`${site.url}manifest.webmanifest`)).json();
  assert.equal(manifest.name, 'Space Zorble Skill Test');
  assert.ok(manifest.icons.some((icon) => icon.sizes === '512x512'), 'an icon large enough to install');
  for (const icon of manifest.icons) {
    const png = Buffer.from(await (await fetch(new URL(icon.src, site.url))).arrayBuffer());
    assert.equal(png.subarray(1, 4).toString(), 'PNG', icon.src);
    assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
  }
});
