// The README's pictures of the browser build: the page in a phone-sized headless Chromium
// (390 x 844 CSS pixels, device pixel ratio 2, touch), the home screen (once the fresh game's
// consent is accepted, the tutorial skipped) and a match 2.5 s after a tap on PLAY with a finger on the joystick.
//   node screenshots.mjs HOME.png MATCH.png
import fs from "node:fs";
import { launch, serve, siteFolder, tempProfile, waitFor, widgetPoint } from "./harness.mjs";

const [homeFile, matchFile] = process.argv.slice(2);
const { server, url } = await serve(siteFolder());
const profile = tempProfile();
const { browser, page } = await launch(profile);
try {
  await page.goto(url + "?seed=1&skip-tutorial=1");
  await waitFor(page, (v) => v.consent && v.frames > 10, 30, "the consent panel of a fresh game");
  const accept = await widgetPoint(page, "ConsentAccept");
  await page.touchscreen.tap(accept.x, accept.y);
  const shown = await waitFor(page, (v) => v.screen === "Home" && !v.consent, 10, "the home screen");
  await waitFor(page, (v) => v.frames > shown.frames + 120, 30, "the home screen's bots under way");
  await page.screenshot({ path: homeFile });
  const play = await widgetPoint(page, "PlayButton");
  await page.touchscreen.tap(play.x, play.y);
  await waitFor(page, (v) => v.playing && v.human?.started, 20, "the match");
  const finger = await page.touchscreen.touchStart(195, 640);
  for (let i = 1; i <= 4; ++i) await finger.move(195 + 10 * i, 640);
  await new Promise((r) => setTimeout(r, 2500));
  const view = await waitFor(page, () => true, 5, "the debug view");
  if (view.screen !== "Game") throw new Error("the match ended before the picture: " + view.screen);
  await page.screenshot({ path: matchFile });
  await finger.end();
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
