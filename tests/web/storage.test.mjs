// The table of hostile files for the browser's storage: the kinds of damaged text that apply to a
// localStorage entry (bad text with lone surrogates and control characters, cut off, empty,
// 100,000 nested brackets, over the size limit, values of the wrong kind, negative numbers, and a
// getItem that throws) under each key the game keeps: the preferences, the best scores and the
// device id. One page a kind, with all three keys damaged at once: the game is played to level 1
// cleared (so the preferences and the best score are written) and every case must end with the game
// on its play screen, a console line naming the key, and the stored text as it was, kept aside
// under "<key>.corrupt-<time>" exactly as it was, or (for values the game could read) replaced by
// the game's next save. The files on a disk have their table in tests/e2e/hostile_files_test.cpp.
//
//   BRISVAN2_SITE=build/web/site node --test tests/web/storage.test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPhone, servedBrowser, solveByTaps, tapButton, until, waitFor } from "./harness.mjs";

const web = servedBrowser();

const deep = key => `{"${key}": ${"[".repeat(100000)}${"]".repeat(100000)}}`;
const huge = text => text + " ".repeat(1100000); // well-formed, and over the 1 MiB limit

// Each kind: the text put under each key, and what must become of it. "aside": kept under its own
// key exactly as it was, and the key written anew; "as it was": never written over; "replaced":
// read, and written over by the game's next save. `said` is a fragment of a console line.
const kinds = [
  {
    name: "bad text",
    prefs: '\uD800\u0001{"SAVED_LEVEL_CL": 0}', leaderboard: '\uDFFF\u0000{"brisvan2.classic": 2}', deviceId: "\uD800\u0007".repeat(16),
    want: { prefs: "aside", leaderboard: "aside", deviceId: "aside" },
    said: { prefs: "localStorage brisvan2.prefs cannot be parsed", leaderboard: "localStorage brisvan2.leaderboard cannot be parsed", deviceId: "localStorage brisvan2.deviceId held no device id" },
  },
  {
    name: "cut off",
    prefs: '{"OPTION_MUSIC": 0, "SAVED_LEV', leaderboard: '{"brisvan2.cla', deviceId: "0123456789abcdef0123",
    want: { prefs: "aside", leaderboard: "aside", deviceId: "aside" },
    said: { prefs: "localStorage brisvan2.prefs cannot be parsed", leaderboard: "localStorage brisvan2.leaderboard cannot be parsed", deviceId: "localStorage brisvan2.deviceId held no device id" },
  },
  {
    name: "empty",
    prefs: "", leaderboard: "", deviceId: "",
    want: { prefs: "aside", leaderboard: "aside", deviceId: "aside" },
    said: { prefs: "localStorage brisvan2.prefs cannot be parsed", leaderboard: "localStorage brisvan2.leaderboard cannot be parsed", deviceId: "localStorage brisvan2.deviceId held no device id" },
  },
  {
    name: "deeply nested",
    prefs: deep("SAVED_LEVEL_CL"), leaderboard: deep("brisvan2.classic"), deviceId: "[".repeat(100000),
    want: { prefs: "aside", leaderboard: "aside", deviceId: "aside" },
    said: { prefs: "brisvan2.prefs cannot be parsed (nested deeper than 64 levels", leaderboard: "brisvan2.leaderboard cannot be parsed (nested deeper than 64 levels", deviceId: "brisvan2.deviceId held no device id (100000 characters)" },
  },
  {
    name: "huge",
    prefs: huge('{"SAVED_LEVEL_CL": 0}'), leaderboard: huge('{"brisvan2.classic": 2}'), deviceId: "f".repeat(100000),
    want: { prefs: "as it was", leaderboard: "as it was", deviceId: "aside" },
    said: { prefs: "brisvan2.prefs cannot be read (it is larger than 1048576 bytes)", leaderboard: "brisvan2.leaderboard cannot be read (it is larger than 1048576 bytes)", deviceId: "brisvan2.deviceId held no device id (100000 characters)" },
    toast: true,
  },
  {
    name: "wrong-typed",
    prefs: '{"OPTION_MUSIC": "0", "SAVED_LEVEL_CL": "0"}', leaderboard: '{"brisvan2.classic": "2"}', deviceId: "12345",
    want: { prefs: "aside", leaderboard: "aside", deviceId: "aside" },
    said: { prefs: "SAVED_LEVEL_CL holds a string", leaderboard: 'localStorage brisvan2.leaderboard: brisvan2.classic holds "2"', deviceId: 'brisvan2.deviceId held no device id ("12345")' },
  },
  {
    name: "negative",
    prefs: '{"OPTION_MUSIC": -1, "SAVED_LEVEL_CL": -1}', leaderboard: '{"brisvan2.classic": -2}', deviceId: "-1",
    want: { prefs: "replaced", leaderboard: "replaced", deviceId: "aside" },
    said: { prefs: "the saved Classic level is -1, read as 0", leaderboard: null, deviceId: 'brisvan2.deviceId held no device id ("-1")' },
  },
  {
    name: "a getItem that throws",
    prefs: '{"SAVED_LEVEL_CL": 0}', leaderboard: '{"brisvan2.classic": 2}', deviceId: "0123456789abcdef0123456789abcdef",
    failRead: true,
    want: { prefs: "as it was", leaderboard: "as it was", deviceId: "as it was" },
    said: { prefs: "brisvan2.prefs cannot be read (SecurityError", leaderboard: "brisvan2.leaderboard cannot be read (SecurityError", deviceId: "cannot read localStorage brisvan2.deviceId (SecurityError)" },
    toast: true,
  },
];

