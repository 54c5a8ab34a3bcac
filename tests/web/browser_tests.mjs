// The game in a real headless browser (Chromium with WebGL 2 through SwiftShader), driven in real
// time through puppeteer-core: the page loads and the game starts, taps by touch go through the
// menus, two fingers work the stick and a button at once, the save folder outlives a reload, and
// the bot wins levels 1 and 2. Run by scripts/web-test, which builds the page first.
//   node tests/web/browser_tests.mjs [name-part ...]   only the tests whose names contain one
// SHIFTBOT_WEB_DIR: the built page (default build-web/web); SHIFTBOT_WEB_SHOTS: a folder for the
// screenshots (none by default); SHIFTBOT_WEB_LOG=1 echoes the game's console.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as h from './harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const pageDir = path.resolve(process.env.SHIFTBOT_WEB_DIR || path.join(root, 'build-web/web'));
const shots = process.env.SHIFTBOT_WEB_SHOTS ? path.resolve(process.env.SHIFTBOT_WEB_SHOTS) : null;
const echo = process.env.SHIFTBOT_WEB_LOG === '1';
export const report = {};

// Where the widgets are in a 1280x720 page (the game lays its screens out for that size).
const AT = {
  consentYes: [812, 530],
  adClose: [1113, 57],
  menuPlay: [213, 208],
  playersPlay: [1020, 618],
  stick: [160, 560],
  run: [1033, 612],
  welcomeOk: [876, 490],
};

async function shot(page, name) {
  const png = await page.screenshot();
  if (shots) {
    fs.mkdirSync(shots, { recursive: true });
    fs.writeFileSync(path.join(shots, name), png);
  }
  return png;
}

// The console line of the game starting, checked for the WebGL 2 context.
async function started(st) {
  await h.waitForLine(st, /^(\[frame [^\]]*\] )?\[info\] shiftbot starting in scene /, 120);
  await h.waitForLine(st, /^(\[frame [^\]]*\] )?\[info\] Graphics: .*WebGL 2/, 30);
}

// Consent, then the main menu's advertisement closed: by mouse clicks or by touch taps.
async function toMainMenu(st, tap) {
  await started(st);
  await h.sleep(1500);
  await tap(...AT.consentYes);
  await h.waitForLine(st, /main_menu_started/, 60);
  await h.sleep(1500);
  await tap(...AT.adClose);
  await h.sleep(1500);
}

const tests = [];
const test = (name, fn) => tests.push({ name, fn });

test('the page loads, the game starts with no error and draws the main menu', async () => {
  const { browser, close } = await h.launch();
  try {
    const page = (await browser.pages())[0];
    // The game asks for an animation frame before each frame it draws: the second request comes
    // once the first frame is on the canvas.
    await page.evaluateOnNewDocument(() => {
      const raf = window.requestAnimationFrame.bind(window);
      window.__frameRequests = [];
      window.requestAnimationFrame = (f) => {
        if (window.__frameRequests.length < 4) window.__frameRequests.push(performance.now());
        return raf(f);
      };
    });
    const st = await h.openPage(browser, h.pageUrl(), { log: echo });
    await toMainMenu(st, (x, y) => st.page.mouse.click(x, y));
    const png = await shot(st.page, 'web-main-menu.png');
    const colours = await h.colourCount(st.page, png);
    if (colours < 40) throw new Error(`the main menu looks blank: ${colours} colours`);
    const requests = await st.page.evaluate(() => window.__frameRequests);
    if (requests.length >= 2) report.firstFrameMs = Math.round(requests[1]);
    const bad = st.lines.filter((l) => /^\[error\]/.test(l));
    if (bad.length || st.errors.length) throw new Error('errors in the console: ' + [...bad, ...st.errors].join(' | '));
  } finally {
    await close();
  }
});

