// The game's own pointer in the page: the pointer lock and the warps it lets hold, the Esc that
// ends a lock, a finger as a touchpad, and Alt+Enter as full screen.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { GamePage, kSite, launch } from './game_page.mjs';
import { answerQuitBox, findRed, kNameBoard, kPointAway, kSeed, reachTest1 } from './game_steps.mjs';
import { serve } from './static_server.mjs';

const kPageOptions = `--seed+${kSeed}+--trace+-`;
const kPoint = '"MBMNT255L64O3CGCGCGCG"';  // the jingle of a point
const kQuitBox = '"Quit?   YES     NO"';
// Test 1 throws the pointer beside the play area, halfway down, to the right or the left.
const kThrownTo = [[285, 111], [21, 111]];

let site, browser;
before(async () => {
  site = await serve(kSite);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await site?.close();
});

// `lock: false` is a browser that refuses the lock; `touch` a phone's screen.
async function newGame(switches = '', { lock = true, touch = false } = {}) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 760 }, hasTouch: touch });
  const page = await context.newPage();
  if (!lock) {
    await page.addInitScript(() => {
      Element.prototype.requestPointerLock = function () {
        document.dispatchEvent(new Event('pointerlockerror'));
        return Promise.reject(new DOMException('refused', 'NotAllowedError'));
      };
    });
  }
  const game = new GamePage(page);
  await game.open(`${site.url}?${kPageOptions}${switches}`);
  return game;
}

async function until(game, what, condition, timeout = 20000) {
  const deadline = Date.now() + timeout;
  while (!(await condition())) {
    if (Date.now() > deadline) assert.fail(`waited ${timeout} ms for ${what}`);
    await game.page.waitForTimeout(50);
  }
}

async function atTheLogo(game) {
  await game.waitTrace('picture', '"pemlogo.pcx" 0', { timeout: 15000 }).catch(() =>
    game.waitTrace('picture', '"pemblue.pcx" 0', { timeout: 1000 }));
}

// Past the logo with a click, which takes the lock, to the first opening picture.
async function atTheFirstPicture(game) {
  await atTheLogo(game);
  const from = game.trace.length;
  await game.click(160, 100);
  await game.waitTrace('picture', '"intro1.pcx" 0', { from });
}

const quitBoxShown = (game, from) => game.trace.slice(from).some((l) => l.kind === 'text' && l.rest.endsWith(kQuitBox));

for (const { how, lock } of [{ how: 'in the lock', lock: true }, { how: 'with the lock refused', lock: false }]) {
  test(`test 1 throws the pointer out after a scoring click, ${how}: a press without moving scores nothing`, async () => {
    const game = await newGame('+*1+%233', { lock });
    await reachTest1(game);
    assert.equal((await game.pointer()).locked, lock);
    const from = game.trace.length;
    await game.click(...kPointAway);
    await game.page.waitForTimeout(300);
    await game.click(...kPointAway);
    const points = () => game.trace.slice(from).filter((l) => l.kind === 'music' && l.rest === kPoint).length;

    // Red may be buried between reading the canvas and the click: click red until one scores.
    await until(game, 'a point for a click on red', async () => {
      if (points() > 0) return true;
      const spot = findRed(await game.pixels());
      if (spot) await game.click(...spot);
      await game.page.waitForTimeout(spot ? 400 : 50);
      return points() > 0;
    }, 40000);
    const thrown = (p) => kThrownTo.some(([x, y]) => p.x === x && p.y === y);
    await until(game, 'the pointer thrown out', async () => thrown(await game.pointer()), 5000);
    const out = await game.pointer();

    await game.page.mouse.down();
    await game.page.mouse.up();
    await game.page.waitForTimeout(1500);
    assert.equal(points(), 1, 'the press where the mouse already was scored nothing');
    assert.deepEqual(await game.pointer(), out, 'the press left the pointer where it was thrown');
    await game.page.context().close();
  });
}

// The browser ends a lock on Esc and tells the page no more than that the lock ended: a test
// ends it the same way, and sets the scene around it as the browser would.
const kLockEnds = [
  { how: 'by Esc', end: () => document.exitPointerLock(), key: true },
  {
    how: 'by leaving full screen',
    end: async () => {
      await document.body.requestFullscreen();
      await document.exitFullscreen();
      document.exitPointerLock();
    },
    key: false,
  },
  {
    how: 'by losing the focus',
    end: () => {
      dispatchEvent(new Event('blur'));
      document.exitPointerLock();
    },
    key: false,
  },
];

