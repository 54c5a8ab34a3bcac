// The browser tests' tools: the page served from this machine only, a headless Chromium with
// WebGL 2 through SwiftShader driven by puppeteer-core, and the game's log read from the console.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

const cache = process.env.SHIFTBOT_WEB_CACHE || path.join(os.homedir(), '.cache', 'shiftbot-web');
const require = createRequire(path.join(cache, 'node', 'package.json'));
const puppeteer = require('puppeteer-core');

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };

// Serves `folder` on 127.0.0.1 at a free port, and the texts of `files` ({'/name': text}) beside
// it; resolves to { url, close }.
export const served = {};
export function serve(folder) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (Object.hasOwn(served, name)) {
      res.writeHead(200, { 'Content-Type': 'application/json', 'Cache-Control': 'no-store' });
      res.end(served[name]);
      return;
    }
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404); res.end(); return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
    resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() })));
}

export function chromiumPath() {
  for (const p of [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser'])
    if (p && fs.existsSync(p)) return p;
  return null;
}

// A headless Chromium with its own profile folder (so IndexedDB starts empty and survives reloads
// within one browser).
export async function launch({ width = 1280, height = 720, touch = false } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'shiftbot-chromium-'));
  const args = ['--headless=new', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--autoplay-policy=no-user-gesture-required', `--window-size=${width},${height}`,
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                '--disable-backgrounding-occluded-windows'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: false, args,
    userDataDir: profile, defaultViewport: { width, height, hasTouch: touch, isMobile: false } });
  const close = async () => { await browser.close(); fs.rmSync(profile, { recursive: true, force: true }); };
  return { browser, close };
}

// A page whose console lines are kept: `lines` all of them, `errors` the errors (console errors,
// uncaught exceptions, failed loads).
export async function openPage(browser, url, { log = false } = {}) {
  const page = (await browser.pages())[0] || await browser.newPage();
  const state = { page, lines: [], errors: [] };
  page.on('console', (m) => {
    const text = m.text();
    state.lines.push(text);
    if (log) console.log('  | ' + text);
    if (m.type() === 'error') state.errors.push(text);
  });
  page.on('pageerror', (e) => { state.errors.push('page error: ' + e.message); if (log) console.log(e.stack); });
  page.on('requestfailed', (r) => state.errors.push('request failed: ' + r.url()));
  await page.goto(url, { waitUntil: 'load' });
  return state;
}

// Resolves with the first console line (from `from` on) that matches `pattern`, or rejects after
// `seconds`.
export async function waitForLine(state, pattern, seconds, from = 0) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    for (let i = from; i < state.lines.length; ++i) if (pattern.test(state.lines[i])) return state.lines[i];
    if (state.errors.length) throw new Error('the page reported an error: ' + state.errors[0]);
    if (Date.now() > deadline) throw new Error(`no console line like ${pattern} within ${seconds} s`);
    await sleep(100);
  }
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// How many distinct colours a screenshot has (a blank or single-colour frame has one or two).
export async function colourCount(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4 * 7) seen.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
    return seen.size;
  }, Buffer.from(png).toString('base64'));
}

// The page's address with a query (the game's options: bot=1&levels=1,2, scene=GamePlay, ...).
let base = null;
export function setBase(url) { base = url; }
export function pageUrl(query = '') { return base + (query ? '?' + query : ''); }
