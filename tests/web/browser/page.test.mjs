// The page in headless Chromium: the demo played by keys and by mouse shows
// in the canvas, dot for dot, what the native player's renderer draws of
// the same chapter and keys; a break ends a chapter that loops without end;
// a player waiting at a page end runs no timer and no animation frame;
// lessons open from a zip and a folder; what the learner writes survives
// a reload.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  cellPoint, demo, demoWithIntro, exitCode, expectPicture, launch, nativePictures, open, press,
  serve, tempDir, zipFolder,
} from './page.mjs';

let browser;
let why = '';
before(async () => {
  const launched = await launch();
  if (launched.why) why = `Chromium cannot start here: ${launched.why.message.split('\n')[0]}`;
  else browser = launched;
});
after(async () => { if (browser) await browser.close(); });

// A test that needs the browser; skipped, with the reason, where it cannot start.
function inBrowser(name, body) {
  test(name, async (t) => {
    if (!browser) return t.skip(why);
    return body(t);
  });
}

// Plays STEPS ([keys, native script for them, {unseen}]) on PAGE, each
// step's picture compared with the native player's for the same script
// (not an unseen one's).
async function playSteps(t, page, lesson, args, steps) {
  const script = steps.map((s) => s[1] + ' snap').join(' ');
  const pictures = nativePictures(t, lesson, 'snap ' + script, args);
  await expectPicture(page, pictures[0], 'the first page');
  for (let i = 0; i < steps.length; i++) {
    await steps[i][0]();
    if (!steps[i][2]?.unseen) await expectPicture(page, pictures[i + 1], `after ${steps[i][1]}`);
  }
}

describe('the demo in the page', () => {
  inBrowser('played by keys, it shows the native pictures dot for dot', async (t) => {
    const page = await open(t, browser, await serve(t) + '/');
    const keys = (...ks) => async () => { for (const k of ks) await press(page, k); };
    await playSteps(t, page, demo, ['DEMO.CNF'], [
      [keys('n'), '"n"'],
      [keys('n'), '"n"'],
      [keys({ text: 'Ann' }, 'Enter'), '"Ann" Enter'],
      [keys('Enter'), 'Enter'],
    ]);
  });

  inBrowser('played by mouse, it shows the native pictures dot for dot', async (t) => {
    const page = await open(t, browser, await serve(t) + '/');
    // A click on the bar's Next; then the mouse leaves the canvas, which
    // hides the pointer the native pictures do not draw.
    const click = (col, row) => async () => {
      const p = await cellPoint(page, col, row);
      await page.mouse.click(p.x, p.y);
      await page.mouse.move(5, 5);
    };
    await playSteps(t, page, demo, ['DEMO.CNF'], [
      [click(70, 25), 'click:70,25'],
      [click(70, 25), 'click:70,25'],
    ]);
  });

  inBrowser('waiting at a page end, it runs no timer and no animation frame', async (t) => {
    // Every timer and animation frame the page runs is counted.
    const count = () => {
      window.lpCallbacks = 0;
      const wrap = (name) => {
        const real = window[name];
        window[name] = function (f, ...rest) {
          return real.call(window, typeof f === 'function'
            ? function (...a) { window.lpCallbacks++; return f.apply(this, a); } : f, ...rest);
        };
      };
      ['setTimeout', 'setInterval', 'requestAnimationFrame'].forEach(wrap);
    };
    const page = await open(t, browser, await serve(t) + '/', count);
    // The second page ends with nothing blinking and the cursor off.
    const pictures = nativePictures(t, demo, '"n" snap', ['DEMO.CNF']);
    await page.waitForSelector('#screen');
    await page.focus('#screen');
    await new Promise((ok) => setTimeout(ok, 300));
    await press(page, 'n');
    await expectPicture(page, pictures[0], 'the second page');
    await new Promise((ok) => setTimeout(ok, 300));
    const before = await page.evaluate(() => window.lpCallbacks);
    await new Promise((ok) => setTimeout(ok, 1500));
    const later = await page.evaluate(() => window.lpCallbacks);
    assert.equal(later - before, 0, 'timers or animation frames ran while the player waited');
  });
});

