// The daily puzzle in the browser: the page's ?today= fixes the day, the title's Daily pill opens
// that day's board, and solved by touch it is the very board the native game makes for the same
// day (its one solved layout, slot by slot), with the clear counting for the streak; the phone's
// back closes its cards, and the day once cleared comes back done.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { openPhone, servedBrowser, settledButton, solveByTaps, tapButton, visible, waitFor } from "./harness.mjs";

const web = servedBrowser();
const native = process.env.BRISVAN2_NATIVE || path.resolve(import.meta.dirname, "../../build/dev/bin/brisvan2");
const day = "2025-03-03"; // a Monday: the week's smallest board

const keys = ["x", "y", "t", "s", "cu", "cd", "cl", "cr", "cul", "cur", "cdl", "cdr"];
const layout = board => board.slots.map(slot => keys.map(k => slot[k]).join(","));

// The native game's board of the day, solved by its driver.
function nativeSolved() {
  const script = "wait 3\npress DailyButton\nwait 2\nsolve\nwait 4\nstate\n";
  const run = spawnSync(native, ["--headless", "--script", "-", "--today", day], { input: script, encoding: "utf8" });
  assert.equal(run.status, 0, run.stderr);
  const s = JSON.parse(run.stdout.trim().split("\n").pop());
  assert.equal(s.cleared, true, "the native game cleared its board");
  return s;
}

test("the page's day gives the native game's board for that day", { skip: !existsSync(native) && "no native build" }, async () => {
  const reference = nativeSolved();
  const page = await openPhone(web.browser, web.server.url + "?today=" + day);
  await waitFor(page, s => s.scene === "MainScene" && visible("DailyButton")(s), "the title with its Daily pill");
  await tapButton(page, "DailyButton");
  let s = await waitFor(page, st => st.scene === "PlayScene" && !st.loading && st.board &&
    st.board.slots.every(slot => !slot.moving), "the day's board, shuffled");
  assert.equal(s.mode, "Daily");
  assert.equal(s.date, day);
  assert.equal(s.streak, 0);
  assert.equal(s.board.name, reference.board.name);
  s = await solveByTaps(page, s.board);
  assert.deepEqual(layout(s.board), layout(reference.board));
  s = await waitFor(page, visible("ResultShareButton"), "the clear's result card");
  assert.equal(s.streak, 1);
  await page.context().close();
});

// The phone's back is Esc: it closes the calendar and the result card, never the page; the back
// button leads to the title, and the day, once cleared, comes back as done with its card.
test("the phone's back closes the daily's cards, and a cleared day comes back done", async () => {
  const page = await openPhone(web.browser, web.server.url + "?today=" + day);
  const url = page.url();
  await waitFor(page, s => s.scene === "MainScene" && visible("DailyButton")(s), "the title with its Daily pill");
  await tapButton(page, "DailyButton");
  let s = await waitFor(page, st => st.scene === "PlayScene" && !st.loading && st.board &&
    st.board.slots.every(slot => !slot.moving) && visible("CalendarButton")(st), "the day's board");
  await tapButton(page, "CalendarButton");
  await settledButton(page, "CalendarCloseButton");
  await page.goBack({ timeout: 2000 }).catch(() => {}); // no navigation: the page stays
  s = await waitFor(page, st => !visible("CalendarCloseButton")(st) && visible("CalendarButton")(st), "the calendar closed");
  assert.equal(s.options_open, false);
  assert.equal(page.url(), url);

  s = await solveByTaps(page, s.board);
  await settledButton(page, "ResultShareButton");
  await page.goBack({ timeout: 2000 }).catch(() => {});
  s = await waitFor(page, st => !visible("ResultShareButton")(st) && visible("ClearShareButton")(st), "the card closed");
  assert.equal(s.options_open, false);

  await tapButton(page, "BackButton");
  await waitFor(page, st => st.scene === "MainScene" && visible("DailyButton")(st), "back on the title");
  await tapButton(page, "DailyButton");
  s = await waitFor(page, visible("ResultShareButton"), "the done day's result card");
  assert.equal(s.cleared, true);
  assert.equal(s.date, day);
  await page.context().close();
});
