// Runs to watch: a real zorbles-hall serves the page at /play/ beside its tables; a run the
// native computer player made is listed, followed from the hall's page by its "watch" link and
// watched in the page to its end, exactly as the native replay plays it, table and all; a run
// played in the page is listed and watched too.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { GamePage, launch } from './game_page.mjs';
import { playTest1, reachTable, reachTest1 } from './game_steps.mjs';
import { recordJournal, startHall, submit } from './real_hall.mjs';

let hall, browser, recorded, listed;
before(async () => {
  hall = await startHall();
  browser = await launch();
  // A short series: one run of test 1 with three chances, then the quit box.
  recorded = recordJournal(['--seed', '5', '--autoplay-runs', '1', '#3']);
  const verdict = await submit(hall, recorded.journal);
  assert.equal(verdict.status, 'accepted', verdict.reason);
  [listed] = verdict.entries;
});
after(async () => {
  await browser?.close();
  await hall?.close();
  recorded?.remove();
});

function traceLines(text) {
  return text.split('\n').filter(Boolean).map((line) => {
    const [, t, kind, rest] = /^(\d+\.\d{3}) (\w+) (.*)$/.exec(line);
    return { t: Number(t), kind, rest };
  });
}

// What the page keeps of the high score file for its address, '' for nothing.
function keptTable(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/zorbles-saves');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      if (!open.result.objectStoreNames.contains('FILE_DATA')) return resolve('');
      const read = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/zorbles-saves/ZORBLES.hi');
      read.onsuccess = () => resolve(read.result ? new TextDecoder().decode(read.result.contents) : '');
      read.onerror = () => reject(read.error);
    };
  }));
}

async function newPage() {
  const context = await browser.newContext({ viewport: { width: 1000, height: 760 } });
  const game = new GamePage(await context.newPage());
  game.complaints = [];
  game.page.on('pageerror', (error) => game.complaints.push(error.message));
  return game;
}

test('a listed run is watched from the hall\'s page to its end, as the native replay plays it', async () => {
  const game = await newPage();
  await game.page.goto(`${hall.url}/?player=computer`);
  assert.equal(await game.page.getAttribute('a:text-is("play")', 'href'), '/play/');
  const watch = game.page.locator('table').first().locator('a:text-is("watch")');
  assert.equal(await watch.getAttribute('href'), `/play/?--watch+/api/journals/${listed.submission}`);
  // Faster than it was played, and with the trace in the console to compare.
  await watch.evaluate((link) => { link.href += '+--speed+16+--trace+-'; });
  await watch.click();
  await game.page.waitForFunction(() => document.body.classList.contains('watched'), null, { timeout: 60000 });

  const native = traceLines(recorded.replayTrace);
  assert.deepEqual(game.trace.map(({ t, kind, rest }) => `${t.toFixed(3)} ${kind} ${rest}`),
    native.map(({ t, kind, rest }) => `${t.toFixed(3)} ${kind} ${rest}`), 'the page played the journal as the native replay does');
  // The table at the run's end shows the listed entry, highlighted: name, score, date and time.
  const line = `${listed.name.padEnd(15)} ${String(listed.score + 1000000).slice(-6)} ` +
    `${listed.date.slice(0, 6)}${listed.date.slice(8)} ${listed.time}`;
  assert.ok(game.trace.some((l) => l.kind === 'text' && l.rest.endsWith(` 12 ${JSON.stringify(line)}`)),
    `the table shows ${line}`);

  const end = await game.page.evaluate(() => ({
    note: document.querySelector('header p').textContent,
    canvas: getComputedStyle(document.getElementById('canvas')).display,
  }));
  assert.match(end.note, /^The end of the recorded run\./);
  assert.equal(end.canvas, 'block', 'the last screen stays');
  const ended = await game.stats();
  await game.page.waitForTimeout(500);
  assert.equal((await game.stats()).turns, ended.turns, 'nothing runs after the end');
  assert.equal(await keptTable(game.page), '', 'the watcher\'s own table is not the watched one\'s');
  assert.deepEqual(game.complaints, []);
  await game.page.context().close();
});

