// The ways through the game a player takes: past the opening and the name board, through a run
// of test 1 by clicking red pixels read from the canvas, to the table of high scores.
import assert from 'node:assert/strict';
import { nativeTrace } from './game_page.mjs';

export const kSeed = 5;
export const kPointAway = [300, 30];  // moves every wait on and lands on no button of the main loop
export const kRed = [255, 85, 85];  // colour 12 of the standard colours
export const kBesideTheBoard = [160, 60];  // moves the opening on and lands on no key of the name board

// The name board comes with the opening once the game has one.
function gameHasNameBoard() {
  const clicks = Array.from({ length: 12 }, (_, i) => [i + 1, `click ${kBesideTheBoard.join(' ')}`]);
  return nativeTrace(['--seed', String(kSeed)], clicks).includes('"What is your name?"');
}
export const kNameBoard = gameHasNameBoard();

// Clicks beside everything until the trace shows `text`.
export async function clickAwayUntil(game, text, from = 0, { seconds = 90, at = kPointAway } = {}) {
  for (let i = 0; i < seconds / 0.7; i++) {
    if (game.shownText(text, from)) return;
    await game.click(...at);
    await game.page.waitForTimeout(700);
  }
  const last = game.trace.slice(-5).map((l) => `${l.t} ${l.kind} ${l.rest}`).join('\n');
  assert.fail(`no "${text}" on the screen; the trace ends\n${last}`);
}

// Answers the quit box with a key. The box drops what was typed while it was drawn, so a key
// pressed the moment its text shows can be lost: the answer waits until the box stands.
export async function answerQuitBox(game, key) {
  await game.page.waitForTimeout(300);
  await game.page.keyboard.press(key);
}

// Moves the opening on, past the name board if the game has one, to the instructions of test 1.
export async function reachTest1(game, name = '') {
  if (kNameBoard) {
    await clickAwayUntil(game, 'What is your name?', 0, { at: kBesideTheBoard });
    await game.page.waitForTimeout(1000);  // keys pressed while the board opens are dropped
    await game.page.keyboard.type(name, { delay: 100 });
    const from = game.trace.length;
    await game.page.keyboard.press('Enter');
    // The board plays its tune when it takes the name. On a machine loaded to the full, an Enter
    // was once seen to go missing there; a second one then does the work.
    const confirmed = () => game.trace.slice(from).some((l) => l.rest === '"mbmlt255o3l64cdefgabagfedcdefgabagfedcdefgab"');
    for (let tries = 0; tries < 3 && !confirmed(); tries++) {
      await game.page.waitForTimeout(3000);
      if (!confirmed()) await game.page.keyboard.press('Enter');
    }
    assert.ok(confirmed(), 'the board took the name');
  }
  await clickAwayUntil(game, 'Click mouse to start!', game.trace.length);
}

// The first red pixel of test 1's play area in a picture of r, g, b, or null.
export function findRed(rgb) {
  for (let y = 50; y <= 172; y++) {
    for (let x = 31; x <= 275; x++) {
      const i = (y * 320 + x) * 3;
      if (rgb[i] === kRed[0] && rgb[i + 1] === kRed[1] && rgb[i + 2] === kRed[2]) return [x, y];
    }
  }
  return null;
}

async function clickRedUntil(game, endText, from) {
  let clicks = 0;
  while (!game.shownText(endText, from)) {
    const rgb = await game.pixels();
    const spot = findRed(rgb);
    if (spot) {
      await game.click(...spot);
      clicks++;
    } else {
      // The drawn pointer follows the mouse, so the page presents frames for it as well.
      await game.moveTo(31 + ((clicks * 37 + rgb[0]) % 245), 50 + ((clicks * 23) % 123), { steps: 3 });
    }
    await game.page.waitForTimeout(spot ? 150 : 30);
  }
  return clicks;
}

// Plays one run of test 1 from its instructions to its summary; returns the points scored.
export async function playTest1(game) {
  const from = game.trace.length;
  await game.click(...kPointAway);
  await game.page.waitForTimeout(300);
  await game.click(...kPointAway);
  const before = await game.stats();
  const startedAt = Date.now();
  const clicks = await clickRedUntil(game, 'Session Test 1 Over', from);
  const seconds = (Date.now() - startedAt) / 1000;
  const now = await game.stats();
  const rate = (count) => (count / seconds).toFixed(1);
  const longest = Math.max(16.7, ...now.animation.late.filter((l) => l.at > before.now).map((l) => l.gap));
  console.log(`test 1: ${clicks} clicks on red in ${seconds.toFixed(1)} s; the page presented ` +
    `${rate(now.frames - before.frames)} frames a second, the browser drew ` +
    `${rate(now.animation.frames - before.animation.frames)}, at most ${longest.toFixed(0)} ms apart`);
  const points = game.trace.slice(from).filter((l) => l.kind === 'music' && l.rest === '"MBMNT255L64O3CGCGCGCG"');
  assert.ok(points.length >= 1, `a point for a click on red (${clicks} clicks)`);
  // The summary's lines reach the console one by one: its score can come a while after its first.
  const score = await game.waitShown(/^Your Score: /, { from });
  assert.equal(score, `Your Score: ${points.length}`, 'the summary counts the points');
  return points.length;
}

// From the summary to the table of high scores, shown whole.
export async function reachTable(game) {
  const from = game.trace.length;
  await clickAwayUntil(game, 'High Scores', from);
  await game.waitTrace('text', '0 22 8 14 "Click Mouse To Continue"', { from });
  return game.trace.slice(from).filter((l) => l.kind === 'text');
}
