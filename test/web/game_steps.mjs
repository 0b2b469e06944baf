// The ways through the game a player takes before a test: past the opening and the name board.
import assert from 'node:assert/strict';
import { nativeTrace } from './game_page.mjs';

export const kSeed = 5;
export const kPointAway = [300, 30];  // moves every wait on and lands on no button of the main loop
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
