// The browser tests' and benchmark's harness: serves the built site on 127.0.0.1, starts
// Debian's headless Chromium (software WebGL) through puppeteer-core, and reads the page's
// debug view (Module.debug(), see src/main/WebMain.cpp).
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

// The site folder: VANTREL_SITE, or the web preset's.
export function siteFolder() {
  return process.env.VANTREL_SITE || path.resolve(path.dirname(new URL(import.meta.url).pathname), "../../build/web/site");
}

// Chromium from VANTREL_CHROMIUM or the PATH; none when the machine has none.
export function findChromium() {
  if (process.env.VANTREL_CHROMIUM) return process.env.VANTREL_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim() || null;
    } catch { /* next */ }
  }
  return null;
}

export function serve(site) {
  const folder = path.resolve(site);
  return new Promise((resolve) => {
    const server = http.createServer((req, res) => {
      const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
      const file = path.join(folder, name === "/" ? "index.html" : path.normalize(name));
      if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
        res.writeHead(404).end();
        return;
      }
      // Cross-origin isolation gives the page a 5-µs clock (100 µs without), for frame costs.
      res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-store",
        "Cross-Origin-Opener-Policy": "same-origin", "Cross-Origin-Embedder-Policy": "require-corp" });
      fs.createReadStream(file).pipe(res);
    });
    server.listen(0, "127.0.0.1", () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

export function chromiumArgs() {
  const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic",
    "--autoplay-policy=no-user-gesture-required"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");  // Chromium refuses to start as root without it
  return args;
}

// A phone-sized page with touch; `profile` keeps IndexedDB between launches.
export async function launch(profile, { width = 390, height = 844, scale = 2 } = {}) {
  const { default: puppeteer } = await import("puppeteer-core");
  const browser = await puppeteer.launch({ executablePath: findChromium(), userDataDir: profile, args: chromiumArgs(),
    defaultViewport: { width, height, deviceScaleFactor: scale, isMobile: true, hasTouch: true } });
  const page = (await browser.pages())[0] || (await browser.newPage());
  page.logs = [];
  page.on("console", (m) => page.logs.push(m.text()));
  page.on("pageerror", (e) => page.logs.push("pageerror: " + e.message));
  return { browser, page };
}

export function tempProfile() { return fs.mkdtempSync(path.join(os.tmpdir(), "vantrel-web-")); }

// None while the page navigates (its old document is gone, the new one not yet up).
export async function debug(page) {
  try {
    return await page.evaluate(() => (window.Module && Module.calledRun ? Module.debug() : null));
  } catch (e) {
    if (/context was destroyed|navigat/i.test(String(e.message))) return null;
    throw e;
  }
}

// Waits until `test(debugView)` holds; fails with the last view after `seconds`.
export async function waitFor(page, test, seconds = 20, what = "condition") {
  const until = Date.now() + seconds * 1000;
  let view = null;
  while (Date.now() < until) {
    view = await debug(page);
    if (view && test(view)) return view;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`timed out waiting for ${what}; last view ${JSON.stringify(view)}; log:\n${page.logs.slice(-15).join("\n")}`);
}

// A widget's centre in page pixels.
export async function widgetPoint(page, name) {
  return page.evaluate((n) => {
    const p = Module.widget(n);
    if (p.x === undefined) return null;
    const r = Module.canvas.getBoundingClientRect();
    return { x: r.left + p.x * r.width, y: r.top + p.y * r.height };
  }, name);
}

// The canvas as RGBA pixels, from a screenshot (what the player sees).
export async function canvasPixels(page) {
  const canvas = await page.$("#canvas");
  return decodePng(await canvas.screenshot({ type: "png" }));
}

// A PNG of 8-bit RGB or RGBA, not interlaced (what Chromium writes) -> {width, height, rgba}.
export function decodePng(buffer) {
  let at = 8, width = 0, height = 0, type = 0;
  const idat = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at), kind = buffer.toString("ascii", at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (kind === "IHDR") { width = body.readUInt32BE(0); height = body.readUInt32BE(4); type = body[9]; }
    if (kind === "IDAT") idat.push(body);
    at += 12 + length;
  }
  const channels = type === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(width * height * 4), line = Buffer.alloc(stride), prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const v = raw[y * (stride + 1) + 1 + x], a = x >= channels ? line[x - channels] : 0, b = prev[x], c = x >= channels ? prev[x - channels] : 0;
      let p = v;
      if (filter === 1) p = v + a;
      else if (filter === 2) p = v + b;
      else if (filter === 3) p = v + ((a + b) >> 1);
      else if (filter === 4) { const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c); p = v + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c); }
      line[x] = p & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    line.copy(prev);
  }
  return { width, height, rgba: out };
}
