// The browser half of bench/web_vs_native.sh: the page's ?stats=1 run (a seeded autopilot match
// at fixed 1/60-s steps) in headless Chromium, and the cold start (navigation to the end of the
// first frame showing home, a fresh profile each time). Prints one JSON object: `stats` (drawn)
// and `stats_paced` (not drawn, one step a browser frame) once each, `stats_undrawn` (not drawn,
// steps back to back as headless runs take them) RUNS times.
//   node bench.mjs SECONDS SEED STARTS [RUNS]
import fs from "node:fs";
import { launch, serve, siteFolder, tempProfile } from "./harness.mjs";

const [seconds = "60", seed = "1", starts = "5", runs = "5"] = process.argv.slice(2);
const { server, url } = await serve(siteFolder());
const result = { cold_start_ms: [], stats_undrawn: [] };

async function statsRun(options) {
  const profile = tempProfile();
  const { browser, page } = await launch(profile);
  try {
    await page.goto(`${url}?stats=1&seed=${seed}&seconds=${seconds}${options}`);
    await page.waitForFunction(() => window.Module && Module.vantrelStats, { timeout: (Number(seconds) * 4 + 60) * 1000, polling: 200 });
    return await page.evaluate(() => Module.vantrelStats);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

try {
  for (let i = 0; i < Number(starts); ++i) {
    const profile = tempProfile();
    const { browser, page } = await launch(profile);
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.vantrelHomeFrameMs, { timeout: 60000, polling: 20 });
    result.cold_start_ms.push(await page.evaluate(() => Module.vantrelHomeFrameMs));
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  result.stats = await statsRun("");
  result.stats_paced = await statsRun("&draw=0&paced=1");
  for (let i = 0; i < Number(runs); ++i) result.stats_undrawn.push(await statsRun("&draw=0"));
} finally {
  server.close();
}
console.log(JSON.stringify(result));
