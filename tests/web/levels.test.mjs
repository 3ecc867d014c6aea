// The level select on a phone: a finger's tap on a level's cell plays it, a drag moves the list
// without opening anything, a flick glides on to its end and stays there, and the phone's back
// returns where the player came from.
import assert from "node:assert/strict";
import path from "node:path";
import { test } from "node:test";
import { openPhone, servedBrowser, settledButton, state, tap, tapButton, toCss, waitFor } from "./harness.mjs";

const web = servedBrowser();

function seed() {
  if (!localStorage.getItem("brisvan2.prefs")) localStorage.setItem("brisvan2.prefs", JSON.stringify({ SAVED_LEVEL_CL: 4 }));
}
const cell = (s, level) => s.levels.find(c => c.level === level);
const onLevel = level => s => s.scene === "PlayScene" && !s.loading && s.board && s.selected === level;

test("a tap plays a level, a drag only moves the list, and back returns", async () => {
  const page = await openPhone(web.browser, web.server.url, { init: seed });
  await tapButton(page, "LevelsButton");
  await settledButton(page, "BackButton");
  let s = await state(page);
  assert.equal(s.scene, "LevelScene");
  assert.equal(cell(s, 5).mark, "open");

  // A finger dragged up the list: it moves, and the level under the finger does not open.
  const before = cell(s, 5).y;
  const [x, y] = toCss(page, 540, 1500);
  const session = await page.context().newCDPSession(page);
  const touch = (type, points) => session.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  await touch("touchStart", [{ x, y }]);
  for (let i = 1; i <= 10; i++) await touch("touchMove", [{ x, y: y - i * 20 }]);
  await touch("touchEnd", []);
  s = await waitFor(page, st => cell(st, 5).y < before - 100, "the list moved up under the finger");
  await page.waitForTimeout(300);
  assert.equal((await state(page)).scene, "LevelScene");

  // The phone's back on the select returns to the title.
  await page.goBack({ timeout: 2000 }).catch(() => {}); // no navigation: the page stays
  await waitFor(page, st => st.scene === "MainScene", "back to the title");
  assert.equal(page.url(), web.server.url);

  // In again, a tap on an open level plays it; the level number leads back, and back returns.
  await tapButton(page, "LevelsButton");
  await settledButton(page, "BackButton");
  s = await state(page);
  await tap(page, cell(s, 2).x, cell(s, 2).y);
  await waitFor(page, onLevel(2), "level 2, tapped on the select");
  await tapButton(page, "LevelsButton");
  await settledButton(page, "BackButton");
  await page.goBack({ timeout: 2000 }).catch(() => {});
  await waitFor(page, onLevel(2), "back on level 2");
  await page.context().close();
});

// The page draws a frame only when something is due, so a glide has to ask for its own: a flick
// glides on well past the finger, stops, and does not move again later.
test("a flick glides on to its end and the list stays there", async () => {
  const page = await openPhone(web.browser, web.server.url);
  await tapButton(page, "LevelsButton");
  await settledButton(page, "BackButton");
  const at = async () => cell(await state(page), 1).y;
  const start = await at();

  // Five moves as fast as the browser takes them (a frame or two apart), 200 CSS pixels up in
  // all, and let go.
  const [x, y] = toCss(page, 540, 1500);
  const session = await page.context().newCDPSession(page);
  const touch = (type, points) => session.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  await touch("touchStart", [{ x, y }]);
  for (let i = 1; i <= 5; i++) await touch("touchMove", [{ x, y: y - i * 40 }]);
  await touch("touchEnd", []);
  const letGo = await at();

  // Still for half a second: the glide's end (a glide that stalls stops early and short).
  let last = letGo, stillSince = Date.now();
  for (const end = Date.now() + 10000; Date.now() - stillSince < 500 && Date.now() < end;) {
    await page.waitForTimeout(25);
    const now = await at();
    if (now !== last) [last, stillSince] = [now, Date.now()];
  }
  const perCss = 1080 / page.viewportSize().width; // reference pixels a CSS pixel
  assert.ok(start - letGo < 260 * perCss, `the list followed the finger (${(start - letGo) / perCss} CSS px)`);
  assert.ok(letGo - last > 150 * perCss, `glided ${(letGo - last) / perCss} CSS px after the finger let go`);

  // A second and a half later it has not moved (no stalled glide going on at a later frame).
  await page.waitForTimeout(1500);
  assert.equal(await at(), last, "the list jumped after its glide had ended");
  if (process.env.BRISVAN2_SHOTS) await page.screenshot({ path: path.join(process.env.BRISVAN2_SHOTS, "loop-phone-flick.png") });
  await page.context().close();
});
