// What the page costs the machine in Chromium: the processor time of all the browser's processes
// (read from /proc) as a share of one core, while the game waits on a picture, while test 1 is
// played, and after the game has ended, with the frames presented and the turns the game gave the
// browser a second. tools/measure_page.sh runs it.
import { readFileSync, readdirSync } from 'node:fs';
import { GamePage, kSite, launch } from './game_page.mjs';
import { kPointAway, kSeed, reachTest1 } from './game_steps.mjs';
import { serve } from './static_server.mjs';

const kSeconds = Number(process.env.MEASURE_SECONDS ?? 30);
const kSettleMillis = 3000;
const kTicks = 100;  // the kernel's clock ticks a second (getconf CLK_TCK)

// utime + stime of every process below this one (the browser and its helpers), in ticks, by the
// kind of process (renderer, gpu-process, utility:audio, browser...).
function browserTicks() {
  const root = process.pid;
  const parent = new Map(), ticks = new Map(), kinds = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const command = readFileSync(`/proc/${name}/cmdline`, 'utf8');
      const type = /--type=([\w-]+)/.exec(command)?.[1] ?? 'browser';
      const sub = /--utility-sub-type=[\w.]*?(\w+)\.mojom/.exec(command)?.[1];
      parent.set(Number(name), Number(fields[1]));
      ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
      kinds.set(Number(name), sub ? `${type}:${sub}` : type);
    } catch {
      // The process ended while we looked.
    }
  }
  const inTree = (pid) => {
    for (let p = pid; p > 1; p = parent.get(p)) if (p === root) return true;
    return false;
  };
  const byKind = new Map();
  for (const [pid, t] of ticks) {
    if (pid === root || !inTree(pid)) continue;
    byKind.set(kinds.get(pid), (byKind.get(kinds.get(pid)) ?? 0) + t);
  }
  return byKind;
}

async function measure(game, name, during = async () => {}) {
  await game.page.waitForTimeout(kSettleMillis);
  const { frames, turns } = await game.stats();
  const before = browserTicks(), startedAt = Date.now();
  while (Date.now() - startedAt < kSeconds * 1000) await during();
  const seconds = (Date.now() - startedAt) / 1000;
  const after = browserTicks();
  const percent = (ticks) => ((ticks / kTicks / seconds) * 100).toFixed(1);
  const kinds = [...after].map(([kind, t]) => [kind, t - (before.get(kind) ?? 0)]).filter(([, t]) => t > 0);
  const total = kinds.reduce((sum, [, t]) => sum + t, 0);
  const done = await game.stats();
  const presented = (done.frames - frames) / seconds, turned = (done.turns - turns) / seconds;
  console.log(`${name.padEnd(8)} ${percent(total).padStart(5)} % of a core, ${presented.toFixed(1)} frames a second presented, ` +
    `${turned.toFixed(0)} turns a second ` +
    `(${kinds.map(([kind, t]) => `${kind} ${percent(t)}`).join(', ')})`);
}

const site = await serve(process.env.ZORBLES_SITE ?? kSite);
const browser = await launch();
try {
  const context = await browser.newContext({ viewport: { width: 1000, height: 760 } });
  const game = new GamePage(await context.newPage(), { countFrames: false });
  await game.open(`${site.url}?--seed+${kSeed}+--trace+-+*1`);
  await reachTest1(game);
  await measure(game, 'wait');
  await game.click(...kPointAway);
  await game.page.waitForTimeout(300);
  await game.click(...kPointAway);
  await measure(game, 'test 1');
  await game.page.keyboard.press('Escape');
  await game.page.waitForTimeout(1000);
  await game.page.keyboard.press('y');
  await game.page.waitForFunction(() => document.body.classList.contains('text-screen'), null, { timeout: 15000 });
  await measure(game, 'ended');
} finally {
  await browser.close();
  await site.close();
}
