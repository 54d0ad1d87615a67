// The game in headless Chromium on a phone-sized page with touch: a fresh game asks for consent
// first, the home screen draws, a tap on PLAY starts a match, touch drags steer the human (a second finger does not disturb the
// first), the final death shows the game-over screen, the saved game survives a reload and a
// browser restart, a damaged one gives a fresh game, and a hidden page stops the game. Most
// tests pass ?skip-tutorial=1; one plays a first launch with its tutorial. A seeded stats run
// plays the native build's match. A match played in the page is saved as a replay, and its
// "Watch replay" plays it exactly on a page of its own that leaves the saved game alone.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { canvasPixels, debug, decodePng, findChromium, launch, serve, siteFolder, tempProfile, waitFor, widgetPoint } from "./harness.mjs";

const site = siteFolder();
if (!findChromium() || !fs.existsSync(path.join(site, "vantrel.wasm"))) {
  console.log(`SKIP: the browser tests need Chromium and the web build in ${site} (scripts/install-deps.sh --web, scripts/web.sh)`);
  process.exit(77);
}

let server, url, profile, browser, page;
before(async () => {
  ({ server, url } = await serve(site));
  profile = tempProfile();
  ({ browser, page } = await launch(profile));
});
after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(profile, { recursive: true, force: true });
});

const home = (v) => v.screen === "Home" && v.started && v.frames > 10 && !v.consent;
const heading = async () => (await debug(page)).human.heading;
const gap = (a, b) => Math.abs(((a - b + 540) % 360) - 180);
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
// A fresh game shows the consent panel first: a tap on ACCEPT, then the home screen.
async function acceptConsent(p = page) {
  const asked = await waitFor(p, (v) => v.consent && v.started && v.frames > 10, 30, "the consent panel");
  const accept = await widgetPoint(p, "ConsentAccept");
  assert.ok(accept, "the ACCEPT button is on screen");
  await p.touchscreen.tap(accept.x, accept.y);
  const shown = await waitFor(p, home, 10, "the home screen after consent");
  // Stored, and in IndexedDB before the next test navigates away (a reload during the flush
  // would lose the answer, as closing the tab would).
  await waitFor(p, (v) => v.prefs.accept_private_policy === 1 && !v.storeFlushPending, 10, "the consent's flush");
  return { asked, home: shown };
}

test("a fresh game asks for consent, and a tap on ACCEPT shows the home screen", async () => {
  await page.goto(url + "?seed=1&skip-tutorial=1");
  const asked = await waitFor(page, (v) => v.consent && v.started && v.frames > 10, 30, "the consent panel");
  assert.ok(page.logs.some((l) => l.includes("no stored preferences yet")), "a fresh profile says it starts fresh");
  assert.equal(asked.prefs.accept_private_policy, 0, "nothing is stored before the answer");
  const play = await widgetPoint(page, "PlayButton");
  await page.touchscreen.tap(play.x, play.y);  // the panel covers the home screen: PLAY stays untouched
  await pause(500);
  assert.ok(!(await debug(page)).playing, "no match starts behind the consent panel");
  const { home: view } = await acceptConsent();
  assert.equal(view.prefs.accept_private_policy, 1, "the consent is stored");
});

