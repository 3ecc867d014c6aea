#!/usr/bin/env node
// Figures of the browser build in Debian's headless chromium (a phone's viewport, touch): the size
// of what a phone downloads, raw and gzip-compressed, and what a server sends for a first visit
// (the page and the offline copy's install) and for a reload, from one that compresses and one
// that does not; the time from the page's start to the first
// frame and to the title; the frame intervals while tiles turn (on level 1 and on an 8 x 8
// board), read from the page's own animation frames; and the game's generator making and grading
// the boards of seeds 1 to 200 in the page (window.brisvan2.generate), median and slowest, each run
// a fresh page (the page's very first board, before the browser has compiled the code for speed,
// is given by itself).
//
// Last, a slow phone: chromium's CPU throttled (full speed and 4x slower), each run a fresh page
// played from its load to level 1 cleared, with the main thread's long tasks (PerformanceObserver
// 'longtask': over 50 ms) and the page's animation frames read throughout: the frame from the
// start-up art to the title, the level list opening, and the intervals while tiles turn.
//
//   node bench/web.mjs            (after cmake --build --preset web and npm ci in tests/web)
//   RUNS=5 TURN_SECONDS=6 node bench/web.mjs
//   PARTS=slow THROTTLE=1,4 node bench/web.mjs    (only the slow phone; PARTS takes a list of
//                                                   size, startup, turn, generate, slow)
import { readFileSync, readdirSync, statSync } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { launch, openPhone, phone, serve, serveCounted, settledButton, site, solveByTaps, state, tap, tapButton, visible, waitFor }
  from "../tests/web/harness.mjs";

const runs = Number(process.env.RUNS || 5);
const turnSeconds = Number(process.env.TURN_SECONDS || 6);
const kb = n => (n / 1024).toFixed(1) + " KB";
const parts = new Set((process.env.PARTS || "size,startup,turn,generate,slow").split(","));
const throttles = (process.env.THROTTLE || "1,4").split(",").map(Number);
const median = xs => { const s = [...xs].sort((a, b) => a - b); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };

// 1. Download size.
if (parts.has("size")) {
let raw = 0, gz = 0;
const files = ["brisvan2.wasm", "brisvan2.js", "brisvan2.data"];
for (const f of files) {
  const bytes = readFileSync(path.join(site, f));
  const packed = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length, gz += packed;
  console.log(`${f.padEnd(14)} ${kb(bytes.length).padStart(10)}  gzip ${kb(packed).padStart(9)}`);
}
console.log(`wasm + js + data: ${kb(raw)}, gzip ${kb(gz)}`);
let extra = 0;
for (const f of ["index.html", ...readdirSync(path.join(site, "fonts")).filter(n => n.endsWith(".woff2")).map(n => "fonts/" + n)])
  extra += statSync(path.join(site, f)).size;
console.log(`the page and its web fonts: ${kb(extra)} more`);
}

