// What the browser tests share: the built site served on a free port, Debian's chromium as a
// phone (a portrait viewport, touch, a device pixel ratio of 2), the game's test hook, and taps at
// the game's reference pixels (its 1080 x 1920 portrait layout) turned into CSS pixels.
import { spawn } from "node:child_process";
import { existsSync, readFileSync, statSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { after, before } from "node:test";
import { chromium } from "playwright-core";
import { solve, turned } from "./solver.mjs";

export const site = process.env.BRISVAN2_SITE || path.resolve(import.meta.dirname, "../../build/web/site");
const chromiumPath = process.env.BRISVAN2_CHROMIUM || "/usr/bin/chromium";
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

// python3's http.server on a port the system picks; resolves to its address once it listens.
export function serve(folder = site) {
  if (!existsSync(path.join(folder, "index.html"))) throw new Error(`no built site in ${folder}: build the web preset first`);
  const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", folder],
    { stdio: ["ignore", "pipe", "pipe"] });
  return new Promise((resolve, reject) => {
    let seen = "";
    const timer = setTimeout(() => reject(new Error("http.server did not start: " + seen)), 10000);
    server.stdout.on("data", chunk => {
      seen += chunk;
      const m = /port (\d+)/.exec(seen);
      if (m) {
        clearTimeout(timer);
        resolve({ url: `http://127.0.0.1:${m[1]}/`, close: () => server.kill() });
      }
    });
    server.on("exit", code => reject(new Error(`http.server ended (${code}): ${seen}`)));
  });
}

// A static server of `folder` that counts what it sends: `gzip` compresses every answer for a
// browser that takes it (as a site's server would), else the bytes go as they are. Like
// http.server it answers If-Modified-Since with 304 and sends no Cache-Control, unless given
// `maxAge`: the seconds the browser may then keep a file without asking. Resolves to
// {url, sent: [{file, status, bytes}] (bytes of body), close()}.
export function serveCounted(folder = site, { gzip = false, maxAge = null } = {}) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json", ".woff2": "font/woff2", ".png": "image/png" };
  const sent = [];
  const packed = new Map(); // file -> its gzip'd bytes, made once
  const server = createServer((request, response) => {
    let file = decodeURIComponent(new URL(request.url, "http://x").pathname).replace(/^\/+/, "");
    if (file === "" || file.endsWith("/")) file += "index.html"; // a folder's page
    const full = path.resolve(folder, file);
    let stat = null;
    if (full.startsWith(path.resolve(folder) + path.sep) && request.method === "GET")
      try { stat = statSync(full); } catch { /* not there */ }
    const answer = (status, headers, body = Buffer.alloc(0)) => {
      sent.push({ file, status, bytes: body.length });
      response.writeHead(status, { ...headers, "Content-Length": body.length });
      response.end(body);
    };
    if (!stat || !stat.isFile()) return answer(404, {});
    const modified = new Date(Math.floor(stat.mtimeMs / 1000) * 1000);
    const headers = { "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Last-Modified": modified.toUTCString() };
    if (maxAge !== null) headers["Cache-Control"] = `max-age=${maxAge}`;
    const since = Date.parse(request.headers["if-modified-since"] || "");
    if (since >= modified.getTime()) return answer(304, headers);
    let body = readFileSync(full);
    if (gzip && /\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
      if (!packed.has(full)) packed.set(full, gzipSync(body));
      body = packed.get(full);
      Object.assign(headers, { "Content-Encoding": "gzip", Vary: "Accept-Encoding" });
    }
    answer(200, headers, body);
  });
  return new Promise(resolve => server.listen(0, "127.0.0.1", () =>
    resolve({ url: `http://127.0.0.1:${server.address().port}/`, sent, close: () => server.close() })));
}

export async function launch(extraArgs = []) {
  // Root may not sandbox; the page is our own and local.
  const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
  return chromium.launch({ executablePath: chromiumPath, args: [...args, ...extraArgs] });
}