const keys = { prefs: "brisvan2.prefs", leaderboard: "brisvan2.leaderboard", deviceId: "brisvan2.deviceId" };

for (const kind of kinds) {
  test(`stored text: ${kind.name}`, { timeout: 90000 }, async () => {
    const page = await openPhone(web.browser, web.server.url, {
      init: ({ kind, keys }) => {
        window.seeded = {};
        for (const [which, key] of Object.entries(keys)) window.seeded[key] = kind[which];
        if (sessionStorage.getItem("seeded")) return;
        sessionStorage.setItem("seeded", "1");
        for (const [key, text] of Object.entries(window.seeded)) localStorage.setItem(key, text);
        if (!kind.failRead) return;
        const getItem = Storage.prototype.getItem;
        window.realGetItem = k => getItem.call(localStorage, k);
        Storage.prototype.getItem = function (key) {
          if (Object.values(keys).includes(key)) throw new DOMException("The operation is insecure.", "SecurityError");
          return getItem.call(this, key);
        };
      },
      initArg: { kind, keys },
    });
    const lines = page.consoleLines;
    try {
      if (kind.toast) await waitFor(page, s => s.toast === "Progress can't be saved right now", "the save notice");
      await waitFor(page, s => s.scene === "MainScene", "the title");
      await tapButton(page, "StartButton");
      let s = await waitFor(page, st => st.scene === "PlayScene" && !st.loading && st.board, "a board");
      assert.equal(s.board.name, "1");
      s = await solveByTaps(page, s.board);
      assert.equal(s.scene, "PlayScene");
      // The best score's report lands some frames after the clear: where the table wants the
      // leaderboard written, until it holds the new best; where it must stay as it was, until the
      // clear's own record is taken, which comes with the report.
      if (kind.want.leaderboard === "as it was")
        await waitFor(page, st => st.best !== null, "the clear's record");
      else
        await until(page, () => page.evaluate(() => {
          const getItem = window.realGetItem || (k => localStorage.getItem(k));
          try { return JSON.parse(getItem("brisvan2.leaderboard"))["brisvan2.classic"] === 1; } catch { return false; }
        }), "the best score's report");

      for (const [which, key] of Object.entries(keys)) {
        // Compared in the page, so lone surrogates are not changed on their way to the test.
        const found = await page.evaluate(key => {
          const getItem = window.realGetItem || (k => localStorage.getItem(k));
          const aside = Object.keys(localStorage).filter(k => k.startsWith(key + ".corrupt-"));
          const now = getItem(key);
          return {
            aside: aside.map(k => ({ key: k, same: getItem(k) === window.seeded[key] })),
            same: now === window.seeded[key],
            now: now === null ? null : now.slice(0, 200),
          };
        }, key);
        const what = `${kind.name}, ${key}`;
        if (kind.want[which] === "as it was") {
          assert.ok(found.same, `${what}: written over (${found.now})`);
          assert.deepEqual(found.aside, [], what);
        } else if (kind.want[which] === "aside") {
          assert.equal(found.aside.length, 1, `${what}: kept aside once`);
          assert.match(found.aside[0].key, /\.corrupt-\d{8}T\d{6}Z$/, what);
          assert.ok(found.aside[0].same, `${what}: kept as it was`);
        } else {
          assert.deepEqual(found.aside, [], what);
        }
        if (kind.want[which] !== "as it was") {
          if (which === "deviceId") assert.match(found.now, /^[0-9a-f]{32}$/, `${what}: a new id`);
          else if (which === "prefs") assert.equal(JSON.parse(found.now).SAVED_LEVEL_CL, 1, `${what}: the new save`);
          else assert.equal(JSON.parse(found.now)["brisvan2.classic"], 1, `${what}: the new best`);
        }
        const said = kind.said[which];
        if (said) assert.ok(lines.some(l => l.includes(said)), `${what}: no console line with ${said}\n${lines.slice(-20).join("\n")}`);
        for (const l of lines) assert.ok(l.length < 2000, `a console line too long to read: ${l.slice(0, 200)}`);
      }
    } finally {
      await page.context().close();
    }
  });
}