const server = await serve();
const browser = await launch();
try {
  // What goes over the wire: a fresh context each run, its first visit counted until the offline
  // copy has taken the page, then a reload with the copy in charge.
  for (const gzip of parts.has("size") ? [true, false] : []) {
    const counted = await serveCounted(site, { gzip });
    const firstVisit = [], reload = [];
    try {
      for (let i = 0; i < runs; i++) {
        counted.sent.length = 0;
        const page = await openPhone(browser, counted.url);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
        firstVisit.push(counted.sent.reduce((n, s) => n + s.bytes, 0));
        counted.sent.length = 0;
        await page.reload();
        await waitFor(page, s => s.scene === "MainScene", "the title again");
        await page.evaluate(() => navigator.serviceWorker.getRegistration().then(r => r.update()));
        reload.push(counted.sent.reduce((n, s) => n + s.bytes, 0));
        await page.context().close();
      }
    } finally {
      counted.close();
    }
    const figure = xs => `${kb(median(xs))} median (${kb(Math.min(...xs))}–${kb(Math.max(...xs))})`;
    console.log(`sent by a server ${gzip ? "that compresses" : "that does not compress"}: first visit ${figure(firstVisit)}, ` +
      `reload ${figure(reload)}`);
  }

  // 2. Start-up, each run a fresh context (empty cache and storage).
  const first = [], title = [];
  for (let i = 0; i < (parts.has("startup") ? runs : 0); i++) {
    const page = await openPhone(browser, server.url);
    await page.waitForFunction(() => window.brisvan2 && window.brisvan2.firstFrameAt, null, { timeout: 20000 });
    first.push(await page.evaluate(() => window.brisvan2.firstFrameAt));
    await page.waitForFunction(() => { const s = window.brisvan2.state(); return s && s.scene === "MainScene"; },
      null, { polling: "raf", timeout: 20000 });
    title.push(await page.evaluate(() => performance.now()));
    await page.context().close();
  }
  if (first.length) console.log(`first frame (start-up art): ${median(first).toFixed(0)} ms median of ${runs} (min ${Math.min(...first).toFixed(0)}, max ${Math.max(...first).toFixed(0)})`);
  if (title.length) console.log(`first title frame:          ${median(title).toFixed(0)} ms median (the start-up art holds the screen until then)`);

  // 3. Frames while tiles turn: level 1, then an 8 x 8 board (level 185, opened by Start after
  // level 184), every slot tapped in turn.
  for (const saved of parts.has("turn") ? [0, 184] : []) {
    const page = await openPhone(browser, server.url, {
      init: level => { if (level) localStorage.setItem("brisvan2.prefs", JSON.stringify({ SAVED_LEVEL_CL: level })); },
      initArg: saved,
    });
    await waitFor(page, s => s.scene === "MainScene" && visible("StartButton")(s), "the title");
    await tapButton(page, "StartButton");
    const s = await waitFor(page, st => st.scene === "PlayScene" && !st.loading && st.board, "a board");
    await page.evaluate(() => {
      window.frames_ = [];
      const step = t => { window.frames_.push(t); if (!window.stopFrames_) requestAnimationFrame(step); };
      requestAnimationFrame(step);
    });
    const until = Date.now() + turnSeconds * 1000;
    let taps = 0;
    while (Date.now() < until) {
      const slot = s.board.slots[taps % s.board.slots.length];
      await tap(page, slot.px, slot.py);
      taps++;
      await page.waitForTimeout(120);
      if ((await state(page)).cleared) break; // a lucky turn ends the level; the figures so far stand
    }
    const times = await page.evaluate(() => { window.stopFrames_ = true; return window.frames_; });
    const intervals = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
    const p99 = intervals[Math.floor(intervals.length * 0.99)];
    const mean = intervals.reduce((a, b) => a + b, 0) / intervals.length;
    console.log(`level ${s.board.name}, ${s.board.h} x ${s.board.v}, while tiles turn (${taps} taps, ${intervals.length} frames): ` +
      `1 % slowest frame interval ${p99.toFixed(1)} ms, worst ${intervals.at(-1).toFixed(1)} ms, mean ${(1000 / mean).toFixed(1)} frames per second`);
    await page.context().close();
  }

  // 4. The generator, as the daily and the endless modes ask it: no thread, the player waits.
  const kinds = [
    ["8 x 8 mixed, junctions", { width: 8, height: 8, mix: "mixed", junctions: true }],
    ["8 x 8 mixed, junctions, 2 obstacles, 2 fixed", { width: 8, height: 8, mix: "mixed", junctions: true, obstacles: 2, fixed: 2 }],
    ["8 x 8 diagonal, junctions", { width: 8, height: 8, mix: "diagonal", junctions: true }],
    ["8 x 8 straight, junctions", { width: 8, height: 8, mix: "straight", junctions: true }],
    ["10 x 10 mixed, junctions, 2 obstacles, 2 fixed", { width: 10, height: 10, mix: "mixed", junctions: true, obstacles: 2, fixed: 2 }],
  ];
  const seeds = Number(process.env.SEEDS || 200);
  const figures = kinds.map(() => ({ medians: [], worsts: [] }));
  const cold = [];
  for (let i = 0; i < (parts.has("generate") ? runs : 0); i++) {
    const page = await openPhone(browser, server.url);
    await page.waitForFunction(() => window.brisvan2 && window.brisvan2.state(), null, { timeout: 20000 });
    // The page's first boards run while the browser still compiles the generator's code for speed
    // (it starts on a quick first compile): the first one is timed by itself, then a few more warm
    // it up before the seeds are timed.
    cold.push(await page.evaluate(() => {
      const start = performance.now();
      window.brisvan2.generate({ width: 8, height: 8, mix: "mixed", junctions: true, seed: 1000 });
      const first = performance.now() - start;
      for (let seed = 1001; seed <= 1030; seed++) window.brisvan2.generate({ width: 8, height: 8, mix: "mixed", junctions: true, seed });
      return first;
    }));
    for (const [k, [, options]] of kinds.entries()) {
      const times = await page.evaluate(({ options, seeds }) => {
        const out = [];
        for (let seed = 1; seed <= seeds; seed++) {
          const start = performance.now();
          const answer = window.brisvan2.generate({ ...options, seed });
          out.push(performance.now() - start);
          if (answer.error) throw new Error(`seed ${seed}: ${answer.error}`);
        }
        return out;
      }, { options, seeds });
      figures[k].medians.push(median(times));
      figures[k].worsts.push(Math.max(...times));
    }
    await page.context().close();
  }
  const range = xs => `${Math.min(...xs).toFixed(2)}–${Math.max(...xs).toFixed(2)}`;
  if (cold.length) console.log(`generate and grade, the page's first 8 x 8 mixed board: ${range(cold)} ms (min–max over ${runs} runs)`);
  for (const [k, [label]] of cold.length ? kinds.entries() : [])
    console.log(`generate and grade ${label}, seeds 1 to ${seeds}: median ${range(figures[k].medians)} ms, ` +
      `worst ${range(figures[k].worsts)} ms (min–max over ${runs} runs)`);

  // 5. A slow phone, from the load to level 1 cleared.
  for (const rate of parts.has("slow") ? throttles : []) {
    const runs_ = [];
    for (let i = 0; i < runs; i++) runs_.push(await slowPhoneRun(browser, server.url, rate));
    const figure = (key, digits = 0) => {
      const xs = runs_.map(r => r[key]);
      return `${median(xs).toFixed(digits)} median (${Math.min(...xs).toFixed(digits)}–${Math.max(...xs).toFixed(digits)})`;
    };
    console.log(`CPU ${rate}x slower, load to level 1 cleared, ${runs} runs:`);
    console.log(`  longest main-thread task: ${figure("longest")} ms; tasks over 50 ms: ${figure("longTasks")}`);
    console.log(`  start-up art to title frame: ${figure("titleFrame", 1)} ms`);
    console.log(`  level list opening, longest frame: ${figure("listFrame", 1)} ms`);
    console.log(`  while tiles turn: ${figure("fps", 1)} frames per second, 1 % slowest interval ${figure("p99", 1)} ms, ` +
      `worst ${figure("worst", 1)} ms`);
    for (const [n, r] of runs_.entries())
      if (r.tasks.length) console.log(`  run ${n + 1} long tasks (ms at, ms long): ` +
        r.tasks.map(t => `${t.at.toFixed(0)}+${t.ms.toFixed(0)}`).join(", "));
  }
} finally {
  await browser.close();
  server.close();
}