test('a tap by touch on PLAY goes through player selection to level selection', async () => {
  const { browser, close } = await h.launch({ touch: true });
  try {
    const st = await h.openPage(browser, h.pageUrl(), { log: echo });
    const tap = (x, y) => st.page.touchscreen.tap(x, y);
    await toMainMenu(st, tap);
    await tap(...AT.menuPlay);
    await h.waitForLine(st, /player_selection_started/, 30);
    await h.sleep(1500);
    await tap(...AT.adClose);
    await h.sleep(1000);
    await tap(...AT.playersPlay);
    await h.waitForLine(st, /level_selection_started/, 30);
  } finally {
    await close();
  }
});

// The robot's place, written to the log four times a second by a scripted scenario, with the
// game time of each line (--log-times): [[t, x, z], ...] from the console.
const ROBOT = 'Characters/Player/Robot';
h.served['/scenario/where.json'] = JSON.stringify(
  Array.from({ length: 240 }, (_, i) => ({ time: 1 + i / 4, do: 'inspect', path: ROBOT })));
function places(lines) {
  const out = [];
  for (const l of lines) {
    const m = /t=([\d.]+)\].*Characters\/Player\/Robot at \[([-\d.]+), [-\d.]+, ([-\d.]+)\]/.exec(l);
    if (m) out.push([Number(m[1]), Number(m[2]), Number(m[3])]);
  }
  return out;
}
// The fastest the robot went between game times `from` and `to`, in metres a second over one
// second's samples.
function topSpeed(track, from, to) {
  let best = 0;
  const inside = track.filter(([t]) => t >= from && t <= to);
  for (let i = 0; i + 4 < inside.length; ++i) {
    const [t0, x0, z0] = inside[i], [t1, x1, z1] = inside[i + 4];
    best = Math.max(best, Math.hypot(x1 - x0, z1 - z0) / (t1 - t0));
  }
  return best;
}
const gameTime = (st) => { const p = places(st.lines); return p.length ? p[p.length - 1][0] : 0; };

test('two fingers: the stick moves while a button is held', async () => {
  const { browser, close } = await h.launch({ touch: true });
  try {
    const st = await h.openPage(browser, h.pageUrl('scene=GamePlay&log-times=1&script=scenario/where.json'), { log: echo });
    await started(st);
    await h.waitForLine(st, new RegExp(ROBOT + ' at'), 60);
    await h.sleep(2000);
    // The training yard's welcome closed (its OK by touch), so the controls are the player's.
    await st.page.touchscreen.tap(...AT.welcomeOk);
    await h.sleep(1000);
    const cdp = await st.page.createCDPSession();
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    const run = { x: AT.run[0], y: AT.run[1], id: 1 };
    const stick = { x: AT.stick[0], y: AT.stick[1], id: 2 };
    // A finger on the stick pushed up (forward) or to the left (a turn on the spot), with
    // `others` held.
    const push = async (others, dx, dy) => {
      await touch('touchStart', [...others, stick]);
      for (let k = 1; k <= 9; ++k) {
        await touch('touchMove', [...others, { ...stick, x: AT.stick[0] + (dx * k) / 9, y: AT.stick[1] - (dy * k) / 9 }]);
        await h.sleep(30);
      }
    };
    // 1. A turn away from the step ahead, for room. 2. One finger pushes the stick up: the robot
    // walks forward.
    await push([], -90, 0);
    await h.sleep(1000);
    await touch('touchEnd', []);
    await h.sleep(800);
    await push([], 0, 90);
    const walkFrom = gameTime(st) + 0.4;
    await h.sleep(1800);
    const walkTo = gameTime(st);
    await touch('touchEnd', []);
    await h.sleep(800);
    // 3. A finger holds RUN, a second pushes the stick: the robot runs.
    await touch('touchStart', [run]);
    await h.sleep(300);
    await push([run], 0, 90);
    const runFrom = gameTime(st) + 0.4;
    await h.sleep(1800);
    const runTo = gameTime(st);
    await shot(st.page, 'web-two-fingers.png');
    await touch('touchEnd', [run]);
    await h.sleep(300);
    await touch('touchEnd', []);
    await h.sleep(1500);
    const track = places(st.lines);
    if (echo) console.log(JSON.stringify(track.filter(([t]) => t > walkFrom - 6)));
    const walk = topSpeed(track, walkFrom, walkTo), running = topSpeed(track, runFrom, runTo);
    report.touchSpeeds = { walk, running };
    if (walk < 0.5) throw new Error(`the stick did not move the robot (${walk.toFixed(2)} m/s)`);
    if (running < 1.4 * walk)
      throw new Error(`with RUN held the robot went ${running.toFixed(2)} m/s, walking ${walk.toFixed(2)} m/s: the two fingers were not both taken`);
    console.log(`  walking ${walk.toFixed(2)} m/s with the stick, running ${running.toFixed(2)} m/s with RUN held by another finger`);
    if (st.errors.length) throw new Error('errors in the console: ' + st.errors.join(' | '));
  } finally {
    await close();
  }
});

