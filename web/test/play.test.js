// The page in a real browser (Debian's chromium-headless-shell driven by puppeteer-core), served
// from 127.0.0.1:
//  1. a scripted run (tests/golden/gameover.script, seed and clock of the golden runs) whose
//     screenshots are compared with the native build's frames of the same script;
//  2. a player's visit: wait for the first frame, tap play, run and jump with the keys and with
//     touch, stay until the knight is flattened and the game-over screen is up, then reload the
//     page and find the save (its death) kept in the browser's storage.
//   node web/test/play.test.js PAGE_DIR NATIVE_GOLDEN_DIR OUT_DIR
// NATIVE_GOLDEN_DIR is what `scripts/golden record` wrote with the native build. Exits 1 on a
// failure, naming it; prints what it compared.
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../serve.js');

const [pageDir, nativeDir, outDir] = process.argv.slice(2);
if (!pageDir || !nativeDir || !outDir) {
  console.error('usage: node web/test/play.test.js PAGE_DIR NATIVE_GOLDEN_DIR OUT_DIR');
  process.exit(2);
}
const root = path.resolve(__dirname, '..', '..');
const SCRIPT = 'gameover';
const VIEW = { width: 400, height: 640 };  // portrait; the 320 x 480 content is shown at 1.25x

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
}

// Content coordinates (320 x 480) to the page's: the game letterboxes its picture in the canvas,
// which fills the viewport.
function toPage(x, y) {
  const scale = Math.min(VIEW.width / 320, VIEW.height / 480);
  return { x: (VIEW.width - 320 * scale) / 2 + x * scale, y: (VIEW.height - 480 * scale) / 2 + y * scale };
}

async function waitFrames(page, n, timeout = 60000) {
  await page.waitForFunction(`window.zarbix.frames >= ${n}`, { timeout, polling: 50 });
}

async function savedGame(page) {
  return page.evaluate(() => {
    try { return JSON.parse(Module.FS.readFile('/save/orbo_persistent', { encoding: 'utf8' })); } catch (e) { return null; }
  });
}

// Each screenshot's pixels against the native frame's: the share that differ by more than a
// small step in any channel (the page draws through WebGL, the native headless run in software,
// so edges of scaled sprites may round apart) and the largest difference.
async function comparePictures(browser, pairs) {
  const page = await browser.newPage();
  await page.goto('about:blank');
  const results = [];
  for (const [name, a, b] of pairs) {
    const r = await page.evaluate(async (a64, b64) => {
      async function pixels(b64) {
        const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const g = canvas.getContext('2d');
        g.drawImage(bitmap, 0, 0);
        return { w: bitmap.width, h: bitmap.height, data: g.getImageData(0, 0, bitmap.width, bitmap.height).data };
      }
      const p = await pixels(a64), q = await pixels(b64);
      if (p.w !== q.w || p.h !== q.h) return { size: `${p.w}x${p.h} vs ${q.w}x${q.h}` };
      let differing = 0, largest = 0;
      for (let i = 0; i < p.data.length; i += 4) {
        let d = 0;
        for (let c = 0; c < 3; c++) d = Math.max(d, Math.abs(p.data[i + c] - q.data[i + c]));
        largest = Math.max(largest, d);
        if (d > 24) differing++;
      }
      return { share: differing / (p.w * p.h), largest };
    }, a.toString('base64'), b.toString('base64'));
    results.push({ name, ...r });
  }
  await page.close();
  return results;
}

// Each part starts with the origin's storage empty.
async function emptyStorage(page, port) {
  const cdp = await page.createCDPSession();
  await cdp.send('Storage.clearDataForOrigin', { origin: `http://127.0.0.1:${port}`, storageTypes: 'all' });
  await cdp.detach();
}

async function scriptedRun(browser, port) {
  const page = await browser.newPage();
  await emptyStorage(page, port);
  await page.setViewport(VIEW);
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  await page.goto(`http://127.0.0.1:${port}/?device=phone&seed=7&start-time=1798200000&script=/golden/${SCRIPT}.script`);
  try {
    await page.waitForFunction('window.zarbix.exitStatus !== null', { timeout: 120000, polling: 100 });
  } catch (e) {
    const state = await page.evaluate(() => ({ frames: window.zarbix.frames, log: window.zarbix.log.slice(-5) }));
    throw new Error(`the scripted run did not end: ${state.frames} frames; last printed: ${state.log.join(' | ')}`);
  }
  const status = await page.evaluate('window.zarbix.exitStatus');
  check(status === 0, `scripted run of ${SCRIPT}.script ended with status ${status}`);
  const shots = fs.readdirSync(path.join(nativeDir, SCRIPT)).filter((f) => f.endsWith('.png')).sort();
  const pairs = [];
  for (const name of shots) {
    const data = await page.evaluate((n) => {
      try { return Array.from(Module.FS.readFile('/' + n)); } catch (e) { return null; }
    }, name);
    check(data !== null, `the page wrote ${name}`);
    if (data === null) continue;
    const mine = Buffer.from(data);
    fs.writeFileSync(path.join(outDir, name), mine);
    pairs.push([name, mine, fs.readFileSync(path.join(nativeDir, SCRIPT, name))]);
  }
  const results = await comparePictures(browser, pairs);
  for (const r of results) {
    if (r.size) { check(false, `${r.name}: size ${r.size}`); continue; }
    console.log(`  ${r.name}: ${(r.share * 100).toFixed(2)} % of pixels differ by more than 24, largest ${r.largest}`);
    check(r.share < 0.02, `${r.name} matches the native frame (under 2 % of pixels apart)`);
  }
  await page.close();
}

