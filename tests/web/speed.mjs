// Level 6's frames per second in the headless browser (WebGL 2 through SwiftShader) beside the
// desktop build's under Xvfb (OpenGL through Mesa's software renderer), one after the other on
// this machine: the bot plays the first 40 s of level 6 at 1280x720 in each, with --bench.
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as h from './harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const seconds = Number(process.env.SHIFTBOT_SPEED_SECONDS || 40);
const fpsOf = (lines) => {
  const line = lines.find((l) => /^bench frames_per_second /.test(l));
  return line ? Number(line.split(' ')[2]) : NaN;
};

const server = await h.serve(path.resolve(process.env.SHIFTBOT_WEB_DIR || path.join(root, 'build-web/web')));
h.setBase(server.url);
const { browser, close } = await h.launch();
let web;
try {
  const st = await h.openPage(browser, h.pageUrl(`bot=1&levels=6&seed=1&seconds=${seconds}&bench=1`));
  await h.waitForLine(st, /^bench frames_per_second /, seconds + 240);
  web = fpsOf(st.lines);
} finally {
  await close();
  server.close();
}

const desktop = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1280x720x24', path.join(root, 'build/app/shiftbot'),
  '--bot', '--bot-levels', '6', '--seed', '1', '--bot-seconds', String(seconds), '--window', '1280x720', '--bench'],
  { encoding: 'utf8', timeout: (seconds + 240) * 1000 });
const native = fpsOf((desktop.stdout || '').split('\n'));
console.log(`web: level 6, ${seconds} s of the bot at 1280x720: headless Chromium ${web.toFixed(1)} fps, ` +
            `desktop under Xvfb ${native.toFixed(1)} fps (browser/desktop ${(web / native).toFixed(2)})`);
process.exit(Number.isFinite(web) && Number.isFinite(native) ? 0 : 1);