test('the game follows the window turned to portrait, goes full screen by F11 and stands still in a hidden tab', async () => {
  const { browser, close } = await h.launch();
  try {
    h.served['/scenario/ticks.json'] = JSON.stringify(
      Array.from({ length: 120 }, (_, i) => ({ time: 1 + i / 2, do: 'log', text: 'tick ' + i })));
    const st = await h.openPage(browser, h.pageUrl('scene=GamePlay&script=scenario/ticks.json'), { log: echo });
    await started(st);
    await h.waitForLine(st, /\] tick 2$/, 60);
    // 1. Portrait: the drawing follows the page's new size.
    await st.page.setViewport({ width: 540, height: 960 });
    await h.sleep(2500);
    const portrait = await st.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    await shot(st.page, 'web-portrait.png');
    if (portrait[0] !== 540 || portrait[1] !== 960) throw new Error(`the canvas is ${portrait} in a 540x960 page`);
    await st.page.setViewport({ width: 1280, height: 720 });
    await h.sleep(1500);
    // 2. F11 asks for full screen; the browser grants it at the next key.
    await st.page.click('#canvas');
    await st.page.keyboard.press('F11');
    await h.sleep(300);
    await st.page.keyboard.press('Shift');
    await h.sleep(800);
    if (!(await st.page.evaluate(() => !!document.fullscreenElement))) throw new Error('F11 did not take the game full screen');
    await st.page.keyboard.press('F11');
    await h.sleep(300);
    await st.page.keyboard.press('Shift');
    await h.sleep(800);
    // 3. Another tab in front: no game time passes until this one is shown again.
    const other = await browser.newPage();
    await other.bringToFront();
    await h.sleep(500);
    if ((await st.page.evaluate(() => document.visibilityState)) !== 'hidden') throw new Error('the tab did not go to the background');
    const before = st.lines.length;
    await h.sleep(4000);
    const hidden = st.lines.slice(before).filter((l) => /tick/.test(l));
    await st.page.bringToFront();
    await h.sleep(2500);
    const shown = st.lines.slice(before).filter((l) => /tick/.test(l));
    if (hidden.length) throw new Error('the game went on in a hidden tab: ' + hidden.join(' | '));
    if (!shown.length) throw new Error('the game did not go on when its tab came back');
    if (st.errors.length) throw new Error('errors in the console: ' + st.errors.join(' | '));
  } finally {
    await close();
  }
});

// The page's save folder in memory (what the game reads) and whether the page has copied it all
// to IndexedDB.
const readData = (page, name) => page.evaluate((n) => {
  try { return FS.readFile('/data/' + n, { encoding: 'utf8' }); } catch (e) { return null; }
}, name);
async function settled(page) {
  for (let i = 0; i < 100; ++i) {
    if (await page.evaluate(() => !Module.dataPending)) return;
    await h.sleep(100);
  }
  throw new Error('the save folder was not written to IndexedDB within 10 s');
}