test("the page draws the home screen of a fresh game", async () => {
  await waitFor(page, home, 30, "the home screen");
  const { width, height, rgba } = await canvasPixels(page);
  const counts = new Map();
  for (let i = 0; i < width * height; ++i) {
    const key = ((rgba[4 * i] >> 4) << 8) | ((rgba[4 * i + 1] >> 4) << 4) | (rgba[4 * i + 2] >> 4);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const largest = Math.max(...counts.values()) / (width * height);
  const canvas = await page.$eval("#canvas", (c) => ({ w: c.width, h: c.height, css: c.getBoundingClientRect().width, dpr: devicePixelRatio }));
  assert.equal(canvas.w, Math.round(canvas.css * canvas.dpr), "the canvas draws at the device's pixels");
  assert.ok(canvas.h > canvas.w, "portrait");
  assert.ok(counts.size >= 16, `many colours on screen, not a blank canvas (${counts.size})`);
  assert.ok(largest < 0.9, `no single colour covers the canvas (${largest})`);
  const play = await widgetPoint(page, "PlayButton");
  const box = await page.$eval("#canvas", (c) => { const r = c.getBoundingClientRect(); return { left: r.left, top: r.top, w: r.width }; });
  const scale = width / box.w;
  const px = Math.round((play.x - box.left) * scale), py = Math.round((play.y - box.top) * scale);
  const [r, g, b] = rgba.subarray(4 * (py * width + px), 4 * (py * width + px) + 3);
  assert.ok(g > r + 40 && g > b + 40, `the PLAY button is drawn green where the UI says it is (${r},${g},${b})`);
});

test("a tap on PLAY starts a match", async () => {
  const play = await widgetPoint(page, "PlayButton");
  assert.ok(play, "the PLAY button is on screen");
  await page.touchscreen.tap(play.x, play.y);
  await waitFor(page, (v) => v.screen === "Game" && v.playing && v.human?.started, 20, "the match");
});

// One round of steering in the running match; false when a bot ended the human's match
// meanwhile (a live match of 25 can), before a heading could be read.
async function steerOnce() {
  const box = await page.$eval("#canvas", (c) => { const r = c.getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + r.height * 0.7 }; });
  const lost = async () => !(await debug(page)).human;  // its object goes with its final death
  // Each drag points towards the arena's centre, so the human stays on the ground meanwhile
  // wherever this match placed it: across (heading 0 or 180), then along (90 or 270).
  const start = (await debug(page)).human;
  const across = start.x > 0 ? -1 : 1, along = start.y > 0 ? -1 : 1;
  const acrossHeading = across > 0 ? 0 : 180, alongHeading = along > 0 ? 90 : 270;
  const first = await page.touchscreen.touchStart(box.x, box.y);
  try {
    for (let i = 1; i <= 5; ++i) await first.move(box.x + across * 24 * i, box.y);
    await pause(1200);
    if (await lost()) return false;
    assert.ok(gap(await heading(), acrossHeading) < 15, `heading follows a drag across (${await heading()} for ${acrossHeading})`);
    for (let i = 1; i <= 5; ++i) await first.move(box.x, box.y - along * 24 * i);  // screen up is heading 90
    await pause(1200);
    if (await lost()) return false;
    assert.ok(gap(await heading(), alongHeading) < 15, `heading follows a drag along (${await heading()} for ${alongHeading})`);

    const second = await page.touchscreen.touchStart(box.x - 100, box.y + 60);
    for (let i = 1; i <= 5; ++i) await second.move(box.x - 100 - across * 20 * i, box.y + 60);  // away from the centre
    await pause(1000);
    if (await lost()) { await second.end(); return false; }
    assert.ok(gap(await heading(), alongHeading) < 15, `a second finger leaves the steering alone (${await heading()})`);
    await second.end();
    await pause(300);
    if (await lost()) return false;
    assert.ok(gap(await heading(), alongHeading) < 15, "lifting the second finger leaves it too");
    return true;
  } finally {
    await first.end();
  }
}

test("touch drags steer the human; a second finger does not disturb the first", async () => {
  for (let round = 1; !(await steerOnce()); ++round) {
    assert.ok(round < 3, "the human's match ended in every round before the steering was seen");
    console.log(`round ${round}: a bot ended the human's match; a new match`);
    await page.goto(url + `?seed=${round + 1}&skip-tutorial=1`);
    await waitFor(page, home, 30, "the home screen");
    const play = await widgetPoint(page, "PlayButton");
    await page.touchscreen.tap(play.x, play.y);
    await waitFor(page, (v) => v.screen === "Game" && v.playing && v.human?.started, 20, "the match");
  }
});

// A photograph file of the data folder, decoded: the territory read back from WebGL, framed
// in the middle on the camera's background (a blank or black read-back has one colour).
async function photograph(file) {
  const bytes = await page.evaluate((f) => Array.from(FS.readFile("/data/" + f)), file);
  const { width, height, rgba } = decodePng(Buffer.from(bytes));
  const at = (x, y) => Array.from(rgba.subarray(4 * (y * width + x), 4 * (y * width + x) + 3));
  const centre = at(width >> 1, height >> 1), corner = at(2, 2);
  const drawn = centre.some((c, k) => Math.abs(c - corner[k]) > 40) && Math.max(...corner) > 40;
  return { width, height, drawn, centre, corner };
}

