// A page reloaded in the middle of a level comes back on that level, and one hidden and shown
// again goes on where it was; a kept level that is not open leaves the title as it was.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launch, openPhone, serve, state, tap, tapButton, visible, waitFor } from "./harness.mjs";

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

// Seeded once (this script runs again at every load): level 1 cleared, and what else `extra` keeps.
function seed(extra) {
  if (localStorage.getItem("brisvan2.prefs")) return;
  localStorage.setItem("brisvan2.prefs", JSON.stringify({ SAVED_LEVEL_CL: 1 }));
  for (const [key, value] of Object.entries(extra)) localStorage.setItem(key, value);
}

const onLevel = level => s => s.scene === "PlayScene" && !s.loading && s.board && s.selected === level;
const kept = page => page.evaluate(() => localStorage.getItem("brisvan2.resume"));

test("a reload comes back on the level on screen, and a hidden page goes on where it was", async () => {
  const page = await openPhone(browser, server.url, { init: seed, initArg: {} });
  await tapButton(page, "StartButton");
  await waitFor(page, onLevel(2), "level 2, the one after the saved one");
  // Level 1, which Start would not open again: only the kept level brings a reload back to it.
  await tapButton(page, "PrevButton");
  let s = await waitFor(page, onLevel(1), "level 1 by previous");
  const slot = s.board.slots.findIndex(t => !t.s);
  await tap(page, s.board.slots[slot].px, s.board.slots[slot].py);
  s = await waitFor(page, st => st.moves === 1 && !st.board.slots[slot].moving, "one turn");
  assert.equal(await kept(page), "1");

  // Out of sight the browser stops the frames; back in sight the same board is there and the game answers.
  const client = await page.context().newCDPSession(page);
  const seen = hidden => page.evaluate(h => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await seen(true);
  await client.send("Page.setWebLifecycleState", { state: "frozen" });
  await client.send("Page.setWebLifecycleState", { state: "active" });
  await seen(false);
  const back = await waitFor(page, st => st.scene === "PlayScene", "the page shown again");
  assert.equal(back.moves, 1);
  assert.deepEqual(back.board.slots, s.board.slots);
  await tapButton(page, "OptionButton");
  await waitFor(page, st => st.options_open, "the options dialog, opened after the page came back");
  await tapButton(page, "CloseButton");
  await waitFor(page, st => !st.options_open, "the options dialog closed");

  await page.reload();
  s = await waitFor(page, onLevel(1), "level 1 again after the reload");
  assert.equal(s.board.name, "1");
  assert.equal(s.saved, 1);

  // Back on the title the kept level is let go: the next load is the title's.
  await tapButton(page, "OptionButton");
  await tapButton(page, "ExitButton");
  await tapButton(page, "Button1");
  await waitFor(page, visible("StartButton"), "the title");
  assert.equal(await kept(page), "");
  await page.reload();
  await waitFor(page, s => s.scene === "MainScene" && visible("StartButton")(s), "the title after the reload");
  await page.context().close();
});

test("a kept level that is not open is logged once and the title shows", async () => {
  const page = await openPhone(browser, server.url, { init: seed, initArg: { "brisvan2.resume": "3" } });
  const s = await waitFor(page, st => st.scene === "MainScene" && visible("StartButton")(st), "the title");
  assert.equal(s.log.filter(l => l.includes("Resume:")).length, 1, JSON.stringify(s.log));
  await page.context().close();
});
