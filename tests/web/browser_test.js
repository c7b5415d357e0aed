// The browser build played in headless Chromium (Debian's), driven by playwright-core.
//   node tests/web/browser_test.js SITE_DIR DESKTOP_BINARY [PART...]  (scripts/web --test)
// It serves SITE_DIR on 127.0.0.1 and checks, as a player would see it:
//   - the menu looks like the desktop's menu (colours of a grid of regions), sharp on a
//     high-DPI screen, and the canvas keeps its portrait shape in any tab;
//   - a match started with the mouse pauses when the tab is hidden; Enter starts one too;
//   - two matches played by the bot (?autoplay=2) print their result lines to the page;
//   - a reload keeps the level, the diamonds and the unlock progress (IndexedDB);
//   - a tab closed with a win unclaimed has it claimed at the next start;
//   - in Arabic the menu is mirrored like the desktop's, and a tap starts a match;
//   - the language follows the browser's list unless the player chose one.
// It prints the first load's size and the first frame's time; goals for those live in
// the README, not here.
'use strict';
const { chromium } = require('playwright-core');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');

const site = path.resolve(process.argv[2] || 'build-web/site');
const desktop = process.argv[3];
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'rd-web-test-'));
const W = 540, H = 960;
let failures = 0;

function check(ok, what, detail) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ' (' + detail + ')' : ''}`);
  if (!ok) failures++;
  return ok;
}

// --- a static server for the site, loopback only; it counts what the page loads -------
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
                '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const served = new Map();  // file name -> bytes sent
function serve() {
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    const file = path.resolve(site, '.' + (name === '/' ? '/index.html' : name));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const bytes = fs.readFileSync(file);
    served.set(path.basename(file), bytes);
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-store' });
    res.end(bytes);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- pictures ----------------------------------------------------------------------------
// The desktop's own picture of the menu after the same seconds, for the same language.
function desktopMenu(lang) {
  const out = path.join(work, `desktop-${lang}.png`);
  const data = fs.mkdtempSync(path.join(work, 'data-'));
  const r = childProcess.spawnSync(desktop, ['--screenshot', out, '--after', '3', '--size', `${W}x${H}`,
      '--lang', lang, '--seed', '3', '--data-dir', data, '--quiet'],
      { env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' }, timeout: 120000 });
  if (r.status !== 0) throw new Error(`desktop screenshot failed: ${r.stderr}`);
  return fs.readFileSync(out);
}

// Mean colour of each cell of a COLS x ROWS grid over the picture, worked out in a page.
const COLS = 9, ROWS = 16;
async function grid(page, png, cols = COLS, rows = ROWS) {
  return page.evaluate(async ({ url, cols, rows }) => {
    const img = new Image();
    img.src = url;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = cols * 20;
    c.height = rows * 20;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0, c.width, c.height);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const cells = [];
    for (let r = 0; r < rows; r++) {
      for (let q = 0; q < cols; q++) {
        const sum = [0, 0, 0];
        for (let y = r * 20; y < r * 20 + 20; y++) {
          for (let x = q * 20; x < q * 20 + 20; x++) {
            for (let k = 0; k < 3; k++) sum[k] += px[(y * c.width + x) * 4 + k];
          }
        }
        cells.push(sum.map((s) => s / 400));
      }
    }
    return cells;
  }, { url: 'data:image/png;base64,' + png.toString('base64'), cols, rows });
}

// How well the menu titles' letters agree, in cells of 10 x 10 pixels: the coarse grid
// cannot tell one language from another.
async function titleAgreement(page, a, b) {
  return agreement(await grid(page, a, 54, 96), await grid(page, b, 54, 96), 12, 20, 36, 54);
}

// Where a feature of the picture stands across: the mean x (in 0..1 of the width) of the
// pixels of one colour inside a band of rows (y0..y1, 0..1 of the height); null if none.
const FEATURES = {
  // The top bar's white texts: the level's label is longer than the diamond count.
  topBarTexts: { y0: 0.03, y1: 0.085, colour: 'r > 235 && g > 235 && b > 235' },
  adBadge: { y0: 0.93, y1: 1, colour: 'r > 220 && g > 180 && b < 110' },  // the banner's badge
};
async function featureX(page, png, feature) {
  const f = FEATURES[feature];
  return page.evaluate(async ({ url, y0, y1, colour }) => {
    const img = new Image();
    img.src = url;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = 540;
    c.height = 960;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0, c.width, c.height);
    const top = Math.floor(y0 * c.height), bottom = Math.ceil(y1 * c.height);
    const px = g.getImageData(0, top, c.width, bottom - top).data;
    const match = new Function('r', 'g', 'b', 'return ' + colour + ';');
    let sum = 0, n = 0;
    for (let i = 0; i < px.length; i += 4) {
      if (match(px[i], px[i + 1], px[i + 2])) {
        sum += (i / 4) % c.width;
        n++;
      }
    }
    return n >= 20 ? sum / n / c.width : null;
  }, { url: 'data:image/png;base64,' + png.toString('base64'), ...f });
}

// Share of the cells (of rows first..last) whose mean colours are within `tolerance`.
function agreement(a, b, first = 0, last = ROWS - 1, tolerance = 36, cols = COLS) {
  let same = 0, all = 0;
  for (let r = first; r <= last; r++) {
    for (let q = 0; q < cols; q++) {
      const i = r * cols + q;
      all++;
      if (a[i].every((v, k) => Math.abs(v - b[i][k]) <= tolerance)) same++;
    }
  }
  return same / all;
}

// --- the page --------------------------------------------------------------------------
async function open(context, base, query) {
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.removeAllListeners('pageerror');
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(base + query);
  await page.waitForFunction(() => window.runwayDuel && window.runwayDuel.firstFrameAt !== null,
                             null, { timeout: 60000 });
  return { page, errors };
}

async function canvasShot(page) {
  return page.locator('#canvas').screenshot();
}

// The menu once the loading screen has given way to it: the picture that agrees best
// with the desktop's, taken until one agrees well or 20 s have passed (a loaded machine
// draws fewer frames a second, and the loading screen lasts game time).
async function menuShot(page, reference) {
  const want = await grid(page, reference);
  let best = null, bestScore = -1;
  const until = Date.now() + 20000;
  await page.waitForTimeout(2500);
  do {
    const shot = await canvasShot(page);
    const score = agreement(await grid(page, shot), want);
    if (score > bestScore) [best, bestScore] = [shot, score];
    if (bestScore >= 0.95) break;
    await page.waitForTimeout(250);
  } while (Date.now() < until);
  return best;
}

async function readState(page) {
  await page.waitForFunction(() => window.runwayDuel.ended !== null, null, { timeout: 60000 });
  return page.evaluate(() => JSON.parse(new TextDecoder().decode(Module.FS.readFile('/tmp/state.json'))));
}

let base = '';
const launch = (dir, extra) => chromium.launchPersistentContext(path.join(work, dir), {
  executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox'],
  viewport: { width: W, height: H }, ...extra });
let firstFrame = null;

// English, on a screen of two device pixels to the CSS pixel.
async function menuPart() {
  const refEn = desktopMenu('en');
  const context = await launch('profile-en', { deviceScaleFactor: 2, locale: 'en-US' });
  const { page, errors } = await open(context, base, '?seed=3');
  firstFrame = await page.evaluate(() => window.runwayDuel.firstFrameAt);
  const menuEn = await menuShot(page, refEn);
  fs.writeFileSync(path.join(work, 'web-en.png'), menuEn);
  const gEn = await grid(page, menuEn), gRefEn = await grid(page, refEn);
  const likeDesktop = agreement(gEn, gRefEn);
  check(likeDesktop >= 0.9, 'the menu looks like the desktop menu', `${(likeDesktop * 100).toFixed(0)}% of regions agree`);
  const size = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height, cw: c.clientWidth, ch: c.clientHeight };
  });
  check(Math.abs(size.w - size.cw * 2) <= 2 && Math.abs(size.h - size.ch * 2) <= 2,
        'the canvas has a pixel for each device pixel', JSON.stringify(size));
  // A landscape tab: the canvas stays portrait, centred, the whole height.
  await page.setViewportSize({ width: 1200, height: 700 });
  await page.waitForTimeout(300);
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height, backing: document.getElementById('canvas').height };
  });
  check(Math.abs(box.h - 700) <= 1 && Math.abs(box.w / box.h - 9 / 16) < 0.01 &&
        Math.abs(box.x + box.w / 2 - 600) <= 1 && Math.abs(box.backing - 1400) <= 2,
        'a landscape tab letterboxes the portrait canvas', JSON.stringify(box));
  await page.setViewportSize({ width: W, height: H });
  await page.waitForTimeout(300);

  // A match started with the mouse; hiding the tab pauses it.
  await page.mouse.click(W / 2, H * 0.86);  // Play
  await page.waitForTimeout(2500);
  const running = [await canvasShot(page)];
  await page.waitForTimeout(700);
  running.push(await canvasShot(page));
  check(!running[0].equals(running[1]), 'a click on Play starts a match that moves');
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForTimeout(500);
  const paused = [await canvasShot(page)];
  await page.waitForTimeout(700);
  paused.push(await canvasShot(page));
  const pausedGrid = await grid(page, paused[1]), runningGrid = await grid(page, running[1]);
  check(paused[0].equals(paused[1]) && agreement(pausedGrid, runningGrid) < 0.9,
        'a hidden tab pauses the match and shows the pause panel');
  check(errors.length === 0, 'no page errors', errors.join('; '));
  await context.close();
}

// Two matches by the bot, then a reload: the progress is still there.
async function botPart() {
  const context = await launch('profile-bot', { locale: 'en-US' });
  let { page, errors } = await open(context, base, '?autoplay=2&bot=theme&seed=3');
  await page.waitForFunction(() => window.runwayDuel.ended !== null, null, { timeout: 600000 });
  const game = await page.evaluate(() => ({ ended: window.runwayDuel.ended, results: window.runwayDuel.results }));
  const results = game.results.filter((r) => 'match' in r);
  check(game.ended === 0, 'the bot run ends cleanly', `status ${game.ended}`);
  check(results.length === 2 && results.every((r, i) => r.match === i + 1 && ['win', 'lose'].includes(r.result)),
        'the page reads two result lines', results.map((r) => `${r.match}:${r.result}`).join(' '));
  await page.evaluate(() => Module.storageSettled());
  const last = results[results.length - 1] || { after: {} };
  ({ page } = await open(context, base, '?frames=30&dump-state=1'));
  const state = await readState(page);
  const data = state.DataManager || {}, cloth = state.ClothManager || {};
  check(data.level === last.after.level && data['钻石'] === last.after.diamonds,
        'a reload keeps the level and the diamonds',
        `level ${data.level} / ${last.after.level}, diamonds ${data['钻石']} / ${last.after.diamonds}`);
  const unlock = last.after.unlock || {};
  const kept = (cloth['解锁进度'] || [])[unlock.index];
  check(cloth['当前解锁服装序号'] === unlock.index && Math.abs(kept - unlock.progress) < 1e-3,
        'a reload keeps the unlock progress', `piece ${cloth['当前解锁服装序号']} at ${kept}, was ${unlock.index} at ${unlock.progress}`);
  check(last.after.level > 1 || last.after.diamonds > 0, 'the matches changed the progress at all');
  check(errors.length === 0, 'no page errors', errors.join('; '));
  await context.close();
}

// Arabic, from the browser's language alone, on a touch screen.
async function arabicPart() {
  const refEn = desktopMenu('en'), refAr = desktopMenu('ar');
  const context = await launch('profile-ar', { locale: 'ar', hasTouch: true });
  const { page, errors } = await open(context, base, '?seed=3');
  const menuAr = await menuShot(page, refAr);
  fs.writeFileSync(path.join(work, 'web-ar.png'), menuAr);
  const gAr = await grid(page, menuAr);
  const likeArabic = agreement(gAr, await grid(page, refAr));
  check(likeArabic >= 0.9, 'the Arabic menu looks like the desktop Arabic menu',
        `${(likeArabic * 100).toFixed(0)}% of regions agree`);
  // The top bar and the banner's badge change sides, as they do on the desktop.
  for (const feature of Object.keys(FEATURES)) {
    const ar = await featureX(page, menuAr, feature), en = await featureX(page, refEn, feature);
    const deskAr = await featureX(page, refAr, feature);
    check(ar !== null && en !== null && deskAr !== null && Math.abs(ar - deskAr) < 0.02 &&
          (ar - 0.5) * (en - 0.5) < 0 && Math.abs(ar - en) > 0.2,
          `Arabic mirrors the menu: ${feature}`,
          `at ${ar && ar.toFixed(2)} of the width, desktop ${deskAr && deskAr.toFixed(2)}, English ${en && en.toFixed(2)}`);
  }
  const beforeTap = await canvasShot(page);
  await page.touchscreen.tap(W / 2, H * 0.86);
  await page.waitForTimeout(2500);
  const afterTap = await grid(page, await canvasShot(page));
  check(agreement(afterTap, await grid(page, beforeTap)) < 0.9, 'a tap on Play starts a match');
  check(errors.length === 0, 'no page errors', errors.join('; '));
  await context.close();
}

// The keys work as on the desktop: Enter presses the menu's Play.
async function keysPart() {
  const refEn = desktopMenu('en');
  const context = await launch('profile-keys', { locale: 'en-US' });
  const { page, errors } = await open(context, base, '?seed=3');
  const menu = await grid(page, await menuShot(page, refEn));
  await page.keyboard.press('Enter');
  await page.waitForTimeout(2500);
  check(agreement(await grid(page, await canvasShot(page)), menu) < 0.9, 'Enter on the menu starts a match');
  check(errors.length === 0, 'no page errors', errors.join('; '));
  await context.close();
}

// The browser's languages in order (the first one the game does not speak), and then
// the player's own choice over them.
async function languagePart() {
  const refJa = desktopMenu('ja'), refFr = desktopMenu('fr'), refEn = desktopMenu('en');
  const context = await launch('profile-ja', { locale: 'nl-NL' });
  await context.addInitScript(() => {
    Object.defineProperty(navigator, 'languages', { get: () => ['nl-NL', 'ja-JP', 'fr-FR'] });
  });
  let { page, errors } = await open(context, base, '?seed=3');
  const menuJa = await menuShot(page, refJa);
  fs.writeFileSync(path.join(work, 'web-ja.png'), menuJa);
  const jaJa = await titleAgreement(page, menuJa, refJa), jaEn = await titleAgreement(page, menuJa, refEn);
  check(jaJa >= 0.95 && jaJa > jaEn, 'Dutch then Japanese in the browser: the menu is Japanese',
        `the title agrees ${(jaJa * 100).toFixed(0)}% with Japanese, ${(jaEn * 100).toFixed(0)}% with English`);
  await page.evaluate(async () => {
    // The game ends first, as a reload would end it, so that its exit's save of the
    // preferences comes before this change and not over it.
    Module._RdLeavePage();
    const file = '/data/prefs.json';
    const prefs = Module.FS.analyzePath(file).exists
      ? JSON.parse(new TextDecoder().decode(Module.FS.readFile(file))) : {};
    prefs.string = { ...(prefs.string || {}), PlayerLanguage: 'fr' };
    Module.FS.writeFile(file, JSON.stringify(prefs));
    Module.persistStorage();
    await Module.storageSettled();
  });
  ({ page, errors } = await open(context, base, '?seed=3'));
  const menuFr = await menuShot(page, refFr);
  fs.writeFileSync(path.join(work, 'web-fr.png'), menuFr);
  const frFr = await titleAgreement(page, menuFr, refFr), frJa = await titleAgreement(page, menuFr, refJa);
  check(frFr >= 0.95 && frFr > frJa, 'the player\'s French wins over the browser\'s languages',
        `the title agrees ${(frFr * 100).toFixed(0)}% with French, ${(frJa * 100).toFixed(0)}% with Japanese`);
  check(errors.length === 0, 'no page errors', errors.join('; '));
  await context.close();
}

// A win not yet continued when the tab closes is claimed as Claim would claim it and
// kept, as at every exit of the desktop game: the tab is closed the moment the victory
// popup has been asked for (its event is in the analytics log), and the game opened
// again at once in a new tab, with no wait for IndexedDB.
async function leavingPart() {
  const context = await launch('profile-leave', { locale: 'en-US' });
  let { page, errors } = await open(context, base, '?autoplay=1&bot=theme&seed=3&ads=off');
  await page.waitForFunction(() => ['events', 'attribution'].some((log) => {
    const file = `/data/analytics/${log}.jsonl`;
    return Module.FS.analyzePath(file).exists &&
      new TextDecoder().decode(Module.FS.readFile(file)).includes('Fight Win');
  }), null, { timeout: 300000, polling: 'raf' });
  const before = await page.evaluate(() => ({
    ended: window.runwayDuel.ended, results: window.runwayDuel.results.length }));
  check(before.ended === null && before.results === 0, 'the tab closes with the win still unclaimed',
        JSON.stringify(before));
  check(errors.length === 0, 'no page errors', errors.join('; '));
  // Closed as a player closes it, its leaving handlers run (the call returns before).
  const closed = new Promise((resolve) => page.once('close', resolve));
  await page.close({ runBeforeUnload: true });
  await closed;
  await context.newPage();
  ({ page, errors } = await open(context, base, '?frames=30&dump-state=1'));
  const state = await readState(page);
  const data = state.DataManager || {};
  check(data.level === 1 && data['奖杯'] > 0 && data['钻石'] > 0,
        'the next start has the win claimed: a level on, its trophies and diamonds',
        `level ${data.level}, trophies ${data['奖杯']}, diamonds ${data['钻石']}`);
  check(errors.length === 0, 'no page errors', errors.join('; '));

  // What a page kept in localStorage as it left wins over IndexedDB at the next start,
  // only names in the data folder are written, and it is dropped once IndexedDB has it.
  // (Written from a page of the site that runs no game, so no leaving writes over it.)
  await page.goto(base + 'build-args.js');
  await page.evaluate(() => localStorage.setItem('runway-duel.leaving', JSON.stringify({ files: {
    'prefs.json': btoa('{"int":{"Level":5}}'), '../escaped': btoa('x'), 'a/b': btoa('x') } })));
  ({ page, errors } = await open(context, base, '?frames=30&dump-state=1'));
  const kept = await readState(page);
  const left = await page.evaluate(async () => {
    await Module.storageSettled();
    return { key: localStorage.getItem('runway-duel.leaving'),
             escaped: Module.FS.analyzePath('/escaped').exists || Module.FS.analyzePath('/data/a').exists };
  });
  check((kept.DataManager || {}).level === 5 && !left.escaped,
        'the files kept as the page left are put back, in the data folder only',
        `level ${(kept.DataManager || {}).level}, outside the folder: ${left.escaped}`);
  check(left.key === null, 'and dropped once IndexedDB holds them');
  check(errors.length === 0, 'no page errors', errors.join('; '));
  await context.close();
}

// Parts to run may be named after the two paths (menu keys bot arabic languages leaving); all
// by default.
async function main() {
  const server = await serve();
  base = `http://127.0.0.1:${server.address().port}/`;
  const parts = { menu: menuPart, keys: keysPart, bot: botPart, arabic: arabicPart,
                  languages: languagePart, leaving: leavingPart };
  const chosen = process.argv.slice(4);
  for (const name of chosen.length ? chosen : Object.keys(parts)) {
    if (!parts[name]) throw new Error(`no part ${name}; parts: ${Object.keys(parts).join(' ')}`);
    await parts[name]();
  }
  server.close();

  let total = 0;
  for (const [name, bytes] of served) {
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    total += gz;
    console.log(`     loaded ${name}: ${bytes.length} bytes, ${gz} gzipped`);
  }
  console.log(`     first load: ${(total / 1e6).toFixed(2)} MB gzipped` +
              (firstFrame === null ? '' : `; first frame ${firstFrame.toFixed(0)} ms after navigation`));
  console.log(`     pictures in ${work}`);
  console.log(failures ? `browser test: ${failures} FAILED` : 'browser test: all passed');
  process.exit(failures ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