test('a save made, the page reloaded, the progress is still there (and a reload mid-write keeps a whole file)', async () => {
  const { browser, close } = await h.launch();
  try {
    // 1. The bot wins level 1 in the page's own save folder.
    const st = await h.openPage(browser, h.pageUrl('bot=1&levels=1&seed=1&save=1'), { log: echo });
    await h.waitForLine(st, /^bot: 1 of 1 levels won/, 400);
    await settled(st.page);
    const saved = await readData(st.page, 'SavedGame.json');
    if (!saved) throw new Error('no SavedGame.json in the save folder');
    // 2. Reloaded without the bot: the game loads that save, and its check of the file passes.
    const from = st.lines.length;
    await st.page.goto(h.pageUrl(), { waitUntil: 'load' });
    await h.waitForLine(st, /^\[info\] Game Load Successful --> \/data\/SavedGame.json/, 120, from);
    const after = st.lines.slice(from);
    if (after.some((l) => /New Game Creation|modification detected|cannot be read|not valid JSON/.test(l)))
      throw new Error('the save was not taken up after the reload: ' + after.filter((l) => /Game|save/.test(l)).join(' | '));
    const reloaded = await readData(st.page, 'SavedGame.json');
    if (JSON.stringify(JSON.parse(reloaded)) !== JSON.stringify(JSON.parse(saved)))
      throw new Error('the save read back after the reload is not the one written');
    // 3. A file replaced the way the game saves (a temporary file renamed over it), and the page
    // reloaded while it is being copied out: the old file or the new one is there, never a part.
    const old = JSON.stringify({ version: 'old', fill: 'o'.repeat(1000) });
    const next = JSON.stringify({ version: 'new', fill: 'n'.repeat(4 << 20) });
    await st.page.evaluate((text) => { FS.writeFile('/data/.probe.json.tmp-web', text); FS.rename('/data/.probe.json.tmp-web', '/data/probe.json'); Module.persistData(); }, old);
    await settled(st.page);
    const outcomes = [];
    for (const wait of [0, 5, 30, 200]) {
      const reloaded = st.page.waitForNavigation({ waitUntil: 'load', timeout: 60000 });
      await st.page.evaluate((text, ms) => {
        FS.writeFile('/data/.probe.json.tmp-web', text);
        FS.rename('/data/.probe.json.tmp-web', '/data/probe.json');
        Module.persistData();
        setTimeout(() => location.reload(), ms);
      }, next, wait);
      await reloaded;
      await st.page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 60000 });
      const got = await readData(st.page, 'probe.json');
      if (got !== old && got !== next) throw new Error(`after a reload ${wait} ms into a write the file is neither the old nor the new one (${got ? got.length : 'missing'})`);
      outcomes.push(`${wait} ms: ${got === old ? 'old' : 'new'}`);
      await st.page.evaluate((text) => { FS.writeFile('/data/probe.json', text); Module.persistData(); }, old);
      await settled(st.page);
    }
    console.log('  reloads in the middle of a write left: ' + outcomes.join(', '));
  } finally {
    await close();
  }
});

test('the bot wins levels 1 and 2', async () => {
  const { browser, close } = await h.launch({ width: 960, height: 540 });
  try {
    const st = await h.openPage(browser, h.pageUrl('bot=1&levels=1,2&seed=1'), { log: echo });
    const done = await h.waitForLine(st, /^bot: \d+ of \d+ levels won/, 900);
    const won = st.lines.filter((l) => /^bot: level \d won/.test(l));
    console.log('  ' + won.join('\n  '));
    if (!/^bot: 2 of 2 levels won/.test(done)) throw new Error(done);
  } finally {
    await close();
  }
});

// The runner: each test in turn, a line each, and the count at the end.
const wanted = process.argv.slice(2);
const chosen = tests.filter((t) => !wanted.length || wanted.some((w) => t.name.includes(w)));
if (!h.chromiumPath()) {
  console.log('web: no chromium found; nothing run');
  process.exit(1);
}
const server = await h.serve(pageDir);
h.setBase(server.url);
let passed = 0, failed = 0;
for (const t of chosen) {
  const begun = Date.now();
  try {
    await t.fn();
    ++passed;
    console.log(`ok     ${t.name} (${((Date.now() - begun) / 1000).toFixed(0)} s)`);
  } catch (e) {
    ++failed;
    console.log(`FAILED ${t.name} (${((Date.now() - begun) / 1000).toFixed(0)} s): ${e.message}`);
  }
}
server.close();
if (report.firstFrameMs) console.log(`web: first frame ${report.firstFrameMs} ms after the page began to load`);
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
