// A page whose stored preferences sit a few bytes under the size a start reads: a clear must not
// write a text the next visit would refuse. The entry stays as it was, the game says it cannot
// save, the cleared level plays on in memory, and a reload still reads the entry.
//
//   BRISVAN2_SITE=build/web/site node --test tests/web/prefs-limit.test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { openPhone, servedBrowser, solveByTaps, tapButton, waitFor } from "./harness.mjs";

const web = servedBrowser();
const limit = 1048576;
const frame = '{"PAD":""}';
const seeded = `{"PAD":"${"x".repeat(limit - 10 - frame.length)}"}`;

test("a clear never writes preferences larger than a start reads", { timeout: 90000 }, async () => {
  const page = await openPhone(web.browser, web.server.url, {
    init: text => {
      if (sessionStorage.getItem("seeded")) return;
      sessionStorage.setItem("seeded", "1");
      localStorage.setItem("brisvan2.prefs", text);
    },
    initArg: seeded,
  });
  await waitFor(page, s => s.scene === "MainScene", "the title");
  await tapButton(page, "StartButton");
  let s = await waitFor(page, st => st.scene === "PlayScene" && !st.loading && st.board, "a board");
  s = await solveByTaps(page, s.board);
  s = await waitFor(page, st => st.toast === "Progress can't be saved right now", "the save notice");
  assert.equal(s.saved, 1, "the clear plays on in memory");
  assert.ok(await page.evaluate(text => localStorage.getItem("brisvan2.prefs") === text, seeded), "written over");
  assert.ok(page.consoleLines.some(l => l.includes(`more than the ${limit}`)), page.consoleLines.slice(-10).join("\n"));

  page.consoleLines.length = 0;
  await page.reload();
  // The page comes back where it was left; the entry is read again, not refused.
  await waitFor(page, st => st.scene && !st.loading, "the game after a reload");
  assert.ok(!page.consoleLines.some(l => l.includes("larger than")), page.consoleLines.join("\n"));
  await page.context().close();
});