test('a watch is heard at the recorded speed only; Space holds it, and Esc ends it where it stands', async () => {
  const game = await newPage();
  await game.open(`${hall.url}/play/?--watch+/api/journals/${listed.submission}+--trace+-`);
  // The first picture of the opening (the logo, or its blue form), at the recorded speed.
  await game.page.waitForFunction(() => window.Module?.zorbles?.frames > 0, null, { timeout: 15000 });
  const sounding = () => game.page.evaluate(() => window.Module.zorbles.soundingBlocks);
  await game.page.mouse.click(500, 400);  // the browser's sound starts at a click; the game never sees it
  await game.page.waitForFunction(() => window.Module.zorbles.soundingBlocks > 5, null, { timeout: 10000 });
  await game.page.keyboard.press('+');
  await game.page.waitForTimeout(1500);
  const muted = await sounding();
  await game.page.waitForTimeout(1000);
  assert.equal(await sounding(), muted, 'silent at twice the speed');
  await game.page.keyboard.press('-');

  await game.page.keyboard.press('Space');
  await game.page.waitForTimeout(300);
  const held = game.trace.length;
  await game.page.waitForTimeout(1500);
  assert.equal(game.trace.length, held, 'nothing happens while paused');
  await game.page.keyboard.press('Space');
  const deadline = Date.now() + 10000;
  while (game.trace.length === held && Date.now() < deadline) await game.page.waitForTimeout(100);
  assert.ok(game.trace.length > held, 'it goes on after a second Space');
  await game.page.keyboard.press('Escape');
  await game.page.waitForFunction(() => document.body.classList.contains('watched'), null, { timeout: 10000 });
  const last = game.trace.at(-1).t;
  assert.ok(last < traceLines(recorded.replayTrace).at(-1).t, `ended at ${last} s, before the journal`);
  assert.deepEqual(game.complaints, []);
  await game.page.context().close();
});

test('a run played in the page is listed by the hall and watched in the page to where its journal ends', async () => {
  const player = await newPage();
  await player.open(`${hall.url}/play/?--seed+5+--trace+-+*1+%233`);
  await reachTest1(player, 'ann');
  const points = await playTest1(player);
  await reachTable(player);
  let entry;
  for (let i = 0; i < 300 && !entry; i++) {
    entry = (await (await fetch(`${hall.url}/api/scores`)).json()).entries.find((e) => e.name === 'ANN');
    if (!entry) await player.page.waitForTimeout(200);
  }
  assert.ok(entry, 'the page\'s run is listed among people\'s');
  assert.equal(entry.score, points);

  const game = await newPage();
  await game.page.goto(`${hall.url}/play/?--watch+/api/journals/${entry.submission}+--speed+16+--trace+-`);
  await game.page.waitForFunction(() => document.body.classList.contains('watched'), null, { timeout: 60000 });
  // The copy the page sent ends where the run wrote its table: the session went on from there.
  assert.match(await game.page.textContent('header p'), /^The journal ends here: its session went on\./);
  assert.ok(game.shownText(`Your Score: ${points}`), 'the watch shows the run as it was played');
  assert.deepEqual(game.complaints, []);
  await game.page.context().close();
  await player.page.context().close();
});

describe('a journal that cannot be watched is said on the page', () => {
  for (const [what, address, message] of [
    ['not listed', '/api/journals/0123456789abcdef', /^zorbles: cannot fetch the journal \/api\/journals\/0123456789abcdef: the site answered 404/],
    ['from another site', 'http://example.invalid/session.zj', /not on this page's own site/],
    ['garbled', '/play/garbled.zj', /^zorbles: the journal \/play\/garbled\.zj cannot be played: /],
  ]) {
    test(what, async () => {
      const game = await newPage();
      await game.page.route((url) => url.pathname === '/play/garbled.zj',
        (route) => route.fulfill({ body: 'ZORBLJ and then nonsense' }));
      await game.page.goto(`${hall.url}/play/?--watch+${address}`);
      await game.page.waitForFunction(() => document.body.classList.contains('bad-options'), null, { timeout: 15000 });
      assert.match(await game.page.textContent('#option-message'), message);
      assert.deepEqual(game.complaints, []);
      await game.page.context().close();
    });
  }
});