test("the final death shows the game-over screen, photographed into the gallery, with its replay", async () => {
  const before = (await debug(page)).gallery.length;
  await page.evaluate(() => Module._vantrel_debug_kill_human());
  const over = await waitFor(page, (v) => v.screen === "GameOver", 20, "the game-over screen");
  assert.equal(over.gallery.length, before + 1, "the territory is photographed");
  const shot = await photograph(over.gallery.at(-1));
  assert.ok(shot.width > 0 && shot.width === shot.height, `a square picture (${shot.width} x ${shot.height})`);
  assert.ok(shot.drawn, `the territory in the middle, the background around (${shot.centre} / ${shot.corner})`);
  assert.equal(over.replays.length, 1, "the match is saved as a replay");
  assert.ok(await widgetPoint(page, "WatchReplayButton"), "the end screen offers to watch it");
});

test("the saved game survives a reload and a browser restart", async () => {
  const over = await debug(page);
  assert.ok(over.prefs.PLAYER_PREFS_BEST_SCORE > 0, `the finished match set a best share (${over.prefs.PLAYER_PREFS_BEST_SCORE})`);
  await page.evaluate(() => Module._vantrel_debug_add_coins(37));
  const saved = await waitFor(page, (v) => v.storeFlushes > over.storeFlushes && !v.storeFlushPending, 10, "the store's flush");
  assert.equal(saved.prefs.playerCoin, Math.max(0, over.prefs.playerCoin) + 37, "coins are stored when earned");
  assert.ok(saved.prefs.name.length > 0 && saved.prefs.timLoginged >= 1 && saved.prefs.accept_private_policy === 1);
  // Another seed would draw another name for a fresh game: the same one means it was loaded.
  await page.goto(url + "?seed=7&skip-tutorial=1");
  let view = await waitFor(page, home, 30, "the home screen after a reload");
  assert.deepEqual(view.prefs, { ...saved.prefs, timLoginged: saved.prefs.timLoginged + 1 });
  await waitFor(page, (v) => !v.storeFlushPending && v.storeFlushes > 0, 10, "the store's flush");

  await browser.close();
  ({ browser, page } = await launch(profile));
  await page.goto(url + "?seed=9&skip-tutorial=1");
  view = await waitFor(page, home, 30, "the home screen after a browser restart");
  assert.deepEqual(view.prefs, { ...saved.prefs, timLoginged: saved.prefs.timLoginged + 2 });
  assert.deepEqual(view.gallery, saved.gallery, "the gallery is kept");
  assert.ok((await photograph(view.gallery.at(-1))).drawn, "with its photograph's file");
});

test("a damaged saved game gives a fresh game with a log line", async () => {
  const before = await debug(page);
  await page.evaluate(() => new Promise((done) => {
    FS.writeFile("/data/prefs.json", "{\"values\": damaged");
    FS.syncfs(false, done);
  }));
  await page.goto(url + "?seed=11&skip-tutorial=1");
  const { asked, home: view } = await acceptConsent();
  assert.ok(page.logs.some((l) => l.includes("STORAGE") && l.includes("damaged")), "the damage is logged");
  assert.equal(asked.prefs.accept_private_policy, 0, "a fresh game asks for consent again");
  assert.equal(view.prefs.timLoginged, 1, "a fresh game");
  assert.ok(view.prefs.playerCoin <= 0, `with no coins (${view.prefs.playerCoin})`);
  assert.notEqual(view.prefs.name, before.prefs.name);
  // The next test reloads: the consent must have reached IndexedDB first.
  await waitFor(page, (v) => !v.storeFlushPending && v.storeFlushes > 0, 10, "the store's flush");
});

test("a hidden page stops the game and it goes on when shown again", async () => {
  await page.goto(url + "?seed=5&skip-tutorial=1");
  await waitFor(page, home, 30, "the home screen");
  const other = await browser.newPage();
  await other.bringToFront();
  await pause(300);
  assert.equal(await page.evaluate(() => document.visibilityState), "hidden");
  const hidden = await debug(page);
  await pause(1500);
  const still = await debug(page);
  assert.ok(still.frames - hidden.frames <= 2, `no frames while hidden (${still.frames - hidden.frames})`);
  assert.ok(still.timesAway > 0, "the game was told it went away");
  await page.bringToFront();
  await other.close();
  const back = await waitFor(page, (v) => v.frames > still.frames + 10, 10, "frames after showing the page");
  assert.ok(back.time - hidden.time < 1.0, `game time does not jump by the time away (${back.time - hidden.time} s)`);
  assert.ok(back.realtime - hidden.realtime >= 1.5, `the real clock counts the time away (${back.realtime - hidden.realtime} s)`);
});

