// A real zorbles-hall of the native release build on a free port of 127.0.0.1, with a data
// folder of its own and the built page at /play/, and a journal recorded by the native game.
import { execFileSync, spawn } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { kNative, kSite } from './game_page.mjs';

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Resolves to { url, log, close } once the hall says it serves; another program taking the
// port between the probe and the start is met by trying again.
export async function startHall() {
  const data = mkdtempSync(join(tmpdir(), 'zorbles-hall-'));
  for (let tries = 0; tries < 5; tries++) {
    const port = await freePort();
    const hall = spawn(join(kNative, 'zorbles-hall'), ['--port', String(port), '--data', data,
      '--pictures', join(kNative, 'run'), '--site', kSite, '--workers', '2'], { stdio: ['ignore', 'pipe', 'pipe'] });
    let log = '';
    const serving = await new Promise((resolve) => {
      const take = (chunk) => {
        log += chunk;
        if (log.includes('serving on')) resolve(true);
      };
      hall.stdout.on('data', take);
      hall.stderr.on('data', take);
      hall.once('exit', () => resolve(false));
    });
    if (serving) {
      return {
        url: `http://127.0.0.1:${port}`,
        log: () => log,
        close: () => new Promise((done) => {
          hall.once('exit', () => {
            rmSync(data, { recursive: true, force: true });
            done();
          });
          hall.kill('SIGTERM');
        }),
      };
    }
    if (!log.includes('cannot listen')) throw new Error(`the hall did not start: ${log}`);
  }
  throw new Error('no free port for the hall');
}

// Runs the native game in a copy of its run folder, so its files stay out of the build.
export function runNativeIn(args) {
  const folder = mkdtempSync(join(tmpdir(), 'zorbles-native-'));
  cpSync(join(kNative, 'run'), folder, { recursive: true });
  execFileSync(join(kNative, 'zorbles'), args, { cwd: folder, stdio: 'ignore' });
  return folder;
}

// A journal of the native game, the trace of its headless replay and the folder both are in.
export function recordJournal(args) {
  const folder = runNativeIn(['--headless', '--record', 'session.zj', ...args]);
  execFileSync(join(kNative, 'zorbles'), ['--replay', 'session.zj', '--trace', 'replay.txt'], { cwd: folder, stdio: 'ignore' });
  return {
    journal: readFileSync(join(folder, 'session.zj')),
    replayTrace: readFileSync(join(folder, 'replay.txt'), 'utf8'),
    remove: () => rmSync(folder, { recursive: true, force: true }),
  };
}

// Posts a journal and waits for its verdict.
export async function submit(hall, journal) {
  const posted = await fetch(`${hall.url}/api/submissions`, {
    method: 'POST', body: journal, headers: { 'Content-Type': 'application/octet-stream' },
  });
  if (posted.status !== 202) throw new Error(`the hall answered ${posted.status}: ${await posted.text()}`);
  const { id } = await posted.json();
  for (let i = 0; i < 600; i++) {
    const state = await (await fetch(`${hall.url}/api/submissions/${id}`)).json();
    if (state.status !== 'pending') return state;
    await new Promise((wake) => setTimeout(wake, 100));
  }
  throw new Error(`submission ${id} still pending`);
}