for (const { how, end, key } of kLockEnds) {
  test(`a lock ended ${how} ${key ? 'opens the quit box, and the next click locks again' : 'delivers no key'}`, async () => {
    const game = await newGame();
    await atTheFirstPicture(game);
    await until(game, 'the lock', async () => (await game.pointer()).locked, 5000);
    const from = game.trace.length;
    await game.page.evaluate(end);
    await until(game, 'the lock to end', async () => !(await game.pointer()).locked, 5000);
    if (!key) {
      await game.page.waitForTimeout(1500);
      assert.ok(!quitBoxShown(game, from), 'no quit box');
      assert.ok(!game.trace.slice(from).some((l) => l.kind === 'picture'), 'the opening stayed where it was');
    } else {
      await until(game, 'the quit box', async () => quitBoxShown(game, from), 5000);
      await answerQuitBox(game, 'n');
      await game.page.waitForTimeout(500);
      await game.click(...kPointAway);
      await until(game, 'the lock again', async () => (await game.pointer()).locked, 5000);
    }
    await game.page.context().close();
  });
}

// A finger on the screen through the browser's own touch input.
async function fingers(game) {
  const cdp = await game.page.context().newCDPSession(game.page);
  const box = await game.page.locator('#canvas').boundingBox();
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  // A drag that lands on picture pixel `from` and goes as far as `by` picture pixels.
  const drag = async (from, by) => {
    const start = await game.pagePoint(...from);
    const far = { x: (by[0] * box.width) / 320, y: (by[1] * box.height) / 200 };
    await touch('touchStart', [start]);
    for (let step = 1; step <= 4; step++)
      await touch('touchMove', [{ x: start.x + (far.x * step) / 4, y: start.y + (far.y * step) / 4 }]);
    await touch('touchEnd', []);
  };
  const tap = async () => {
    const middle = await game.pagePoint(160, 100);
    await game.page.touchscreen.tap(middle.x, middle.y);
  };
  // Drags the pointer to a picture pixel from wherever it stands, the finger landing in the middle.
  const bring = async (x, y) => {
    const at = await game.pointer();
    await drag([160, 100], [x - at.x, y - at.y]);
  };
  return { drag, tap, bring };
}

test('a finger drags the pointer by its own motion as on a touchpad, and a tap clicks where the pointer stands', async () => {
  const game = await newGame('', { touch: true });
  await atTheLogo(game);
  const { drag } = await fingers(game);
  const from = game.trace.length;
  const start = await game.pointer();
  await drag([250, 150], [100, 60]);
  const first = await game.pointer();
  assert.deepEqual([first.x - start.x, first.y - start.y], [100, 60], 'moved by the finger, not to it');
  await drag([20, 20], [-30, 20]);
  const second = await game.pointer();
  assert.deepEqual([second.x - first.x, second.y - first.y], [-30, 20]);
  await game.page.waitForTimeout(500);
  assert.ok(!game.trace.slice(from).some((l) => l.kind === 'picture'), 'a drag is no click');

  const far = await game.pagePoint(300, 190);
  await game.page.touchscreen.tap(far.x, far.y);
  await game.waitTrace('picture', '"intro1.pcx" 0', { from });
  assert.deepEqual(await game.pointer(), second, 'the tap clicked where the pointer stood');
  assert.equal((await game.pointer()).locked, false, 'a finger takes no lock');
  await game.page.context().close();
});

test('the name board is typed by touch: a letter and the finish key', { skip: !kNameBoard && 'the game has no name board yet' }, async () => {
  const game = await newGame('', { touch: true });
  const { tap, bring } = await fingers(game);
  await atTheLogo(game);
  await until(game, 'the name board', async () => {
    if (!game.shownText('What is your name?')) await tap();
    await game.page.waitForTimeout(700);
    return game.shownText('What is your name?');
  }, 60000);
  await game.page.waitForTimeout(1000);  // a click while the board opens is dropped
  const from = game.trace.length;
  await bring(300, 110);  // Z
  await tap();
  await game.waitTrace('text', '0 9 7 15 "Z"', { from, timeout: 5000 });
  await bring(155, 105);  // finish
  await tap();
  await game.waitTrace('music', '"mbmlt255o3l64cdefgabagfedcdefgabagfedcdefgab"', { from, timeout: 5000 });
  await game.page.context().close();
});

test('Alt+Enter switches full screen on and off, keeps the lock, and is no Enter to the game', async () => {
  const game = await newGame();
  await atTheFirstPicture(game);
  await until(game, 'the lock', async () => (await game.pointer()).locked, 5000);
  const from = game.trace.length;
  const fullScreen = () => game.page.evaluate(() =>
    document.fullscreenElement === document.getElementById('canvas').parentElement);

  await game.page.keyboard.press('Alt+Enter');
  await until(game, 'full screen', fullScreen, 5000);
  await game.page.keyboard.press('Alt+Enter');
  await until(game, 'full screen to end', async () => !(await fullScreen()), 5000);
  await game.page.waitForTimeout(1000);
  assert.equal((await game.pointer()).locked, true, 'still locked');
  assert.ok(!game.trace.slice(from).some((l) => l.kind === 'picture'), 'the opening did not move on');
  assert.ok(!quitBoxShown(game, from), 'no Esc from the lock');

  // The page's own full screen button calls the same function.
  await game.page.evaluate(() => window.zorblesToggleFullscreen());
  await until(game, 'full screen by the page', fullScreen, 5000);
  await game.page.context().close();
});
