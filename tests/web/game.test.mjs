// The browser build played as a phone's browser would: a finger on a portrait page. Level 1 solved
// by taps at the slots the test hook reports, the clear seen, the progress and the dark theme still
// there after a reload.
import assert from "node:assert/strict";
import { test } from "node:test";
import { openPhone, servedBrowser, settledButton, state, tap, tapButton, toCss, visible, waitFor } from "./harness.mjs";
import { solve, turned } from "./solver.mjs";

const web = servedBrowser();

const onTitle = s => s.scene === "MainScene" && visible("StartButton")(s);

async function startLevel(page) {
  await waitFor(page, onTitle, "the title with its Start button");
  await tapButton(page, "StartButton");
  return waitFor(page, s => s.scene === "PlayScene" && !s.loading && s.board, "a board on the play screen");
}

test("level 1 solved by touch stays solved after a reload", async () => {
  const page = await openPhone(web.browser, web.server.url);
  let s = await startLevel(page);
  assert.equal(s.board.name, "1");
  assert.equal(s.saved, 0);

  const turns = solve(s.board);
  assert.ok(turns, "the board has a solution");
  assert.ok(turns.some(q => q > 0), "the shuffle left something to turn");
  const stubs = ["cu", "cr", "cd", "cl", "cul", "cur", "cdl", "cdr"];
  for (const [i, slot] of s.board.slots.entries()) {
    for (let q = 1; q <= turns[i]; q++) {
      await tap(page, slot.px, slot.py);
      // One quarter turn at a time, each seen through to its end.
      const want = turned(slot, q);
      await waitFor(page, st => !st.board.slots[i].moving && stubs.every(k => st.board.slots[i][k] === want[k]),
        `slot ${i} turned ${q} of ${turns[i]} times`);
    }
  }
  s = await waitFor(page, st => st.cleared, "the clear");
  assert.equal(s.saved, 1);
  await waitFor(page, visible("ClearNextButton"), "the next-level button of the clear");

  await page.reload();
  s = await waitFor(page, st => st.scene === "PlayScene" && !st.loading && st.selected === 1, "level 1 again after the reload");
  assert.equal(s.saved, 1, "the cleared level is remembered");
  await tapButton(page, "OptionButton");
  await tapButton(page, "ExitButton");
  await tapButton(page, "Button1");
  // From the title, a fresh load starts where the saved progress leaves off.
  await waitFor(page, onTitle, "the title");
  await page.reload();
  s = await startLevel(page);
  assert.equal(s.selected, 2, "Start goes on with the next level");
  await page.context().close();
});

test("the dark theme chosen in the options dialog stays after a reload", async () => {
  const page = await openPhone(web.browser, web.server.url);
  await waitFor(page, onTitle, "the title");
  await tapButton(page, "OptionButton");
  let s = await waitFor(page, st => st.options_open && visible("DarkToggle")(st), "the options dialog");
  assert.equal(s.options.dark, false);
  await tapButton(page, "DarkToggle");
  await waitFor(page, st => st.options.dark, "the dark theme on");

  await page.reload();
  s = await waitFor(page, onTitle, "the title after the reload");
  assert.equal(s.options.dark, true);
  await page.context().close();
});

test("sharing without a share sheet copies the text and the toast says so", async () => {
  const page = await openPhone(web.browser, web.server.url, {
    permissions: ["clipboard-read", "clipboard-write"],
    init: () => { delete Navigator.prototype.share; }, // a browser with no share sheet
  });
  await startLevel(page);
  await tapButton(page, "ShareButton");
  const s = await waitFor(page, st => st.toast, "the toast");
  assert.match(s.toast, /clipboard/i);
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  assert.match(copied, /Brisvan 2/);
  // No store link is set: the game's link is this very page, without its query.
  const page_ = new URL(page.url());
  assert.ok(copied.endsWith("\n" + page_.origin + page_.pathname), copied);
  assert.ok(!/example\./.test(copied), copied);
  // Nor an other apps' link: no button opens one.
  const shown = await state(page);
  assert.ok(!shown.buttons.some(b => b.name === "MoreButton"), "a more button with no link");
  await waitFor(page, st => st.toast === null, "the toast gone", 6000);
  await page.context().close();
});

test("a desktop browser plays with the mouse and the keys", async () => {
  const context = await web.browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  page.consoleLines = [];
  await page.goto(web.server.url);
  let s = await waitFor(page, onTitle, "the title");
  const start = await settledButton(page, "StartButton"); // the title's entrance over
  await page.mouse.click(...toCss(page, start.x, start.y));
  s = await waitFor(page, st => st.scene === "PlayScene" && !st.loading && st.board, "a board");

  await page.keyboard.press("Escape");
  await waitFor(page, st => st.options_open, "the options dialog from Esc");
  await settledButton(page, "CloseButton"); // its pop-in over
  await page.keyboard.press("Escape");
  await waitFor(page, st => !st.options_open, "the dialog closed by Esc");
  // Keys wait while a dialog is in the way, closing included: until the play screen's buttons
  // can be reached again.
  await waitFor(page, visible("OptionButton"), "the dialog gone");

  const flags = st => JSON.stringify(st.board.slots.map(({ moving, count, px, py, ...rest }) => rest));
  const before = flags(await state(page));
  await page.keyboard.press("ArrowDown"); // shows the cursor on the board's middle tile
  await page.keyboard.press("Space"); // the same frame or a later one: the cursor is shown first
  await waitFor(page, st => flags(st) !== before && st.board.slots.every(sl => !sl.moving), "a tile turned by Space");
  assert.equal((await state(page)).moves, 1, "the turn is a move");
  await page.keyboard.press("z"); // the browser passes the undo and hint keys on
  await waitFor(page, st => flags(st) === before && st.moves === 0 && st.board.slots.every(sl => !sl.moving),
                "the turn taken back by Z");
  await page.keyboard.press("h");
  await waitFor(page, st => st.hints === 1, "a hint from H");
  assert.equal(await page.evaluate(() => [window.scrollX, window.scrollY].join()), "0,0", "the keys did not scroll");
  await context.close();
});
