// A stand-in for zorbles-hall on 127.0.0.1: the built site under /play/, the day's seed at
// /api/daily, and /api/submissions answering as the test sets it: 'take' (202), 'refuse' (400),
// 'busy' (503) or 'silent' (no answer at all). `hasHall: false` makes /api/ answer 404, as a
// static server holding the site under /play/ would.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

export const kRefusal = 'the journal was recorded by another version';

// Resolves once it listens. `submissions` lists every POST as { answer, body }, in order.
export function standInHall(site, { seed = 4242, hasHall = true } = {}) {
  const hall = { answer: 'take', seed, submissions: [], requests: [], silent: [] };
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    hall.requests.push(`${request.method} ${path}`);
    if (path.startsWith('/api/')) return api(hall, hasHall, path, request, response);
    if (!path.startsWith('/play/')) {
      response.writeHead(404);
      return response.end();
    }
    const file = join(site, path.slice('/play'.length).replace(/\/$/, '/index.html'));
    readFile(file).then((body) => {
      response.writeHead(200, { 'content-type': kTypes[extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    }, () => {
      response.writeHead(404);
      response.end();
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      hall.url = `http://127.0.0.1:${server.address().port}/`;
      hall.close = () => {
        hall.silent.forEach((held) => held.destroy());
        server.closeAllConnections();
        return new Promise((done) => server.close(done));
      };
      resolve(hall);
    });
  });
}

function json(response, status, value) {
  response.writeHead(status, { 'content-type': 'application/json' });
  response.end(JSON.stringify(value));
}

function api(hall, hasHall, path, request, response) {
  if (!hasHall) {
    response.writeHead(404);
    return response.end();
  }
  if (request.method === 'GET' && path === '/api/daily') return json(response, 200, { day: '2026-12-21', seed: hall.seed });
  if (request.method !== 'POST' || path !== '/api/submissions') return json(response, 404, { error: 'no such thing' });
  const chunks = [];
  request.on('data', (chunk) => chunks.push(chunk));
  request.on('end', () => {
    const answer = hall.answer;
    hall.submissions.push({ answer, body: Buffer.concat(chunks), type: request.headers['content-type'] });
    switch (answer) {
      case 'take': return json(response, 202, { id: String(hall.submissions.length), status: 'pending' });
      case 'refuse': return json(response, 400, { error: kRefusal });
      case 'busy': return json(response, 503, { error: 'the hall is busy' });
      default: hall.silent.push(request.socket);
    }
  });
}