async function playersVisit(browser, port) {
  const page = await browser.newPage();
  await emptyStorage(page, port);
  await page.setViewport({ ...VIEW, hasTouch: true, isMobile: true });
  const url = `http://127.0.0.1:${port}/?device=phone&seed=7`;
  const started = Date.now();
  await page.goto(url);
  await waitFrames(page, 1);
  console.log(`  first frame ${Date.now() - started} ms after navigation`);
  await waitFrames(page, 30);
  check(await page.$eval('#loading', (e) => e.classList.contains('done')), 'the loading bar is gone once the game draws');

  // Play: a touch on the title's play button.
  const play = toPage(160, 144);
  await page.touchscreen.tap(play.x, play.y);
  const tapped = await page.evaluate('window.zarbix.frames');
  await waitFrames(page, tapped + 240);  // the intro until the round starts
  // Keys: run right and jump, run left.
  await page.keyboard.down('ArrowRight');
  await waitFrames(page, tapped + 255);
  await page.keyboard.press('Space');
  await waitFrames(page, tapped + 270);
  await page.keyboard.up('ArrowRight');
  await page.keyboard.down('ArrowLeft');
  await waitFrames(page, tapped + 290);
  await page.keyboard.up('ArrowLeft');
  // Touch: the jump button at the bottom right, twice.
  const jump = toPage(290, 450);
  for (let i = 0; i < 2; i++) {
    await page.touchscreen.tap(jump.x, jump.y);
    await waitFrames(page, tapped + 300 + 20 * (i + 1));
  }
  const before = await savedGame(page);
  // Then the knight stands still until an ad flattens him and the round is saved as a death.
  await page.waitForFunction(() => {
    try {
      const s = JSON.parse(Module.FS.readFile('/save/orbo_persistent', { encoding: 'utf8' }));
      return s.deaths >= 1;
    } catch (e) { return false; }
  }, { timeout: 120000, polling: 100 });
  const after = await savedGame(page);
  await page.screenshot({ path: path.join(outDir, 'visit-flattened.png') });
  check(!before || (before.deaths || 0) === 0, 'no death before the round ended');
  check(after.deaths === 1, `the game over is saved (deaths ${after.deaths})`);
  // The game-over screen comes up a moment after the save.
  const over = await page.evaluate('window.zarbix.frames');
  await waitFrames(page, over + 120);
  await page.screenshot({ path: path.join(outDir, 'visit-gameover.png') });
  // The browser's storage has it once its write is done.
  await page.waitForFunction(() => {
    const s = Module.zarbixStore;
    return s.usable && !s.busy && !s.scheduled && s.writes > 0;
  }, { timeout: 30000, polling: 50 });

  await page.reload();
  await waitFrames(page, 1);
  const kept = await savedGame(page);
  check(kept !== null && kept.deaths === after.deaths && kept.coins === after.coins,
        `the save is kept over a reload (deaths ${kept && kept.deaths}, coins ${kept && kept.coins})`);
  await page.close();
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const profile = fs.mkdtempSync(path.join(require('os').tmpdir(), 'zarbix-chromium-'));
  const server = await new Promise((resolve) => {
    serve(pageDir, 0, (s) => resolve(s), { '/golden/': path.join(root, 'tests', 'golden') });
  });
  const port = server.address().port;
  const browser = await puppeteer.launch({
    executablePath: process.env.ZARBIX_CHROMIUM || '/usr/bin/chromium-headless-shell',
    headless: 'shell',
    userDataDir: profile,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio',
           '--autoplay-policy=no-user-gesture-required'],
  });
  try {
    await scriptedRun(browser, port);
    await playersVisit(browser, port);
  } catch (e) {
    check(false, e.stack || String(e));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(failures === 0 ? 'browser test: all passed' : `browser test: ${failures} FAILED`);
  process.exit(failures === 0 ? 0 : 1);
}

main();
