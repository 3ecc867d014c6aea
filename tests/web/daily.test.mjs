// The daily puzzle in the browser: the page's ?today= fixes the day, the title's Daily pill opens
// that day's board, and solved by touch it is the very board the native game makes for the same
// day (its one solved layout, slot by slot), with the clear counting for the streak; the phone's
// back closes its cards, and the day once cleared comes back done. The clock is read past 2038
// (the browser's time_t is 32 bits), and a ?today= that is not a day as it stands (bytes after a
// NUL, megabytes of it) is refused for the clock's day.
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
function nativeSolved(day) {
  const script = "wait 3\npress DailyButton\nwait 2\nsolve\nwait 4\nstate\n";
  const run = spawnSync(native, ["--headless", "--script", "-", "--today", day], { input: script, encoding: "utf8" });
  assert.equal(run.status, 0, run.stderr);
  const s = JSON.parse(run.stdout.trim().split("\n").pop());
  assert.equal(s.cleared, true, "the native game cleared its board");
  return s;
}

test("the page's day gives the native game's board for that day", { skip: !existsSync(native) && "no native build" }, async () => {
  const reference = nativeSolved(day);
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
// The title's Daily pill, then the day's board on the play screen once it has settled.
async function openDaily(page) {
  await waitFor(page, s => s.scene === "MainScene" && visible("DailyButton")(s), "the title with its Daily pill");
  await tapButton(page, "DailyButton");
  return waitFor(page, st => st.scene === "PlayScene" && !st.loading && st.board &&
    st.board.slots.every(slot => !slot.moving), "the day's board, shuffled");
}

const future = "2039-03-14"; // past 2038-01-19, where a 32-bit time_t wraps to 1901
const futureClock = new Date(future + "T12:00:00Z");

test("with the clock past 2038 the daily is that day's board under that date", async () => {
  const reference = existsSync(native) ? nativeSolved(future) : null;
  // A damaged save too: kept aside under a stamp of the same clock.
  const page = await openPhone(web.browser, web.server.url, {
    clock: futureClock,
    init: () => { if (!localStorage.getItem("brisvan2.prefs")) localStorage.setItem("brisvan2.prefs", '{"SAVED_LEV'); },
  });
  let s = await openDaily(page);
  assert.equal(s.date, future);
  assert.equal(s.board.name, "Daily " + future);
  s = await solveByTaps(page, s.board);
  if (reference) assert.deepEqual(layout(s.board), layout(reference.board));
  s = await waitFor(page, visible("ResultShareButton"), "the clear's result card");
  assert.equal(s.streak, 1);
  const aside = await page.evaluate(() => Object.keys(localStorage).filter(k => k.startsWith("brisvan2.prefs.corrupt-")));
  assert.deepEqual(aside.map(k => k.replace(/\d{6}Z$/, "")), ["brisvan2.prefs.corrupt-20390314T"]);
  await page.context().close();
});

test("a ?today= that is not a day as it stands is refused, and the clock's day taken", async () => {
  const cases = [
    { name: "a day with bytes after a NUL", search: "?today=2027-01-04%00junk" },
    // Longer than a server takes in a request: the page's own address is changed before it starts.
    { name: "5 MB of digits", replace: "?today=" + "9".repeat(5300000) },
  ];
  for (const c of cases) {
    const page = await openPhone(web.browser, web.server.url + (c.search || ""), {
      clock: futureClock,
      init: search => { if (search) history.replaceState(null, "", search); },
      initArg: c.replace,
    });
    const s = await openDaily(page);
    assert.equal(s.date, future, c.name);
    const said = page.consoleLines.filter(l => l.includes("?today="));
    assert.equal(said.length, 1, `${c.name}: one line says why\n${page.consoleLines.slice(-10).join("\n")}`);
    assert.match(said[0], /is not a day/, c.name);
    for (const l of page.consoleLines) assert.ok(l.length < 300, `${c.name}: a console line too long to read: ${l.slice(0, 200)}`);
    await page.context().close();
  }
});