// One slow-phone run: a fresh context throttled before the page loads; the page's long tasks and
// animation frames are recorded from its first script on.
async function slowPhoneRun(browser, url, rate) {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    window.longTasks_ = [];
    new PerformanceObserver(list => {
      for (const e of list.getEntries()) window.longTasks_.push({ at: e.startTime, ms: e.duration });
    }).observe({ type: "longtask", buffered: true });
    window.frames_ = [];
    const step = t => { window.frames_.push(t); requestAnimationFrame(step); };
    requestAnimationFrame(step);
  });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  page.consoleLines = [];
  page.on("console", m => page.consoleLines.push(m.text()));
  await page.goto(url);
  const now = () => page.evaluate(() => performance.now());
  // The longest frame between two moments of the page's clock (a frame ending in the window).
  const longestFrame = (from, to) => page.evaluate(([from, to]) => {
    let worst = 0;
    const f = window.frames_;
    for (let i = 1; i < f.length; i++) if (f[i] > from && f[i] <= to) worst = Math.max(worst, f[i] - f[i - 1]);
    return worst;
  }, [from, to]);
  const timeout = 20000 * rate;

  // The title is seen in an animation frame; the switch from the start-up art is the frame that
  // ends there or the one before it (the game may draw before or after the check in a frame).
  const titleAt = await (await page.waitForFunction(() => {
    const s = window.brisvan2 && window.brisvan2.state();
    return s && s.scene === "MainScene" && performance.now();
  }, null, { polling: "raf", timeout })).jsonValue();
  const titleFrame = await page.evaluate(at => {
    const f = window.frames_.filter(t => t <= at);
    return Math.max(f.at(-1) - f.at(-2), f.at(-2) - f.at(-3));
  }, titleAt);

  const listFrom = await now();
  await tapButton(page, "LevelsButton");
  await settledButton(page, "BackButton");
  const listFrame = await longestFrame(listFrom, await now());
  await page.goBack({ timeout: 2000 }).catch(() => {}); // the game's back: the page stays
  await waitFor(page, s => s.scene === "MainScene" && visible("StartButton")(s), "the title again", timeout);

  await tapButton(page, "StartButton");
  let s = await waitFor(page, st => st.scene === "PlayScene" && !st.loading && st.board, "a board", timeout);
  const turnFrom = await now();
  const until = Date.now() + turnSeconds * 1000;
  for (let taps = 0; Date.now() < until; taps++) {
    const slot = s.board.slots[taps % s.board.slots.length];
    await tap(page, slot.px, slot.py);
    await page.waitForTimeout(120);
  }
  const turnTo = await now();
  const intervals = await page.evaluate(([from, to]) => {
    const f = window.frames_.filter(t => t >= from && t <= to);
    return f.slice(1).map((t, i) => t - f[i]);
  }, [turnFrom, turnTo]);
  intervals.sort((a, b) => a - b);
  s = await waitFor(page, st => st.board && st.board.slots.every(x => !x.moving), "the tiles at rest", timeout);
  if (!s.cleared) await solveByTaps(page, s.board);
  const tasks = await page.evaluate(() => window.longTasks_);
  await context.close();
  return {
    longest: Math.max(0, ...tasks.map(t => t.ms)), longTasks: tasks.length, tasks, titleFrame, listFrame,
    fps: 1000 / (intervals.reduce((a, b) => a + b, 0) / intervals.length),
    p99: intervals[Math.floor(intervals.length * 0.99)], worst: intervals.at(-1),
  };
}
