// Measures the page in headless Chromium (a measurement, not a test: it asserts nothing and
// prints figures): the bot plays for SECONDS (default 180) and the page's own counters give the
// frame rate, each frame's work (the frame step, from the browser's callback) and the gaps
// between frames; the time from navigation to the first frame; and what the first load
// downloaded, compressed as the server sent it (gzip).
//   node web/test/measure.js PAGE_DIR [SECONDS]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../serve.js');

const pageDir = process.argv[2];
const seconds = Number(process.argv[3] || 180);
if (!pageDir) { console.error('usage: node web/test/measure.js PAGE_DIR [SECONDS]'); process.exit(2); }

function percentile(sorted, p) { return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] : NaN; }

serve(pageDir, 0, async (server, port) => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zarbix-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.ZARBIX_CHROMIUM || '/usr/bin/chromium-headless-shell', headless: 'shell',
    userDataDir: profile,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio'],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 400, height: 640 });
    await page.goto(`http://127.0.0.1:${port}/?device=phone&seed=7&autoplay=1`);
    await page.waitForFunction('window.zarbix.frames >= 1', { timeout: 60000, polling: 10 });
    const load = await page.evaluate(() => {
      const nav = performance.getEntriesByType('navigation')[0];
      const all = [nav, ...performance.getEntriesByType('resource')];
      const by = {};
      for (const e of all) by[e.name.replace(/^.*\//, '') || 'index.html'] = e.transferSize;
      return { firstFrameMs: window.zarbix.firstFrameMs, by };
    });
    const t0 = Date.now();
    while (Date.now() - t0 < seconds * 1000) await new Promise((r) => setTimeout(r, 5000));
    const z = await page.evaluate(() => ({ frames: window.zarbix.frames, work: window.zarbix.workMs, gaps: window.zarbix.intervalsMs, log: window.zarbix.log.filter((l) => l.startsWith('bot:')).slice(-3) }));
    const work = z.work.slice().sort((a, b) => a - b);
    const gaps = z.gaps.slice().sort((a, b) => a - b);
    const total = Object.values(load.by).reduce((a, b) => a + b, 0);
    const code = (load.by['zarbix.wasm'] || 0) + (load.by['zarbix.js'] || 0);
    console.log(`first frame: ${load.firstFrameMs.toFixed(0)} ms after navigation`);
    console.log(`first load: ${(total / 1e6).toFixed(2)} MB as sent (gzip); wasm + js ${(code / 1e6).toFixed(2)} MB; ` +
                Object.entries(load.by).map(([k, v]) => `${k} ${(v / 1e6).toFixed(2)}`).join(', '));
    console.log(`frames: ${z.frames} in ${seconds} s = ${(z.frames / seconds).toFixed(1)} fps`);
    console.log(`frame work: median ${percentile(work, 0.5).toFixed(2)} ms, 99th ${percentile(work, 0.99).toFixed(2)} ms, worst ${work[work.length - 1].toFixed(2)} ms`);
    console.log(`gaps between frames: median ${percentile(gaps, 0.5).toFixed(2)} ms, 99th ${percentile(gaps, 0.99).toFixed(2)} ms, worst ${gaps[gaps.length - 1].toFixed(2)} ms, over 20 ms: ${gaps.filter((g) => g > 20).length}`);
    for (const l of z.log) console.log(l);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