test("the name field takes the phone keyboard's text once and keeps it", async () => {
  await page.goto(url + "?seed=13&skip-tutorial=1");
  const view = await waitFor(page, home, 30, "the home screen");
  const field = await widgetPoint(page, "NameField");
  await page.touchscreen.tap(field.x, field.y);
  await page.waitForFunction(() => document.activeElement?.id === "vantrel-keyboard", { timeout: 5000 });
  await page.keyboard.press("End");
  await page.keyboard.type("Ze", { delay: 30 });  // a hardware keyboard: key events
  // A phone's keyboard sends no key presses for letters, only the field's input events.
  await page.evaluate(() => {
    const f = document.activeElement;
    f.value = "d";
    f.dispatchEvent(new InputEvent("input", { inputType: "insertText", data: "d" }));
  });
  await pause(200);
  await page.keyboard.press("Enter");
  const saved = await waitFor(page, (v) => v.prefs.name !== view.prefs.name, 10, "the new name");
  assert.equal(saved.prefs.name, view.prefs.name + "Zed", "each letter once, at the end");
  await page.waitForFunction(() => document.activeElement?.id !== "vantrel-keyboard", { timeout: 5000 });
});

test("device services reach the browser: new tab, share sheet or download, vibration, notifications", async () => {
  await page.goto(url + "?seed=17&skip-tutorial=1");
  await waitFor(page, home, 30, "the home screen");
  const call = (what, arg) => page.evaluate((w, a) => {
    const put = (t) => { const n = Module.lengthBytesUTF8(t) + 1, p = Module._malloc(n); Module.stringToUTF8(t, p, n); return p; };
    return Module._vantrel_debug_service(put(w), put(a));
  }, what, arg);
  const tab = browser.waitForTarget((t) => t.url().startsWith("http://127.0.0.1:9/page"), { timeout: 5000 });
  assert.equal(await call("url", "http://127.0.0.1:9/page"), 1);
  await tab;
  assert.equal(await call("url", "javascript:alert(1)"), 0, "only web addresses are opened");

  await page.evaluate(() => {
    FS.writeFile("/data/shot.png", new Uint8Array([137, 80, 78, 71]));
    window.sharedWith = null;
    window.vibrations = [];
    navigator.vibrate = (ms) => { window.vibrations.push(ms); return true; };
    navigator.canShare = (d) => !!d.files;
    navigator.share = (d) => { window.sharedWith = { name: d.files[0].name, type: d.files[0].type, size: d.files[0].size, text: d.text }; return Promise.resolve(); };
  });
  await call("share", "/data/shot.png");
  assert.deepEqual(await page.evaluate(() => window.sharedWith), { name: "shot.png", type: "image/png", size: 4, text: "Vantrel" });
  await page.evaluate(() => {
    delete navigator.share; navigator.share = undefined;
    window.downloaded = null;
    HTMLAnchorElement.prototype.click = function () { window.downloaded = this.download; };
  });
  await call("share", "/data/shot.png");
  assert.equal(await page.evaluate(() => window.downloaded), "shot.png", "without a share sheet the picture is downloaded");
  await call("vibrate", "");
  assert.deepEqual(await page.evaluate(() => window.vibrations), [100]);

  await page.evaluate(() => {
    window.shown = [];
    window.Notification = class { constructor(title, options) { window.shown.push([title, options.body]); } };
    window.Notification.permission = "granted";
  });
  await call("notify", "first");
  await call("notify", "second");
  await call("cancel", "");
  await call("notify", "third");
  await pause(600);
  assert.deepEqual(await page.evaluate(() => window.shown), [], "not before its delay");
  await pause(900);
  assert.deepEqual(await page.evaluate(() => window.shown), [["Vantrel", "third"]], "cancelled ones never show");
});

