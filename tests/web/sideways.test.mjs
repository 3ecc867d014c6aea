// Every button of every screen is a finger's size (48 CSS px each way) on the page as a phone held
// upright, the same phone held sideways and a desktop-like window, measured from the game's state
// in CSS pixels; each lies inside the page, none overlaps another, and a phone turned mid-level
// takes the sideways layout with the level kept. The sideways phone's screens are kept as
// pictures for a look.
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { test } from "node:test";
import { openPhone, servedBrowser, settledButton, solveByTaps, state, tapButton, toCss, visible, waitFor } from "./harness.mjs";

const web = servedBrowser();
const shots = process.env.BRISVAN2_SHOTS; // a folder for the sideways pictures, when set

const shapes = [
  { name: "upright", width: 390, height: 844 },
  { name: "sideways", width: 844, height: 390 },
  { name: "desktop", width: 1280, height: 720 },
];

// The visible buttons as CSS rectangles of the page (a card's backdrop, the whole page, left out).
function targets(page, s) {
  const [x0, y0] = toCss(page, 0, 0);
  const [x1] = toCss(page, 1, 0);
  const k = x1 - x0; // CSS px per reference pixel
  return s.buttons.filter(b => b.visible && b.name !== "Backdrop").map(b => {
    const [cx, cy] = toCss(page, b.x, b.y);
    return { name: b.name, x0: cx - b.w * k / 2, y0: cy - b.h * k / 2, x1: cx + b.w * k / 2, y1: cy + b.h * k / 2 };
  });
}

function checkTargets(page, s, where) {
  const { width, height } = page.viewportSize();
  const list = targets(page, s);
  assert.ok(list.length > 0, `${where}: no button`);
  const slack = 1; // the state rounds to whole reference pixels
  for (const [i, t] of list.entries()) {
    const what = `${where}: ${t.name} ${JSON.stringify(t)}`;
    assert.ok(t.x1 - t.x0 >= 48 - slack && t.y1 - t.y0 >= 48 - slack, `${what} is smaller than 48 CSS px`);
    assert.ok(t.x0 >= -slack && t.y0 >= -slack && t.x1 <= width + slack && t.y1 <= height + slack,
      `${what} is not inside the ${width} x ${height} page`);
    for (const u of list.slice(i + 1)) {
      const overlap = t.x0 + slack < u.x1 && u.x0 + slack < t.x1 && t.y0 + slack < u.y1 && u.y0 + slack < t.y1;
      assert.ok(!overlap, `${what} overlaps ${u.name}`);
    }
  }
}

async function look(page, shape, name) {
  if (!shots || shape.name !== "sideways") return;
  mkdirSync(shots, { recursive: true });
  writeFileSync(`${shots}/links-${name}.png`, await page.screenshot());
}

// A screen brought up and come to rest (no button moving or growing in), then checked.
async function screen(page, shape, name, until) {
  let s = await waitFor(page, until, name), seen = "", still = 0;
  for (const end = Date.now() + 10000; still < 3 && Date.now() < end;) {
    await page.waitForTimeout(60);
    s = await waitFor(page, until, name);
    const now = JSON.stringify(s.buttons.filter(b => b.visible));
    still = now === seen ? still + 1 : 0;
    seen = now;
  }
  assert.ok(still >= 3, `${shape.name} ${name}: the buttons never came to rest`);
  checkTargets(page, s, `${shape.name} ${name}`);
  await look(page, shape, name);
  return s;
}

const onTitle = s => s.scene === "MainScene" && visible("StartButton")(s);

for (const shape of shapes) {
  test(`every button is a finger's size on every screen, ${shape.name} (${shape.width} x ${shape.height})`, async () => {
    const page = await openPhone(web.browser, web.server.url + "?today=2025-03-10",
      { viewport: { width: shape.width, height: shape.height } });
    await settledButton(page, "StartButton");
    await screen(page, shape, "title", onTitle);
    await tapButton(page, "OptionButton");
    await settledButton(page, "CloseButton");
    await screen(page, shape, "options", s => s.options_open);
    await tapButton(page, "CloseButton");
    await waitFor(page, s => !s.options_open && onTitle(s), "the options closed");
    await tapButton(page, "LevelsButton");
    await settledButton(page, "BackButton");
    await screen(page, shape, "levels", s => s.scene === "LevelScene");
    await tapButton(page, "BackButton");
    await settledButton(page, "StartButton");
    await tapButton(page, "StartButton");
    let s = await waitFor(page, st => st.scene === "PlayScene" && !st.loading && st.board, "a board");
    await settledButton(page, "OptionButton");
    s = await screen(page, shape, "play", st => st.board && !st.loading);
    s = await solveByTaps(page, s.board);
    await settledButton(page, "ClearNextButton");
    await screen(page, shape, "cleared", st => st.cleared);
    await tapButton(page, "OptionButton");
    await settledButton(page, "ExitButton");
    await screen(page, shape, "play-options", st => st.options_open);
    await tapButton(page, "ExitButton");
    await settledButton(page, "Button1");
    await screen(page, shape, "message", st => st.message);
    await tapButton(page, "Button1");
    await settledButton(page, "DailyButton");
    await tapButton(page, "DailyButton");
    await settledButton(page, "CalendarButton");
    s = await screen(page, shape, "daily", st => st.mode === "Daily" && st.board && !st.loading);
    await tapButton(page, "CalendarButton");
    await settledButton(page, "CalendarCloseButton");
    await screen(page, shape, "calendar", visible("CalendarCloseButton"));
    await tapButton(page, "CalendarCloseButton");
    await settledButton(page, "CalendarButton");
    s = await solveByTaps(page, (await state(page)).board);
    await settledButton(page, "ResultCloseButton");
    await screen(page, shape, "result", visible("ResultCloseButton"));
    await page.context().close();
  });
}

test("a phone turned mid-level takes the sideways layout and keeps its level", async () => {
  const page = await openPhone(web.browser, web.server.url);
  await tapButton(page, "StartButton");
  let s = await waitFor(page, st => st.scene === "PlayScene" && !st.loading && st.board, "a board");
  const level = s.selected;
  await settledButton(page, "OptionButton");
  const upright = s.buttons.find(b => b.name === "OptionButton");
  await page.setViewportSize({ width: 844, height: 390 });
  s = await waitFor(page, st => {
    const b = st.buttons.find(x => x.name === "OptionButton");
    return b && b.visible && (b.x !== upright.x || b.y !== upright.y);
  }, "the bar moved for the sideways screen");
  assert.equal(s.selected, level);
  // Beside the board now: in the right column, the level number in the left one.
  const option = s.buttons.find(b => b.name === "OptionButton"), number = s.buttons.find(b => b.name === "LevelsButton");
  assert.ok(option.x > 1300 && number.x < 600, JSON.stringify({ option, number }));
  checkTargets(page, s, "turned");
  await page.context().close();
});
