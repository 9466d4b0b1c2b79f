// What the page's tests share: the site served on 127.0.0.1, the system's
// Chromium, and the pictures the native player's renderer draws of the
// same chapter and keys (lessonplay --png-dir), to compare the canvas with.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../../..');
export const nativeBuild = process.env.LP_NATIVE_BUILD || path.join(repo, 'build');
export const webBuild = process.env.LP_WEB_BUILD || path.join(repo, 'build-web');
export const site = path.join(webBuild, 'site');
export const demo = path.join(nativeBuild, 'demo');
const nativeLessonplay = path.join(nativeBuild, 'apps/lessonplay/lessonplay');
const chromium = process.env.LP_CHROMIUM || '/usr/bin/chromium';

export function tempDir(t) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lp-page-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  return dir;
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.zip': 'application/zip' };

// The site, and EXTRA ({'/name': file}) beside it, on 127.0.0.1.
export async function serve(t, extra = {}) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const name = decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname);
    const file = extra[name] || path.join(site, path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404);
        res.end();
        return;
      }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      res.end(data);
    });
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  t.after(() => new Promise((ok) => {
    server.close(ok);
    server.closeAllConnections();
  }));
  return `http://127.0.0.1:${server.address().port}`;
}

// The system's Chromium, headless; nothing when it cannot start at all
// (the reason in WHY.message).
export async function launch() {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  try {
    return await puppeteer.launch({ executablePath: chromium, headless: true, args });
  } catch (err) {
    return { why: err };
  }
}

// A page on URL, 1000x700 (the canvas at its own size), with the page's
// messages kept in page.log; BEFORE runs in it before its own script, and
// its downloads go to DOWNLOADS when given.
export async function open(t, browser, url, before, downloads) {
  const page = await browser.newPage();
  t.after(() => page.close());
  if (downloads) {
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  }
  page.log = [];
  page.on('console', (m) => page.log.push(m.text()));
  page.on('pageerror', (e) => page.log.push("page error: " + e.message + e.stack));
  await page.setViewport({ width: 1000, height: 700 });
  if (before) await page.evaluateOnNewDocument(before);
  await page.goto(url);
  return page;
}

// The native player's pictures of KEYS played in a copy of LESSON with ARGS
// (in LESSON itself, what the run writes kept there, when INPLACE).
export function nativePictures(t, lesson, keys, args, { inPlace = false } = {}) {
  const dir = tempDir(t);
  const copy = inPlace ? lesson : path.join(dir, 'lesson');
  if (!inPlace) fs.cpSync(lesson, copy, { recursive: true });
  try {
    execFileSync(nativeLessonplay, ['--no-programs', '--png-dir', path.join(dir, 'png'), '--keys', keys,
      ...args], { cwd: copy, stdio: 'ignore' });
  } catch (err) {
    // The script's end (3) and a break (255) end a run as asked.
    if (err.status !== 3 && err.status !== 255) throw err;
  }
  return fs.readdirSync(path.join(dir, 'png')).sort()
    .map((name) => PNG.sync.read(fs.readFileSync(path.join(dir, 'png', name))));
}

// Waits until the canvas shows PICTURE dot for dot (the blink and cursor
// phases come round by themselves), in the cells from column FROMCOL on
// only when given; on failure the canvas is written to a file named in
// the error, the picture beside it.
export async function expectPicture(page, picture, what, { limitMs = 15000, fromCol = 1 } = {}) {
  const expected = Buffer.from(picture.data).toString('base64');
  const t0 = Date.now();
  const differing = await page.evaluate(async (b64, limit, fromX) => {
    const want = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const canvas = document.getElementById('screen');
    const ctx = canvas.getContext('2d', { willReadFrequently: true });
    const end = performance.now() + limit;
    let best = Infinity;
    for (;;) {
      if (canvas.width === 720 && canvas.height === 400) {
        const got = ctx.getImageData(0, 0, 720, 400).data;
        let n = 0;
        for (let i = 0; i < got.length; i += 4) {
          if ((i >> 2) % 720 < fromX) continue;
          if (got[i] !== want[i] || got[i + 1] !== want[i + 1] || got[i + 2] !== want[i + 2]) n++;
        }
        if (n === 0) return 0;
        best = Math.min(best, n);
      }
      if (performance.now() > end) return best;
      await new Promise((ok) => setTimeout(ok, 10));
    }
  }, expected, limitMs, (fromCol - 1) * 9);
  if (process.env.LP_PAGE_TIMES) console.error(`${what}: ${Date.now() - t0} ms`);
  if (differing !== 0) {
    const shot = path.join(os.tmpdir(), `lp-page-canvas-${process.pid}-${Date.now()}.png`);
    const url = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
    fs.writeFileSync(shot, Buffer.from(url.split(',')[1], 'base64'));
    fs.writeFileSync(shot.replace(/\.png$/, '-native.png'), PNG.sync.write(picture));
    throw new Error(`${what}: the canvas never showed the native picture (${differing} dots differ ` +
      `at best; the canvas is in ${shot}, the native picture beside it; the page said: ${page.log.join(' | ')})`);
  }
}

// Where the middle of cell COL, ROW (from 1) is on the page.
export async function cellPoint(page, col, row) {
  const box = await (await page.$('#screen')).boundingBox();
  const k = box.width / 720;
  return { x: box.x + ((col - 1) * 9 + 4.5) * k, y: box.y + ((row - 1) * 16 + 8) * k };
}

// Keys as the page's keyboard gives them: 'n', 'Enter', 'F1', 'Ctrl-C', or
// {text: 'Ann'}.
export async function press(page, key) {
  if (typeof key === 'object') return page.keyboard.type(key.text);
  const ctrl = /^Ctrl-(.)$/.exec(key);
  if (ctrl) {
    await page.keyboard.down('Control');
    await page.keyboard.press('Key' + ctrl[1].toUpperCase());
    return page.keyboard.up('Control');
  }
  return page.keyboard.press(key);
}

// The page's exit code once the player has ended.
export async function exitCode(page, limitMs = 10000) {
  await page.waitForFunction(() => document.getElementById('status').dataset.exit !== undefined,
    { timeout: limitMs });
  return Number(await page.$eval('#status', (s) => s.dataset.exit));
}

// The demo with its first chapter replaced by CHAPTER (lines, written with
// CR LF, or the bytes of a chapter file), as a folder.
export function demoWithIntro(t, chapter) {
  const dir = path.join(tempDir(t), 'LESSON');
  fs.cpSync(demo, dir, { recursive: true });
  fs.writeFileSync(path.join(dir, 'INTRO.chp'),
    Buffer.isBuffer(chapter) ? chapter : chapter.join('\r\n') + '\r\n');
  return dir;
}

// FOLDER packed as a zip at ZIP, its names as NAME(relative path) gives them.
export function zipFolder(folder, zip, name = (p) => p) {
  const script = `
import os, sys, zipfile
folder, out = sys.argv[1], sys.argv[2]
names = sys.stdin.read().split('\\n')
with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
    for rel, inside in zip(names[0::2], names[1::2]):
        z.write(os.path.join(folder, rel), inside)
`;
  const rels = fs.readdirSync(folder, { recursive: true })
    .filter((r) => fs.statSync(path.join(folder, r)).isFile());
  execFileSync('python3', ['-c', script, folder, zip],
    { input: rels.flatMap((r) => [r, name(r)]).join('\n') });
}