// A page of a fresh phone context (its own storage) with the game's console kept (every line the
// game logs, with its level in front). `init(initArg)` runs in the page before the game, at every load;
// `clock`, a time the page's Date then always reads (its timers run as they would).
export async function openPhone(browser, url, { init, initArg, clock, ...contextOptions } = {}) {
  const context = await browser.newContext({ ...phone, ...contextOptions });
  if (init) await context.addInitScript(init, initArg);
  if (clock) await context.clock.setFixedTime(clock);
  const page = await context.newPage();
  page.consoleLines = [];
  page.on("console", m => page.consoleLines.push(m.text()));
  page.on("pageerror", e => page.consoleLines.push("pageerror: " + e.message));
  await page.goto(url);
  return page;
}

export const state = page => page.evaluate(() => window.brisvan2 && window.brisvan2.state());

// A page between two loads (a reload, Reload's fresh start) has no context to ask: while waiting,
// that is "not yet", not a failure.
const betweenLoads = error => /Execution context was destroyed|Cannot find context with specified id|because of a navigation/i
  .test(String(error && error.message));
async function poll(ask) {
  try {
    return await ask();
  } catch (error) {
    if (betweenLoads(error)) return null;
    throw error;
  }
}

// Polls the state until `test(state)` holds; the failure says what the state was.
export async function waitFor(page, test, what, timeout = 15000) {
  const until = Date.now() + timeout;
  let last = null;
  while (Date.now() < until) {
    last = await poll(() => state(page));
    if (last && test(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last)?.slice(0, 800)}\n` +
    page.consoleLines.slice(-15).join("\n"));
}

export const button = (s, name) => s.buttons.find(b => b.name === name);
export const visible = name => s => { const b = button(s, name); return !!(b && b.visible); };

// Reference pixels (1080 across the game's view, the same scale down) to CSS pixels. The view is
// the whole page from 9:16 to 9:22 (phones held upright), else the largest such rectangle, centred.
export function toCss(page, x, y) {
  const { width, height } = page.viewportSize();
  let w = width, h = height, k;
  if (w > h) { // the sideways layout, drawn for 1920 x 1080, up to 22:9
    if (w * 9 > h * 22) w = h * 22 / 9;
    k = Math.min(w / 1920, h / 1080);
  } else {
    if (h * 9 < w * 16) w = h * 9 / 16;
    else if (h * 9 > w * 22) h = w * 22 / 9;
    k = w / 1080;
  }
  return [(width - w) / 2 + x * k, (height - h) / 2 + y * k];
}

export async function tap(page, x, y) {
  const [cx, cy] = toCss(page, x, y);
  await page.touchscreen.tap(cx, cy);
}

// Polls `test()` (any check, such as a pixel of a screenshot) until it holds.
export async function until(page, test, what, timeout = 15000) {
  for (const end = Date.now() + timeout; Date.now() < end;) {
    if (await poll(test)) return;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}`);
}

// A button once it is on screen and has stopped moving (a dialog pops in, a title slides).
export async function settledButton(page, name) {
  let b = button(await waitFor(page, visible(name), `${name} on screen`), name);
  for (let settled = 0; settled < 3;) {
    await page.waitForTimeout(60);
    const now = button(await waitFor(page, visible(name), `${name} on screen`), name);
    settled = now.x === b.x && now.y === b.y ? settled + 1 : 0;
    b = now;
  }
  return b;
}

// Taps a button once it is on screen and has stopped moving.
export async function tapButton(page, name) {
  const b = await settledButton(page, name);
  await tap(page, b.x, b.y);
}

// One server and one browser for a test file's tests: started before the first, closed after the last.
export function servedBrowser() {
  const web = {};
  before(async () => {
    web.server = await serve();
    web.browser = await launch();
  });
  after(async () => {
    await web.browser?.close();
    web.server?.close();
  });
  return web;
}

// Clears the board on screen by taps, one quarter turn at a time, each seen through to its end;
// gives the state once the clear is seen.
export async function solveByTaps(page, board) {
  const turns = solve(board);
  if (!turns) throw new Error("the board has no solution");
  const stubs = ["cu", "cr", "cd", "cl", "cul", "cur", "cdl", "cdr"];
  for (const [i, slot] of board.slots.entries())
    for (let q = 1; q <= turns[i]; q++) {
      await tap(page, slot.px, slot.py);
      const want = turned(slot, q);
      await waitFor(page, st => !st.board.slots[i].moving && stubs.every(k => st.board.slots[i][k] === want[k]),
        `slot ${i} turned ${q} of ${turns[i]} times`);
    }
  return waitFor(page, st => st.cleared, "the clear");
}
