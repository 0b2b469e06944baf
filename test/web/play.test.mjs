// The browser build played in headless Chromium, served from 127.0.0.1 as any static server would.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { GamePage, countDifferent, kSite, launch, nativeSnapshots } from './game_page.mjs';
import { answerQuitBox, kNameBoard, kSeed, playTest1, reachTable, reachTest1 } from './game_steps.mjs';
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

async function newGame(switches = '') {
  const context = await browser.newContext({ viewport: { width: 1000, height: 760 } });
  const game = new GamePage(await context.newPage());
  await game.open(`${site.url}?${kPageOptions}${switches}`);
  return game;
}

test('the opening shows the pictures the native game draws, and clicks and keys move it on', async () => {
  // The native game, same seed: the logo, and the first opening picture after a click.
  const [logo, intro] = nativeSnapshots(['--seed', String(kSeed)], [[2, 'click 160 100']], [1.5, 4]);
  assert.notEqual(countDifferent(logo, intro), 0);

  const game = await newGame();
  await game.waitTrace('picture', '"pemlogo.pcx" 0', { timeout: 15000 }).catch(() =>
    game.waitTrace('picture', '"pemblue.pcx" 0', { timeout: 1000 }));
  assert.equal(await game.waitPicture(logo), 0, 'the logo, pixel for pixel');
  await game.page.evaluate(() => { window.keptAcrossKeys = true; });

  const mark = game.trace.length;
  await game.click(160, 100);
  await game.waitTrace('picture', '"intro1.pcx" 0', { from: mark });
  assert.equal(await game.waitPicture(intro), 0, 'the first opening picture, pixel for pixel');
  assert.equal((await game.stats()).audio, 'running', 'the click unlocked the sound');
  // The opening's trill plays under the pictures.
  await game.page.waitForFunction(() => window.Module.zorbles.soundingBlocks > 10, null, { timeout: 5000 });

  // F5 opens the how-to picture and does not reload the page; Enter puts the opening picture
  // back as it was, and another moves on.
  let from = game.trace.length;
  await game.page.keyboard.press('F5');
  await game.waitTrace('picture', '"how2.pcx" 0', { from });
  assert.equal(await game.page.evaluate(() => window.keptAcrossKeys), true, 'the page was not reloaded');
  assert.equal(game.navigations, 1);
  await game.page.keyboard.press('Enter');
  assert.equal(await game.waitPicture(intro), 0, 'back to the opening picture');
  from = game.trace.length;
  await game.page.keyboard.press('Enter');
  await game.waitTrace('picture', '"intro2.pcx" 0', { from });
  await game.page.context().close();
});

test('F1 F5 F7 F9 F10 Esc and Enter go to the game and never to the browser', async () => {
  const game = await newGame();
  await game.waitTrace('picture', '"pemlogo.pcx" 0', { timeout: 15000 }).catch(() =>
    game.waitTrace('picture', '"pemblue.pcx" 0', { timeout: 1000 }));
  await game.page.evaluate(() => {
    window.browserSaw = [];
    addEventListener('keydown', (event) => { if (!event.defaultPrevented) window.browserSaw.push(event.key); });
  });
  for (const key of ['F1', 'F5', 'F7', 'F9', 'F10', 'Escape', 'Enter']) {
    await game.page.keyboard.press(key);
    await game.page.waitForTimeout(100);
  }
  await game.page.keyboard.press('F12');
  assert.deepEqual(await game.page.evaluate(() => window.browserSaw), ['F12'], 'only F12 is the browser\'s');
  assert.equal(game.navigations, 1, 'F5 did not reload the page');
  await game.page.context().close();
});

test('test 1 is played by clicking red pixels read from the canvas, and the quit box ends the game', async () => {
  const game = await newGame('+*1+%233');
  await reachTest1(game);
  await playTest1(game);
  const from = game.trace.length;
  await game.page.keyboard.press('Escape');
  await game.waitTrace('text', '12 12 15 "Quit?   YES     NO"', { from }).catch(() => {});
  assert.ok(game.trace.slice(from).some((l) => l.kind === 'text' && l.rest.endsWith('"Quit?   YES     NO"')),
    'Esc opened the quit box');
  await answerQuitBox(game, 'y');
  await game.page.waitForFunction(() => document.body.classList.contains('text-screen'), null, { timeout: 10000 });
  await game.page.context().close();
});

test('the name board, a run of test 1, the table of high scores, and both files kept across a reload',
  { skip: !kNameBoard && 'the game has no name board yet' }, async () => {
    const game = await newGame('+*1+%233');
    await reachTest1(game, 'web');
    const points = await playTest1(game);
    const entry = (line) => /^0 \d+ 0 12 "WEB +0*\d+ /.test(line.rest);
    const shown = (await reachTable(game)).find(entry);
    assert.ok(shown, 'the new entry highlighted in the table');
    assert.equal(Number(/"WEB +0*(\d+) /.exec(shown.rest)[1]), points);
    await game.page.waitForFunction(() => window.Module.zorbles.saves >= 2, null, { timeout: 10000 });

    // After a reload an empty name on the board stands for the last player's, and the table
    // still holds the score from before.
    await game.open(`${site.url}?${kPageOptions}+*1+%233`);
    await reachTest1(game);
    await playTest1(game);
    const table = await reachTable(game);
    assert.ok(table.some(entry), 'the new entry under the name kept in the player file');
    assert.ok(table.some((l) => new RegExp(`^0 \\d+ 0 (12|15) "WEB +0*${points} `).test(l.rest)),
      'the score from before the reload');
    await game.page.context().close();
  });
