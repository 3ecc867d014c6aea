// The browser build's device services in Debian's chromium: sound that waits for the first tap,
// options and best scores kept in localStorage across a reload, a page whose storage refuses
// writes still playing, and a vibration on a tile tap.
//
//   BRISVAN2_SITE=build/web/site node --test tests/web/services.test.mjs
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { existsSync } from "node:fs";
import { fileURLToPath } from "node:url";
import path from "node:path";
import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.env.BRISVAN2_SITE ?? path.join(here, "../../build/web/site"));
let server;
let browser;
let origin;

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

before(async () => {
  assert.ok(existsSync(path.join(site, "index.html")), `no built site at ${site} (set BRISVAN2_SITE)`);
  const port = await freePort();
  origin = `http://127.0.0.1:${port}`;
  server = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1", "-d", site], {
    stdio: "ignore",
  });
  for (let tries = 0; ; ++tries) {
    try {
      if ((await fetch(origin + "/index.html")).ok) break;
    } catch {}
    if (tries > 100) throw new Error("the http server did not start");
    await new Promise((r) => setTimeout(r, 100));
  }
  browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
});

after(async () => {
  await browser?.close();
  server?.kill();
});

// A phone-sized page with the game running; `init` runs in the page before the game does.
async function openGame(init, arg) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 2,
    hasTouch: true,
    isMobile: true,
  });
  if (init) await context.addInitScript(init, arg);
  const page = await context.newPage();
  const lines = []; // every log line, from the page's console
  page.on("console", (m) => lines.push(m.text()));
  await page.goto(origin + "/");
  await waitForState(page, `s.scene === "MainScene"`);
  return { context, page, lines };
}

const state = (page) => page.evaluate(() => window.brisvan2.state());

// Until `expression` holds of the game's state `s`.
function waitForState(page, expression, timeout = 15000) {
  const check = `(() => { const s = window.brisvan2 && window.brisvan2.state(); return s && (${expression}); })()`;
  return page.waitForFunction(check, null, { timeout });
}

// A point of the 1080 x 1920 reference layout to the page's CSS pixels: the view is the largest
// centred 9:16 rectangle of the canvas's device pixels.
function toPage(page, x, y) {
  return page.evaluate(
    ([x, y]) => {
      const canvas = document.getElementById("canvas");
      const ratio = devicePixelRatio;
      const w = Math.round(canvas.clientWidth * ratio);
      const h = Math.round(canvas.clientHeight * ratio);
      const vw = w * 16 >= h * 9 ? Math.round((h * 9) / 16) : w;
      const vh = w * 16 >= h * 9 ? h : Math.round((w * 16) / 9);
      const k = vw / 1080;
      return { x: (Math.floor((w - vw) / 2) + x * k) / ratio, y: (Math.floor((h - vh) / 2) + y * k) / ratio };
    },
    [x, y],
  );
}

async function tapAt(page, x, y) {
  const p = await toPage(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

// Presses a button once it is on screen and has come to rest (dialogs pop in, so a button's
// centre moves until their animation ends).
async function press(page, name) {
  let last = null;
  for (const until = Date.now() + 15000; Date.now() < until; await page.waitForTimeout(100)) {
    const button = (await state(page)).buttons.find((b) => b.name === name && b.visible);
    if (button && last && button.x === last.x && button.y === last.y) return tapAt(page, button.x, button.y);
    last = button;
  }
  throw new Error(`no button ${name} came to rest on screen`);
}

const stored = (page, key) => page.evaluate((k) => JSON.parse(window.localStorage.getItem(k)), key);

// What the page's Web Audio does: whether its context runs, and the loop flag of each playing source.
const audio = (page) =>
  page.evaluate(() => {
    const a = window.Module.brisvan2Audio;
    if (!a) return null;
    const sources = [...a.voices.values()].filter((v) => v.source).map((v) => v.source.loop);
    return { running: !!a.ctx && a.ctx.state === "running", sources };
  });

test("sound waits for the first tap, options and best scores live in localStorage", { timeout: 120000 }, async () => {
  const { context, page } = await openGame(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => (window.vibrations.push(pattern), true);
    // A best score from an earlier visit, seeded once (this script runs again at the reload).
    if (!localStorage.getItem("brisvan2.leaderboard"))
      localStorage.setItem("brisvan2.leaderboard", JSON.stringify({ "brisvan2.classic": 7 }));
  });
  try {
    // The title's music plays as far as the game knows, but the page may not sound before a gesture.
    assert.equal((await state(page)).music.playing, true);
    assert.deepEqual(await audio(page), { running: false, sources: [] });

    await press(page, "StartButton");
    await waitForState(page, `s.scene === "PlayScene" && !s.loading && s.board !== null`);
    assert.equal((await state(page)).music.playing, true);
    await page.waitForFunction(() => window.Module.brisvan2Audio.ctx?.state === "running", null, { timeout: 10000 });
    assert.ok((await audio(page)).sources.includes(true), "the music loops on the page's audio");

    // The first level's board sits on the middle of the view; a tap turns a tile and vibrates.
    await page.evaluate(() => (window.vibrations.length = 0));
    await tapAt(page, 540, 960);
    await page.waitForFunction(() => window.vibrations.length > 0, null, { timeout: 5000 });

    await press(page, "OptionButton");
    await waitForState(page, "s.options_open");
    await press(page, "MusicToggle");
    await press(page, "SoundToggle");
    await waitForState(page, "!s.options.music && !s.options.sound");
    const prefs = await stored(page, "brisvan2.prefs");
    assert.equal(prefs.OPTION_MUSIC, 0);
    assert.equal(prefs.OPTION_SOUND, 0);

    await page.reload();
    await waitForState(page, `s.scene === "MainScene"`);
    const after = await state(page);
    assert.deepEqual([after.options.music, after.options.sound, after.music.playing], [false, false, false]);

    // The restore on the title reads the best score the leaderboard keeps in the page's storage.
    await press(page, "OptionButton");
    await press(page, "RestoreButton");
    await waitForState(page, `s.message !== null && s.message.type === "Double"`);
    await press(page, "Button1");
    await waitForState(page, "s.saved === 7");
    assert.equal((await stored(page, "brisvan2.prefs")).SAVED_LEVEL_CL, 7);
    const keys = await page.evaluate(() => Object.keys(window.localStorage).sort());
    for (const key of ["brisvan2.deviceId", "brisvan2.leaderboard", "brisvan2.prefs"]) assert.ok(keys.includes(key), key);
  } finally {
    await context.close();
  }
});

test("a page whose storage refuses writes plays on and says so once", { timeout: 120000 }, async () => {
  const { context, page, lines } = await openGame(() => {
    Storage.prototype.setItem = () => {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    };
  });
  try {
    await press(page, "StartButton");
    await waitForState(page, `s.scene === "PlayScene" && !s.loading && s.board !== null`);
    await press(page, "OptionButton");
    await waitForState(page, "s.options_open");
    for (const music of [false, true, false]) {
      await press(page, "MusicToggle");
      await waitForState(page, `s.options.music === ${music}`);
    }
    // The console has every line the game logged (errors with a level in front).
    const refused = lines.filter((l) => l.includes("Preferences: "));
    assert.equal(refused.length, 1, refused.join("\n"));
    assert.match(refused[0], /QuotaExceededError/);
    const now = await state(page);
    assert.equal(now.scene, "PlayScene");
    assert.ok(now.log.some((l) => l.includes("Preferences: ")), "among the recent lines of the state");
  } finally {
    await context.close();
  }
});