describe('lessons', () => {
  inBrowser('a break (Ctrl-C) ends a chapter that loops without end', async (t) => {
    const loop = demoWithIntro(t, ['@Jloop', 'A', '#JJ,loop']);
    const work = tempDir(t);
    zipFolder(loop, path.join(work, 'loop.zip'));
    const pictures = nativePictures(t, loop, 'Ctrl-Break snap', ['DEMO.CNF']);
    const page = await open(t, browser, await serve(t, { '/loop.zip': path.join(work, 'loop.zip') }) +
      '/?lesson=loop.zip');
    // The loop is running, and the page paints it, once the canvas shows its "A"s.
    await page.waitForFunction(() => {
      const c = document.getElementById('screen');
      return c.width === 720 && c.getContext('2d').getImageData(0, 0, 720, 400).data.some((v, i) => i % 4 !== 3 && v > 100);
    }, { timeout: 10000 });
    await press(page, 'Ctrl-C');
    // How many "A"s the first column holds depends on when the break came.
    await expectPicture(page, pictures[0], 'the break screen', { fromCol: 2 });
    await press(page, 'Enter');
    assert.equal(await exitCode(page), 255);
  });

  inBrowser('a zip named in the address plays, its names in any case', async (t) => {
    const work = tempDir(t);
    const disk = path.join(work, 'disk');
    fs.mkdirSync(disk);
    // Lower-case names in a folder of the zip, with "\" as the separator.
    zipFolder(demo, path.join(disk, 'disk.zip'), (r) => 'LESSON\\' + r.toLowerCase());
    const page = await open(t, browser, await serve(t, { '/disk.zip': path.join(disk, 'disk.zip') }) +
      '/?lesson=disk.zip');
    const keys = (...ks) => async () => { for (const k of ks) await press(page, k); };
    // No configuration named: the player's own prompt finds it.
    await playSteps(t, page, disk, ['disk.zip'], [[keys('Enter'), 'Enter'], [keys('n'), '"n"']]);
  });

  inBrowser('a folder picked with two configurations is chosen at the players\' prompt', async (t) => {
    const folder = path.join(tempDir(t), 'TWO');
    fs.cpSync(demo, folder, { recursive: true });
    fs.copyFileSync(path.join(folder, 'DEMO.CNF'), path.join(folder, 'OTHER.CNF'));
    const page = await open(t, browser, await serve(t) + '/');
    await page.waitForFunction(() => document.getElementById('screen').width === 720);
    const input = await page.$('#open-folder');
    await input.uploadFile(folder);
    const keys = (...ks) => async () => { for (const k of ks) await press(page, k); };
    // The list names the folder, which is the page's own: not compared.
    await playSteps(t, page, folder, [], [[keys('Enter'), 'Enter', { unseen: true }],
      [keys('Enter'), 'Enter'], [keys('n'), '"n"']]);
  });
});

// A download the page makes by itself, once it is there.
async function downloaded(file) {
  for (let i = 0; i < 200 && !fs.existsSync(file); i++) await new Promise((ok) => setTimeout(ok, 50));
  return fs.readFileSync(file, 'latin1');
}

// The saved file NAME as the page's list offers it for download.
async function downloadSaved(t, page, name) {
  const selector = `#saved a[title$="${name}"]`;
  await page.waitForSelector(selector, { timeout: 10000 });
  const downloads = tempDir(t);
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  // The list is drawn anew after each save: the link is looked up as it is clicked.
  await page.$eval(selector, (a) => a.click());
  return downloaded(path.join(downloads, name));
}

describe('what the learner writes', () => {
  inBrowser('notes written stay through a reload, are offered for download, and can be forgotten', async (t) => {
    // A zip lesson that shows its notes file, then adds a typed line to it.
    const lesson = demoWithIntro(t, ['Notes so far:', '#QR,S,NOTES.TXT', '#QR,I,NOTES.TXT', 'Kept.', '#D0']);
    const work = tempDir(t);
    zipFolder(lesson, path.join(work, 'notes.zip'));
    // The native pictures: the first visit, and a second one in the same folder.
    const first = nativePictures(t, lesson, 'snap "Web notes" Enter snap', ['DEMO.CNF'], { inPlace: true });
    const again = nativePictures(t, lesson, 'snap', ['DEMO.CNF'], { inPlace: true });
    const url = await serve(t, { '/notes.zip': path.join(work, 'notes.zip') }) + '/?lesson=notes.zip';
    const page = await open(t, browser, url);
    await expectPicture(page, first[0], 'the first visit');
    await press(page, { text: 'Web notes' });
    await press(page, 'Enter');
    await expectPicture(page, first[1], 'the line typed');
    await page.waitForSelector('#saved a[title$="NOTES.TXT"]', { timeout: 10000 });
    await page.reload();
    await expectPicture(page, again[0], 'the visit after the reload');
    assert.equal(await downloadSaved(t, page, 'NOTES.TXT'), 'Web notes\r\n');
    // Forgotten, they are gone after a reload too.
    await page.$eval('#forget', (b) => b.click());
    await page.waitForFunction(() => !document.querySelector('#saved a'));
    await page.reload();
    await expectPicture(page, first[0], 'the visit after forgetting');
    // The chapter makes the file anew as it asks for the line.
    assert.equal(await downloadSaved(t, page, 'NOTES.TXT'), '');
  });

  inBrowser('a print job becomes a download of the printer\'s bytes', async (t) => {
    const lesson = demoWithIntro(t, ['#QR,A,OUT.TXT,A printed line', '#QR,P,OUT.TXT', 'Printed.', '#D0']);
    const work = tempDir(t);
    zipFolder(lesson, path.join(work, 'print.zip'));
    const native = path.join(work, 'native.prn');
    nativePictures(t, lesson, 'snap', ['--printer', native, 'DEMO.CNF']);
    const downloads = tempDir(t);
    await open(t, browser, await serve(t, { '/print.zip': path.join(work, 'print.zip') }) +
      '/?lesson=print.zip', undefined, downloads);
    assert.equal(await downloaded(path.join(downloads, 'print-job.prn')), fs.readFileSync(native, 'latin1'));
  });
});
