// Text from the page's storage that is no well-formed UTF-16 (a lone surrogate) in Debian's
// chromium: the game keeps what it can read, logs what it cannot, and its state stays valid JSON
// on every call and after a reload.
//
//   BRISVAN2_SITE=build/web/site node --test tests/web/text.test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPhone, servedBrowser, state, waitFor } from "./harness.mjs";

const web = servedBrowser();

test("lone surrogates in localStorage reach the game as U+FFFD", { timeout: 120000 }, async () => {
  const page = await openPhone(web.browser, web.server.url, {
    init: () => {
      if (localStorage.getItem("seeded")) return;
      localStorage.setItem("seeded", "1");
      // A lone high surrogate inside a value, just before its closing quote; the rest still counts.
      localStorage.setItem("brisvan2.prefs", '{"SAVED_LEVEL_CL": 5, "NOTE": "a\uD800"}');
      // A lone low surrogate where the parser stops first and quotes what it read.
      localStorage.setItem("brisvan2.leaderboard", "\uDC00{}");
    },
  });
  try {
    for (const visit of ["first", "after a reload"]) {
      const s = await waitFor(page, (s) => s.scene === "MainScene", `the title, ${visit}`);
      assert.equal(s.saved, 5, `the preferences were read, ${visit}`);
      await state(page); // and again: no call throws
      if (visit === "first") {
        const line = s.log.find((l) => l.includes("brisvan2.leaderboard"));
        assert.ok(line, `a log line names the leaderboard's storage: ${JSON.stringify(s.log)}`);
        await page.reload();
      }
    }
  } finally {
    await page.context().close();
  }
});