test("the feedback mail goes to the player's mail app only where the game has a feedback address", async () => {
  const send = (body) => page.evaluate((b) => {
    const put = (t) => { const n = Module.lengthBytesUTF8(t) + 1, p = Module._malloc(n); Module.stringToUTF8(t, p, n); return p; };
    return Module._vantrel_debug_service(put("mail"), put(b));
  }, body);
  await page.bringToFront();  // a tab opened by an earlier test would keep this one from drawing
  await page.goto(url + "?seed=19&skip-tutorial=1");
  await waitFor(page, home, 30, "the home screen");
  await send("no address yet");
  await waitFor(page, (v) => v.mail === "not configured", 5, "the mail refused");
  assert.equal(await page.evaluate(() => Module.vantrelLastMailto ?? null), null, "no mail app is opened");

  const account = { feedbackMailServer: "smtp.example.org", feedbackMailFrom: "game@example.org",
                    feedbackMailTo: "support@example.org" };
  await page.evaluate((text) => new Promise((done) => {
    FS.writeFile("/data/settings.json", text);
    FS.syncfs(false, done);
  }), JSON.stringify(account));
  await page.goto(url + "?seed=19&skip-tutorial=1");
  await waitFor(page, home, 30, "the home screen with a feedback address");
  await send("Fast & fun?\nYes");
  await waitFor(page, (v) => v.mail === "sent", 5, "the mail handed over");
  assert.equal(await page.evaluate(() => Module.vantrelLastMailto),
               "mailto:support@example.org?subject=Feedback&body=Fast%20%26%20fun%3F%0D%0AYes",
               "what was typed stays in the body");
  await page.evaluate(() => new Promise((done) => {
    FS.unlink("/data/settings.json");
    FS.syncfs(false, done);
  }));
});

// The first launch on a fresh profile: consent, then the tutorial (no skip flag); once it is
// skipped by taps the finished tutorial is stored, and a reload goes straight home.
test("a fresh profile plays consent, then the tutorial; after skipping it a reload goes home", async () => {
  const fresh = tempProfile();
  const { browser: other, page: first } = await launch(fresh);
  try {
    await first.goto(url + "?seed=21");
    await waitFor(first, (v) => v.consent && v.started && v.frames > 10, 30, "the consent panel");
    const accept = await widgetPoint(first, "ConsentAccept");
    await first.touchscreen.tap(accept.x, accept.y);
    const shown = await waitFor(first, (v) => !v.consent && v.tutorial?.skip, 30, "the tutorial's skip button");
    assert.notEqual(shown.screen, "Home", "the tutorial, not the home screen");
    assert.equal(shown.prefs.isFinishIntro, 0);
    const skip = await widgetPoint(first, "TutorialSkip");
    await first.touchscreen.tap(skip.x, skip.y);
    const ok = await first.waitForFunction(() => { const p = Module.widget("AlertOk"); return p.x !== undefined; },
                                           { timeout: 5000, polling: 50 });
    await ok.dispose();
    const yes = await widgetPoint(first, "AlertOk");
    await first.touchscreen.tap(yes.x, yes.y);
    const done = await waitFor(first, (v) => v.screen === "Home" && !v.tutorial && v.prefs.isFinishIntro === 1, 10,
                               "the home screen after the tutorial");
    assert.ok(done.storeFlushes > 0 || done.storeFlushPending, "the finished tutorial goes to IndexedDB");
    await waitFor(first, (v) => !v.storeFlushPending, 10, "the store's flush");

    await first.goto(url + "?seed=21");
    const again = await waitFor(first, (v) => v.screen === "Home" && v.started && v.frames > 30 && !v.consent, 30,
                                "the home screen after a reload");
    assert.equal(again.tutorial, undefined, "no tutorial again");
    assert.equal(again.prefs.isFinishIntro, 1);
  } finally {
    await other.close();
    fs.rmSync(fresh, { recursive: true, force: true });
  }
});

