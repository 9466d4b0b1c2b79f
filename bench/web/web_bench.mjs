// The page in headless Chromium: the time from navigation to the demo's
// first page in the canvas, the site's bytes gzipped, the CPU of the page
// while the player waits at a page end, and the time from a key to the
// frame that shows it. Uses the browser tests' server, launch and native
// pictures (tests/web/browser, its node_modules installed).
//
//   node bench/web/web_bench.mjs   (LP_NATIVE_BUILD, LP_WEB_BUILD, LP_CHROMIUM as for those tests;
//                                   LP_RUNS first-screen runs, 10 unless given;
//                                   LP_WEB_SITE_WITHOUT_DEMO, see below)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { demo, launch, nativePictures, press, serve, site } from '../../tests/web/browser/page.mjs';

const runs = Number(process.env.LP_RUNS || 10);
const waitSeconds = 10;

// What the tests' helpers expect of a test: somewhere to put their clean-ups.
const cleanups = [];
const t = { after: (f) => cleanups.push(f) };

function gzipped(bytes) { return zlib.gzipSync(bytes, { level: 9 }).length; }
const kb = (n) => (n / 1024).toFixed(1) + ' KB';

function stats(values) {
  const s = [...values].sort((a, b) => a - b);
  const median = s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
  return `min ${s[0].toFixed(1)}, median ${median.toFixed(1)}, max ${s[s.length - 1].toFixed(1)}`;
}

// Runs in the page before its own script: every picture the player puts in
// the canvas is timed (performance.now, from navigation start), with the
// start of the animation frame it was put in, if any; the first KEEP
// pictures are kept whole, later ones only as long as the next needs them
// to tell whether it changed.
function watch(keep) {
  window.lpBench = { presents: [], inFrame: null };
  // Whether a picture is put inside an animation frame's callbacks (then that
  // frame paints it) or between frames (then the next one does).
  const realFrame = window.requestAnimationFrame;
  window.requestAnimationFrame = function (f) {
    return realFrame.call(window, (ts) => {
      window.lpBench.inFrame = ts;
      try { f(ts); } finally { window.lpBench.inFrame = null; }
    });
  };
  const real = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (data, ...rest) {
    const at = performance.now();
    real.call(this, data, ...rest);
    const b = window.lpBench;
    const n = b.presents.length;
    const last = n ? b.presents[n - 1] : null;
    let changed = true;
    if (last && last.pixels.length === data.data.length) {
      changed = false;
      for (let i = 0; i < data.data.length; i++) if (data.data[i] !== last.pixels[i]) { changed = true; break; }
    }
    const p = { at, frame: b.inFrame, changed, pixels: new Uint8Array(data.data) };
    b.presents.push(p);
    if (n >= 2 && n - 2 >= keep) b.presents[n - 2].pixels = null;
  };
}

// In the page: when the first of the kept pictures that shows the demo's
// first page (WANTED, base64 RGBA) was put in the canvas (it is painted
// when the task or animation frame that put it ends); with something
// blinking there, its other phase counts as that page too.
function firstScreen(wanted) {
  const want = Uint8Array.from(atob(wanted), (c) => c.charCodeAt(0));
  const ps = window.lpBench.presents.filter((p) => p.pixels);
  const same = (a, b) => a && b && a.length === b.length && a.every((v, i) => v === b[i]);
  const k = ps.findIndex((p) => same(p.pixels, want));
  if (k < 0) return null;
  const other = ps[k + 2] && same(ps[k + 2].pixels, want) ? ps[k + 1].pixels : null;
  const i = ps.findIndex((p) => same(p.pixels, want) || same(p.pixels, other));
  return { at: ps[i].at, put: ps[0].at };
}

