// The README's pictures of the game in the browser, taken by the headless Chromium: the main menu,
// level 3 mid-fight and the car on the highway (the bot playing), into SHIFTBOT_WEB_PICTURES (default
// docs/).
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as h from './harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const out = path.resolve(process.env.SHIFTBOT_WEB_PICTURES || path.join(root, "docs"));
const server = await h.serve(path.resolve(process.env.SHIFTBOT_WEB_DIR || path.join(root, 'build-web/web')));
h.setBase(server.url);
fs.mkdirSync(out, { recursive: true });

// The page opened with `query`; the picture is taken `after` seconds past the first console
// line that matches `moment`, once `then` (clicks) has run.
async function picture(file, query, moment, after, then = async () => {}) {
  const { browser, close } = await h.launch();
  try {
    const st = await h.openPage(browser, h.pageUrl(query));
    await h.waitForLine(st, moment, 300);
    await h.sleep(after * 1000);
    await then(st);
    await st.page.screenshot({ path: path.join(out, file) });
    console.log(`web: ${file}`);
  } finally {
    await close();
  }
}

// The main menu as a player first sees it: consent given, the advertisement closed (the same
// places the browser tests click).
await picture('web-main-menu.png', '', /Graphics: /, 2, async (st) => {
  await st.page.mouse.click(812, 530);
  await h.waitForLine(st, /main_menu_started/, 60);
  await h.sleep(2000);
  await st.page.mouse.click(1113, 57);
  await h.sleep(2000);
});
await picture('web-level-3.png', 'bot=1&levels=3&seed=1', /bot: .* fights Level 3\/Brawler 2/, 2.5);
await picture('web-level-5-car.png', 'bot=1&levels=5&seed=1', /bot: .* goes to Level 5\/Finish 2 as the Car/, 3);
server.close();
