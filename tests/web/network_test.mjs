// The page's network: the remote settings fetched through the browser against local
// servers, each answer checked in the game's own log lines.
//   node tests/web/network_test.mjs SITE      (SITE: build-web/site; scripts/web --test)
// Needs playwright-core (NODE_PATH) and Debian's chromium. Only 127.0.0.1 is used.
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';

// Through require, which looks in NODE_PATH (where scripts/web puts playwright-core);
// an import would not.
const { chromium } = createRequire(import.meta.url)('playwright-core');

const site = path.resolve(process.argv[2] || '');
if (!process.argv[2] || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: network_test.mjs SITE (a folder with index.html)');
  process.exit(2);
}

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

function listen(handler) {
  return new Promise((resolve) => {
    const server = http.createServer(handler);
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

// The page, from its folder.
const pages = await listen((req, res) => {
  const name = path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
  const file = path.join(site, name === '/' ? 'index.html' : name);
  if (!file.startsWith(site + path.sep) || !fs.existsSync(file)) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});

// The settings server: one behaviour per first path segment.
const held = [];
const api = await listen((req, res) => {
  const kind = req.url.split('/')[1];
  const cors = kind === 'nocors' ? {} : { 'Access-Control-Allow-Origin': '*' };
  if (kind === 'silent') {
    held.push(res);  // never answers; ended when the test ends
    return;
  }
  const body = kind === 'big' ? JSON.stringify({ pad: 'x'.repeat(300 * 1024) })
                              : JSON.stringify({ answer: 'not a number', pace: 3 });
  res.writeHead(200, { ...cors, 'Content-Type': 'application/json' });
  res.end(body);
});
const apiBase = `http://127.0.0.1:${api.address().port}`;

// A port nobody listens on: bound, then closed.
const closed = await listen(() => {});
const closedPort = closed.address().port;
await new Promise((r) => closed.close(r));

// (what the settings point at, a line the game must log, a line it must not)
const cases = [
  ['answered', `${apiBase}/ok`, 'key "answer" is not an integer', 'remote settings not loaded'],
  ['no CORS header', `${apiBase}/nocors`, 'failed: no answer (the browser tells no reason', null],
  ['larger than the limit', `${apiBase}/big`, 'is larger than 262144 bytes', null],
  ['closed port', `http://127.0.0.1:${closedPort}`, 'failed: no answer', null],
  ['no answer in time', `${apiBase}/silent`, 'failed: timed out after 15000 ms', null],
];

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
let failures = 0;
await Promise.all(cases.map(async ([name, address, want, unwanted]) => {
  const page = await browser.newPage({ viewport: { width: 540, height: 960 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const settings = JSON.stringify({ remoteSettings: { address, environment: 'production' } });
  // Before the page's own script makes the module: a settings file of this case's, in
  // the page's file system, and the flag that reads it.
  await page.addInitScript((text) => {
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set: (m) => {
        module = m;
        if (m.rdNetworkTest) return;  // the module's own script assigns it again
        m.rdNetworkTest = true;
        m.arguments = (m.arguments || []).concat(['--settings', '/net/settings.json']);
        m.preRun = [() => {
          FS.mkdir('/net');
          FS.writeFile('/net/settings.json', text);
        }].concat(m.preRun || []);
      },
    });
  }, settings);
  await page.goto(`http://127.0.0.1:${pages.address().port}/?lang=en`);
  const seen = await page.waitForFunction(
    (line) => window.runwayDuel && window.runwayDuel.log.some((l) => l.includes(line)),
    want, { timeout: 30000 }).then(() => true, () => false);
  const log = await page.evaluate(() => (window.runwayDuel ? window.runwayDuel.log : []));
  const bad = unwanted && log.some((l) => l.includes(unwanted));
  if (!seen || bad) {
    failures++;
    console.error(`FAIL ${name}: wanted "${want}"${bad ? `, not "${unwanted}"` : ''}; the log:\n  ` +
                  log.filter((l) => /remote|HTTP/.test(l)).concat(errors).join('\n  '));
  } else {
    console.log(`ok   ${name}`);
  }
  await page.close();
}));
await browser.close();
held.forEach((res) => res.destroy());
api.close();
pages.close();
process.exit(failures ? 1 : 0);