const browser = await launch();
if (browser.why) {
  console.log(`web: Chromium cannot start here: ${browser.why.message.split('\n')[0]}`);
  process.exit(1);
}
let failed = false;
try {
  const url = await serve(t) + '/';
  console.log(`web: ${(await browser.version())}`);

  // (2) The site's bytes, as a server would send them gzipped.
  const wasm = fs.readFileSync(path.join(site, 'lessonplay.wasm'));
  const glue = fs.readFileSync(path.join(site, 'lessonplay.js'));
  const html = fs.readFileSync(path.join(site, 'index.html'));
  const demoFiles = fs.readdirSync(demo, { recursive: true }).map((r) => path.join(demo, r))
    .filter((f) => fs.statSync(f).isFile()).sort();
  const demoBytes = Buffer.concat(demoFiles.map((f) => fs.readFileSync(f)));
  const total = gzipped(wasm) + gzipped(glue) + gzipped(html);
  console.log(`web: site gzipped: wasm ${kb(gzipped(wasm))} (${kb(wasm.length)} raw), ` +
    `JS glue ${kb(gzipped(glue))} (${kb(glue.length)}), page ${kb(gzipped(html))} (${kb(html.length)}); ` +
    `total ${kb(total)}`);
  console.log(`web: the demo built into the wasm: ${demoFiles.length} files, ${kb(demoBytes.length)} raw, ` +
    `${kb(gzipped(demoBytes))} gzipped as one stream`);

  // The same player built on a one-file lesson instead of the demo, when
  // LP_WEB_SITE_WITHOUT_DEMO names its site folder.
  const bare = process.env.LP_WEB_SITE_WITHOUT_DEMO;
  if (bare) {
    const w = fs.readFileSync(path.join(bare, 'lessonplay.wasm'));
    const g = fs.readFileSync(path.join(bare, 'lessonplay.js'));
    console.log(`web: without the demo: wasm ${kb(gzipped(w))} gzipped (${kb(w.length)} raw); with the ` +
      `glue and the page ${kb(gzipped(w) + gzipped(g) + gzipped(html))}`);
  }

  // (1) First screen: a fresh browser context (nothing cached) per run, then
  // a reload in it (the wasm from the cache).
  const first = nativePictures(t, demo, 'snap', ['DEMO.CNF'])[0];
  const wanted = Buffer.from(first.data).toString('base64');
  const cold = [], warm = [], firstPut = [];
  for (let i = 0; i < runs; i++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1000, height: 700 });
    await page.evaluateOnNewDocument(watch, 40);
    for (const at of [cold, warm]) {
      if (at === cold) await page.goto(url);
      else await page.reload();
      await page.waitForFunction(() => performance.now() > 1500, { timeout: 20000 });
      const b = await page.evaluate(firstScreen, wanted);
      if (!b) throw new Error('the canvas never showed the demo\'s first page');
      at.push(b.at);
      firstPut.push(b.put);
    }
    await context.close();
  }
  console.log(`web: first screen, fresh context (${runs} runs): put in the canvas at ${stats(cold)} ms`);
  console.log(`web: the player's first picture of all, either way: ${stats(firstPut)} ms`);
  console.log(`web: first screen, reload (${runs} runs): put in the canvas at ${stats(warm)} ms`);

  // (3) CPU while the player waits at the end of the demo's second page
  // (nothing blinking, cursor off).
  const page = await browser.newPage();
  t.after(() => page.close());
  await page.setViewport({ width: 1000, height: 700 });
  await page.evaluateOnNewDocument(watch, 0);
  await page.goto(url);
  await page.waitForFunction(() => window.lpBench.presents.length > 0, { timeout: 20000 });
  await page.focus('#screen');
  await new Promise((ok) => setTimeout(ok, 300));
  await press(page, 'n');
  // The page types its last lines slowly: the wait begins once no picture came for 1.5 s.
  await page.waitForFunction(() => {
    const p = window.lpBench.presents;
    return performance.now() - p[p.length - 1].at > 1500;
  }, { timeout: 30000, polling: 100 });
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics
    .map((m) => [m.name, m.value]));
  const m0 = await metrics();
  const presents0 = await page.evaluate(() => window.lpBench.presents.length);
  await new Promise((ok) => setTimeout(ok, waitSeconds * 1000));
  const m1 = await metrics();
  const presents1 = await page.evaluate(() => window.lpBench.presents.length);
  const wall = m1.Timestamp - m0.Timestamp;
  const pct = (k) => (100 * (m1[k] - m0[k]) / wall).toFixed(3);
  console.log(`web: waiting at a page end for ${wall.toFixed(1)} s: TaskDuration ${pct('TaskDuration')} % ` +
    `of a core, ScriptDuration ${pct('ScriptDuration')} %, ${presents1 - presents0} pictures put`);

  // (4) Key to frame: on the third page's name field, letters and
  // Backspaces that each change one cell; the key's event time in the page,
  // the first changed picture after it, and the frames that started in between
  // (a rAF loop counts them while this runs).
  await press(page, 'n');
  await new Promise((ok) => setTimeout(ok, 1000));
  await page.evaluate(() => {
    window.lpFrames = [];
    const loop = (ts) => { window.lpFrames.push(ts); if (!window.lpFramesStop) requestAnimationFrame(loop); };
    requestAnimationFrame(loop);
    window.lpKeys = [];
    document.addEventListener('keydown', (e) => window.lpKeys.push(e.timeStamp), true);
  });
  const latencies = [], toPaint = [], framesBetween = [];
  for (let i = 0; i < 20; i++) {
    const keysBefore = await page.evaluate(() => window.lpKeys.length);
    await press(page, i % 2 ? 'Backspace' : 'a');
    await new Promise((ok) => setTimeout(ok, 150));
    const r = await page.evaluate((k) => {
      const at = window.lpKeys[k];
      const p = window.lpBench.presents.find((x) => x.at >= at && x.changed);
      if (!p) return null;
      // The frame that paints it, and the frames that began after the key before that one.
      const paint = p.frame ?? window.lpFrames.find((f) => f > p.at);
      return { ms: p.at - at, toPaint: paint - at, frames: window.lpFrames.filter((f) => f > at && f < paint).length };
    }, keysBefore);
    if (r) { latencies.push(r.ms); toPaint.push(r.toPaint); framesBetween.push(r.frames); }
  }
  await page.evaluate(() => { window.lpFramesStop = true; });
  const intervals = await page.evaluate(() => window.lpFrames.slice(1).map((f, i) => f - window.lpFrames[i]));
  console.log(`web: key to changed picture (${latencies.length} of 20 keys): ${stats(latencies)} ms; ` +
    `to the start of the frame that paints it: ${stats(toPaint)} ms; painted in the first frame after ` +
    `the key: ${framesBetween.filter((f) => f === 0).length} of ${framesBetween.length} (frame interval ` +
    `${stats(intervals)} ms)`);
  if (latencies.length < 20) failed = true;
} catch (err) {
  console.log(`web: failed: ${err.stack}`);
  failed = true;
} finally {
  for (const f of cleanups.reverse()) await f();
  await browser.close();
}
process.exit(failed ? 1 : 0);
