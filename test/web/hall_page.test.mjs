// The page served by a hall (a stand-in inside the test): each run end that wrote the table sends
// the session's journal, which the native game replays to the same table; a copy the hall could
// not take waits in the browser for the next visit; a refusal is said once and dropped; the day's
// challenge starts on the hall's seed; a page without a hall sends nothing and offers no challenge.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { GamePage, kNative, kSite, launch } from './game_page.mjs';
import { playTest1, reachTable, reachTest1 } from './game_steps.mjs';
import { kRefusal, standInHall } from './hall_stand_in.mjs';
import { serve } from './static_server.mjs';

const kSwitches = '--trace+-+*1+%233';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

async function newGame(url) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 760 } });
  const game = new GamePage(await context.newPage());
  game.complaints = [];
  game.page.on('console', (message) => {
    if (message.type() !== 'log') game.complaints.push(`${message.type()}: ${message.text()}`);
  });
  game.page.on('pageerror', (error) => game.complaints.push(`error: ${error.message}`));
  await game.open(url);
  return game;
}

// One run of test 1 to the table, which the run end wrote.
async function playToTable(game, name = 'web') {
  await reachTest1(game, name);
  await playTest1(game);
  await reachTable(game);
}

async function until(what, condition, timeout = 15000) {
  const deadline = Date.now() + timeout;
  while (!(await condition())) {
    assert.ok(Date.now() < deadline, `waited in vain for ${what}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

// The table as the page keeps it, and the copies the page keeps for the hall.
const pageTable = (game) => game.page.evaluate(() => new TextDecoder().decode(FS.readFile('/zorbles/ZORBLES.hi')));
const keptCopies = (game) => game.page.evaluate(() => new Promise((resolve, reject) => {
  const request = indexedDB.open('zorbles-hall', 1);
  request.onsuccess = () => {
    if (!request.result.objectStoreNames.contains('outbox')) return resolve([]);
    const all = request.result.transaction('outbox').objectStore('outbox').getAll();
    all.onsuccess = () => resolve(all.result.map((copy) => ({ name: copy.name, bytes: copy.journal.length })));
    all.onerror = () => reject(all.error);
  };
  request.onerror = () => reject(request.error);
}));
const hallLine = (game) => game.page.evaluate(() => {
  const line = document.getElementById('hall-line');
  return line.checkVisibility() ? line.textContent : '';
});

// The native game replays the journal in a folder of the pictures: the table it writes, and the
// seed its trace names. A journal of a session still going is cut short, and says so.
function replay(journal) {
  const folder = mkdtempSync(join(tmpdir(), 'zorbles-hall-page-'));
  cpSync(join(kNative, 'run'), folder, { recursive: true });
  writeFileSync(join(folder, 'page.zj'), journal);
  const run = spawnSync(join(kNative, 'zorbles'), ['--replay', 'page.zj', '--trace', 'trace.txt'],
    { cwd: folder, encoding: 'utf8' });
  assert.match(run.stderr, /the recording was cut short/, 'the replay follows the page to its last record');
  const trace = readFileSync(join(folder, 'trace.txt'), 'utf8');
  return { table: readFileSync(join(folder, 'ZORBLES.hi'), 'utf8'), seed: / run seed (\d+) /.exec(trace)?.[1] };
}

describe('the page served by a hall', () => {
  let hall;
  before(async () => { hall = await standInHall(kSite); });
  after(async () => { await hall?.close(); });

  test('the daily challenge starts on the hall\'s seed; the run end sends its journal, which replays to the table',
    async () => {
      hall.answer = 'take';
      hall.submissions.length = 0;
      const game = await newGame(`${hall.url}play/?--seed+5+${kSwitches}`);
      await game.page.waitForSelector('#daily', { state: 'visible' });
      await game.page.click('#daily');
      await game.page.waitForURL((url) => url.search === `?--seed+${hall.seed}+--trace+-+*1+%233`);
      game.trace = [];
      await game.page.waitForFunction(() => !document.body.classList.contains('text-screen'), null, { timeout: 15000 });
      await playToTable(game);
      await until('the submission', () => hall.submissions.length === 1);
      const [sent] = hall.submissions;
      assert.equal(sent.type, 'application/octet-stream');
      const replayed = replay(sent.body);
      assert.equal(replayed.seed, String(hall.seed), 'the journal began on the day\'s seed');
      assert.equal(replayed.table, await pageTable(game), 'the replay wrote the table the page wrote');
      await until('the copy dropped once taken', async () => (await keptCopies(game)).length === 0);
      await game.page.waitForTimeout(1000);
      assert.equal(hall.submissions.length, 1, 'sent once');
      assert.equal(await hallLine(game), '');
      assert.deepEqual(game.complaints, []);
      await game.page.context().close();
    });

  for (const [how, cut, mend] of [
    ['offline', (game) => game.page.context().setOffline(true), (game) => game.page.context().setOffline(false)],
    ['the hall busy', () => { hall.answer = 'busy'; }, () => {}],
    ['the hall not answering', () => { hall.answer = 'silent'; }, () => {}],
  ]) {
    test(`${how}, the copy waits in the browser and goes at the next visit`, async () => {
      hall.answer = 'take';
      hall.submissions.length = 0;
      const url = `${hall.url}play/?--seed+5+${kSwitches}`;
      const game = await newGame(url);
      await game.page.waitForSelector('#daily', { state: 'visible' });
      await cut(game);
      await playToTable(game);
      await until('the copy kept', async () => (await keptCopies(game)).length === 1);
      const [kept] = await keptCopies(game);
      const tried = hall.submissions.length;
      assert.equal(tried, how === 'offline' ? 0 : 1);

      hall.answer = 'take';
      await mend(game);
      await game.open(url);
      await until('the kept copy sent', () => hall.submissions.length === tried + 1);
      const sent = hall.submissions.at(-1);
      assert.equal(sent.answer, 'take');
      assert.equal(sent.body.length, kept.bytes, 'the copy kept from the visit before');
      assert.equal(replay(sent.body).table, await pageTable(game));
      await until('the copy dropped once taken', async () => (await keptCopies(game)).length === 0);
      assert.equal(await hallLine(game), '', 'a hall that could not take it is no refusal');
      await game.page.context().close();
    });
  }

  test('a refused copy is said once on the page, dropped, and not sent again', async () => {
    hall.answer = 'refuse';
    hall.submissions.length = 0;
    const url = `${hall.url}play/?--seed+5+${kSwitches}`;
    const game = await newGame(url);
    await playToTable(game);
    await until('the submission', () => hall.submissions.length === 1);
    await until('the line', async () => (await hallLine(game)) !== '');
    assert.equal(await hallLine(game), `The hall refused a session's scores: ${kRefusal}.`);
    await until('the copy dropped', async () => (await keptCopies(game)).length === 0);

    hall.answer = 'take';
    await game.open(url);
    await game.page.waitForSelector('#daily', { state: 'visible' });
    await game.page.waitForTimeout(2000);
    assert.equal(hall.submissions.length, 1, 'not sent again');
    assert.equal(await hallLine(game), '');
    await game.page.context().close();
  });
});

describe('a page without a hall sends nothing and offers no daily challenge', () => {
  for (const [where, start] of [
    ['a static server', async () => {
      const site = await serve(kSite);
      return { url: site.url, asked: () => site.requests, close: site.close };
    }],
    ['a static server holding the site under /play/', async () => {
      const hall = await standInHall(kSite, { hasHall: false });
      return { url: `${hall.url}play/`, asked: () => hall.requests, close: hall.close };
    }],
  ]) {
    test(where, async () => {
      const server = await start();
      try {
        const game = await newGame(`${server.url}?--seed+5+${kSwitches}`);
        await playToTable(game);
        await game.page.waitForTimeout(2000);
        assert.equal(await game.page.locator('#daily').isVisible(), false);
        const api = server.asked().filter((path) => path.includes('/api/'));
        assert.ok(api.every((path) => path.endsWith(' /api/daily')), `only the question whether a hall is there: ${api}`);
        assert.deepEqual(await keptCopies(game), []);
        await game.page.context().close();
      } finally {
        await server.close();
      }
    });
  }
});