// The page's seeded stats run is the native headless run: same match, field for field (frame
// costs aside). Needs the native build beside this one (scripts/test.sh builds it first).
test("a seeded autopilot match in the page is the native build's match", async (t) => {
  const native = process.env.VANTREL_NATIVE;
  if (!native || !fs.existsSync(native)) {
    t.skip(`no native build at ${native}: scripts/test.sh release builds it`);
    return;
  }
  const seconds = 30, seed = 4;
  const timing = new Set(["frame_ms_mean", "frame_ms_p99", "frame_ms_max", "fps_wall", "peak_rss_mb", "startup_ms"]);
  const played = (summary) => Object.fromEntries(Object.entries(summary).filter(([k]) => !timing.has(k)));
  const out = execFileSync(native, ["--headless", "--seconds", `${seconds}`, "--seed", `${seed}`, "--autopilot", "--json"],
                           { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
  const expected = played(JSON.parse(out));
  const fresh = tempProfile();
  const { browser: other, page: stats } = await launch(fresh);
  try {
    await stats.goto(`${url}?stats=1&draw=0&seed=${seed}&seconds=${seconds}`);
    await stats.waitForFunction(() => window.Module && Module.vantrelStats, { timeout: 120000, polling: 200 });
    const got = played(await stats.evaluate(() => Module.vantrelStats));
    assert.ok(expected.captures > 0, "the match has captures to compare");
    assert.deepEqual(got, expected);
  } finally {
    await other.close();
    fs.rmSync(fresh, { recursive: true, force: true });
  }
});

// Steers the running match into the nearest rock (a death by the game's own rules, which a
// replay repeats), declines the revive offer, and waits for the game-over screen.
async function steerIntoARock(p) {
  const box = await p.$eval("#canvas", (c) => { const r = c.getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + r.height * 0.7 }; });
  let finger = null;
  const until = Date.now() + 120000;
  try {
    while (Date.now() < until) {
      const v = await debug(p);
      if (v.screen === "GameOver") return v;
      if (v.revive) {
        if (finger) await finger.end();
        finger = null;
        const no = await widgetPoint(p, "DismissRVButton");
        if (no) await p.touchscreen.tap(no.x, no.y);
      } else if (v.human?.rock !== undefined) {
        finger ??= await p.touchscreen.touchStart(box.x, box.y);
        const a = (v.human.rock * Math.PI) / 180;  // screen up is heading 90
        await finger.move(box.x + 60 * Math.cos(a), box.y - 60 * Math.sin(a));
      }
      await pause(100);
    }
  } finally {
    await finger?.end();
  }
  throw new Error("the match did not end; log:\n" + p.logs.slice(-15).join("\n"));
}

// Steers the running match round a square from the human's start back to it, into its own
// ground, so its share grows (the territories then depend on the stick: a replay that played
// other stick values would find other territories). The view after it.
async function captureALoop(p) {
  const box = await p.$eval("#canvas", (c) => { const r = c.getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + r.height * 0.7 }; });
  const start = (await debug(p)).human;
  const a = start.x > 0 ? -1 : 1, b = start.y > 0 ? -1 : 1;  // towards the arena's centre
  const corners = [[7 * a, 0], [7 * a, 7 * b], [0, 7 * b], [0, 0]].map(([x, y]) => ({ x: start.x + x, y: start.y + y }));
  const finger = await p.touchscreen.touchStart(box.x, box.y);
  const until = Date.now() + 30000;
  let view = await debug(p);
  try {
    for (const corner of corners) {
      for (; Date.now() < until; view = await debug(p)) {
        if (!view.human || view.revive) return { share: start.share, view };
        const dx = corner.x - view.human.x, dy = corner.y - view.human.y, length = Math.hypot(dx, dy);
        if (length < 2.5) break;
        await finger.move(box.x + (60 * dx) / length, box.y - (60 * dy) / length);  // screen up is +y
        await pause(60);
      }
    }
    for (; Date.now() < until && view.human && !view.revive && view.human.share <= start.share; view = await debug(p)) await pause(60);
  } finally {
    await finger.end();
  }
  return { share: start.share, view };
}

// What a playback must leave as it was.
const savedGame = (v) => ({ coins: v.prefs.playerCoin, best: v.prefs.PLAYER_PREFS_BEST_SCORE, name: v.prefs.name,
                            replays: v.replays, gallery: v.gallery });

