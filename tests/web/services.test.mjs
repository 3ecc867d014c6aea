// The browser build's device services in Debian's chromium: sound that waits for the first tap,
// options and best scores kept in localStorage across a reload, a page whose storage refuses
// writes still playing, and a vibration on a tile tap.
//
//   BRISVAN2_SITE=build/web/site node --test tests/web/services.test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPhone, servedBrowser, state, tap, tapButton, waitFor } from "./harness.mjs";

const web = servedBrowser();

// A phone-sized page with the game on its title; `init` runs in the page before the game does.
async function openGame(init) {
  const page = await openPhone(web.browser, web.server.url, { init });
  await waitFor(page, s => s.scene === "MainScene", "the title");
  return { context: page.context(), page, lines: page.consoleLines };
}

const onBoard = s => s.scene === "PlayScene" && !s.loading && s.board !== null;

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
    // The title's music plays as far as the game knows (once made, a piece a frame), but the page
    // may not sound before a gesture.
    await waitFor(page, s => s.music.playing, "the title's music playing");
    assert.deepEqual(await audio(page), { running: false, sources: [] });

    await tapButton(page, "StartButton");
    await waitFor(page, onBoard, "a board");
    assert.equal((await state(page)).music.playing, true);
    await page.waitForFunction(() => window.Module.brisvan2Audio.ctx?.state === "running", null, { timeout: 10000 });
    assert.ok((await audio(page)).sources.includes(true), "the music loops on the page's audio");

    // Out of sight, silent; back in sight, sounding again.
    const seen = hidden => page.evaluate(h => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await seen(true);
    await page.waitForFunction(() => window.Module.brisvan2Audio.ctx.state === "suspended", null, { timeout: 5000 });
    await seen(false);
    await page.waitForFunction(() => window.Module.brisvan2Audio.ctx.state === "running", null, { timeout: 5000 });

    // A tap turns a tile and vibrates.
    await page.evaluate(() => (window.vibrations.length = 0));
    const slot = (await state(page)).board.slots[0];
    await tap(page, slot.px, slot.py);
    await page.waitForFunction(() => window.vibrations.length > 0, null, { timeout: 5000 });

    await tapButton(page, "OptionButton");
    await waitFor(page, s => s.options_open, "the options dialog");
    await tapButton(page, "MusicToggle");
    await tapButton(page, "SoundToggle");
    await waitFor(page, s => !s.options.music && !s.options.sound, "music and sound off");
    const prefs = await stored(page, "brisvan2.prefs");
    assert.equal(prefs.OPTION_MUSIC, 0);
    assert.equal(prefs.OPTION_SOUND, 0);

    await page.reload();
    await waitFor(page, s => s.scene === "PlayScene" && !s.loading && s.board, "the level again after the reload");
    const after = await state(page);
    assert.deepEqual([after.options.music, after.options.sound, after.music.playing], [false, false, false]);

    await tapButton(page, "OptionButton");
    await tapButton(page, "ExitButton");
    await tapButton(page, "Button1");
    await waitFor(page, s => s.scene === "MainScene", "the title");

    // The restore on the title reads the best score the leaderboard keeps in the page's storage.
    await tapButton(page, "OptionButton");
    await tapButton(page, "RestoreButton");
    await waitFor(page, s => s.message !== null && s.message.type === "Double", "the restore's question");
    await tapButton(page, "Button1");
    await waitFor(page, s => s.saved === 7, "the restored progress");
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
    await tapButton(page, "StartButton");
    await waitFor(page, onBoard, "a board");
    await tapButton(page, "OptionButton");
    await waitFor(page, s => s.options_open, "the options dialog");
    for (const music of [false, true, false]) {
      await tapButton(page, "MusicToggle");
      await waitFor(page, s => s.options.music === music, `music ${music ? "on" : "off"}`);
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

// Progress the page cannot read is never written over: damaged text is kept under its own key
// with the time before the first write, and a getItem that fails leaves the text untouched (and
// the player is told that saving is off).
test("damaged or unreadable stored progress is kept, not written over", { timeout: 120000 }, async () => {
  const cases = [
    { name: "truncated text", text: '{"SAVED_LEVEL_CL": 7, "OPTION_MUS', failRead: false },
    { name: "a getItem that fails", text: '{"SAVED_LEVEL_CL": 7}', failRead: true },
  ];
  for (const c of cases) {
    const page = await openPhone(web.browser, web.server.url, {
      init: ({ text, failRead }) => {
        if (sessionStorage.getItem("seeded")) return;
        sessionStorage.setItem("seeded", "1");
        localStorage.setItem("brisvan2.prefs", text);
        if (!failRead) return;
        const getItem = Storage.prototype.getItem;
        let failed = false;
        Storage.prototype.getItem = function (key) {
          if (key === "brisvan2.prefs" && !failed) {
            failed = true;
            throw new DOMException("The operation is insecure.", "SecurityError");
          }
          return getItem.call(this, key);
        };
      },
      initArg: c,
    });
    const context = page.context();
    try {
      if (c.failRead) await waitFor(page, s => s.toast === "Progress can't be saved right now", "the notice");
      await waitFor(page, s => s.scene === "MainScene", `the title (${c.name})`);
      await tapButton(page, "StartButton");
      await waitFor(page, onBoard, "a board");
      await tapButton(page, "OptionButton");
      await waitFor(page, s => s.options_open, "the options dialog");
      await tapButton(page, "MusicToggle");
      await waitFor(page, s => s.options.music === false, "music off");
      const kept = await page.evaluate(() =>
        Object.keys(localStorage).filter(k => k.startsWith("brisvan2.prefs.corrupt-"))
          .map(k => [k, localStorage.getItem(k)]));
      const prefs = await page.evaluate(() => localStorage.getItem("brisvan2.prefs"));
      if (c.failRead) {
        assert.equal(prefs, c.text, "never written over");
        assert.deepEqual(kept, []);
      } else {
        assert.equal(kept.length, 1, c.name);
        assert.match(kept[0][0], /^brisvan2\.prefs\.corrupt-\d{8}T\d{6}Z$/);
        assert.equal(kept[0][1], c.text, "kept as it was");
        assert.equal(JSON.parse(prefs).OPTION_MUSIC, 0, "the next write goes on");
      }
    } finally {
      await context.close();
    }
  }
});