test("a match played in the page is saved as a replay; Watch replay plays it exactly and leaves the saved game alone", async () => {
  const fresh = tempProfile();
  const { browser: other, page: p } = await launch(fresh);
  try {
    await p.goto(url + "?seed=27&skip-tutorial=1");
    const { home: start } = await acceptConsent(p);
    assert.deepEqual(start.replays, [], "a fresh game has no replays");
    // A rock or a bot can end the human's loop before it closes: then one more match.
    let loop = null;
    for (let match = 1; !(loop?.view.human?.share > loop?.share); ++match) {
      if (match > 3) assert.fail(`the human took no ground in 3 matches (${loop.share} -> ${loop.view.human?.share} %)`);
      if (match > 1) {
        await p.goto(url + `?seed=${27 + match}&skip-tutorial=1`);
        await waitFor(p, home, 30, "the home screen for another match");
      }
      const play = await widgetPoint(p, "PlayButton");
      await p.touchscreen.tap(play.x, play.y);
      await waitFor(p, (v) => v.screen === "Game" && v.playing && v.human?.started, 20, "the match");
      loop = await captureALoop(p);
      await steerIntoARock(p);
      await waitFor(p, (v) => v.replays.length === match, 10, "the match's replay");
    }
    // Saved with the rest of the game: in IndexedDB before the page goes.
    const over = await waitFor(p, (v) => !v.storeFlushPending, 10, "the replay's flush");
    const before = savedGame(over);
    // The end screen's advertisement may cover it for a moment: the tap is given again then.
    for (let tap = 1; new URL(p.url()).searchParams.get("replay") === null; ++tap) {
      assert.ok(tap <= 10, "a tap on Watch replay opens the replay");
      const watch = await widgetPoint(p, "WatchReplayButton");
      assert.ok(watch, "the end screen offers to watch the replay");
      await p.touchscreen.tap(watch.x, watch.y);
      await pause(1000);
    }
    const playing = await waitFor(p, (v) => v.replay?.frame > 0, 30, "the replay playing");
    assert.equal(new URL(p.url()).searchParams.get("replay"), over.replays.at(-1), "the page of the replay just saved");
    assert.ok(playing.replay.checkpoints >= 2, `territory checks to pass (${playing.replay.checkpoints})`);
    await p.keyboard.press("ArrowUp", { delay: 100 });  // 2x: the speed changes no frame
    const end = await waitFor(p, (v) => v.replay?.finished, 120, "the replay's last frame");
    assert.equal(end.replay.frame, end.replay.frames, "every recorded frame is played");
    assert.equal(end.replay.divergedAt, -1, "every territory check as recorded");
    console.log(`replay: ${end.replay.frames} frames, ${end.replay.checkpoints} territory checks`);
    assert.equal(end.storeFlushes + (end.storeFlushPending ? 1 : 0), 0, "a playback writes nothing to IndexedDB");
    assert.ok(p.logs.some((l) => l.includes("to its last frame") && l.includes("every territory as recorded")));

    const back = await waitFor(p, (v) => home(v) && !v.replay, 30, "the game again after the replay");
    assert.equal(new URL(p.url()).searchParams.get("replay"), null);
    assert.deepEqual(savedGame(back), before, "the saved game as it was before watching");

    // The gallery's photograph of a match offers its replay; the bar's back key leaves it early.
    const gallery = await widgetPoint(p, "GalleryButton");
    await p.touchscreen.tap(gallery.x, gallery.y);
    await p.waitForFunction(() => Module.widget("SlotWatchReplay").x !== undefined, { timeout: 5000, polling: 50 });
    const slot = await widgetPoint(p, "SlotWatchReplay");
    await p.touchscreen.tap(slot.x, slot.y);
    await waitFor(p, (v) => v.replay?.frame > 30, 30, "the gallery's replay playing");
    assert.ok(before.replays.includes(new URL(p.url()).searchParams.get("replay")), "a kept replay");
    const bar = await widgetPoint(p, "ReplayBar");
    assert.ok(bar, "the replay bar shows");
    await p.touchscreen.tap(bar.x, bar.y);
    const left = await waitFor(p, (v) => home(v) && !v.replay, 30, "the game after the bar's back key");
    assert.deepEqual(savedGame(left), before);

    // A replay that cannot be played: a log line and straight back, nothing lost.
    await p.evaluate(() => new Promise((done) => {
      FS.writeFile("/data/replays/match-0000000000002.vrp", "not a replay");
      FS.syncfs(false, done);
    }));
    const damaged = { ...before, replays: ["match-0000000000002.vrp", ...before.replays] };
    for (const [name, why] of [["match-0000000000002.vrp", "damaged"], ["../prefs.json", "not a kept replay"]]) {
      const logged = p.logs.length;
      await p.goto(url + `?replay=${encodeURIComponent(name)}&skip-tutorial=1`);
      const home2 = await waitFor(p, (v) => home(v) && !v.replay && new URL(p.url()).searchParams.get("replay") === null, 30,
                                  `the game after a replay that is ${why}`);
      assert.ok(p.logs.slice(logged).some((l) => l.includes("cannot be played")), `${why}: logged`);
      assert.deepEqual(savedGame(home2), damaged, `${why}: nothing lost`);
    }
  } finally {
    await other.close();
    fs.rmSync(fresh, { recursive: true, force: true });
  }
});
