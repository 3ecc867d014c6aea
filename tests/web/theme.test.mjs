// The theme on a first run follows the phone's light or dark mode, a choice the player made
// outlasts it, and the page's theme-color (the phone's bar around the game) is always the colour
// of the theme on screen, from the first paint and after every change.
import assert from "node:assert/strict";
import { test } from "node:test";
import { openPhone, servedBrowser, tapButton, until, visible, waitFor } from "./harness.mjs";
import { decodePng } from "./png.mjs";

const web = servedBrowser();

const onTitle = s => s.scene === "MainScene" && visible("StartButton")(s);
const PAPER = { light: "#F3EFE6", dark: "#1F2127" };
const RGB = { light: [0xF3, 0xEF, 0xE6], dark: [0x1F, 0x21, 0x27] };

// The colour the browser takes for its bar: every theme-color the page holds, with its media.
const themeColors = page => page.evaluate(() =>
  Array.from(document.querySelectorAll('meta[name="theme-color"]'), m => [m.content.toUpperCase(), m.media || ""]));
const corner = async page => decodePng(await page.screenshot()).pixel(8, 8);
const near = (a, b) => a.every((c, i) => Math.abs(c - b[i]) <= 6);

test("a first run wears the phone's theme, and theme-color matches it before and after the game starts", async () => {
  for (const scheme of ["dark", "light"]) {
    const page = await openPhone(web.browser, web.server.url, { colorScheme: scheme });
    // The first paint, before the game: the cover and the bar already in the theme to come.
    assert.deepEqual(await themeColors(page), [[PAPER[scheme], ""]], `${scheme}: the page as it loads`);
    const s = await waitFor(page, onTitle, "the title");
    assert.equal(s.options.dark, scheme === "dark", `${scheme}: the game's theme`);
    assert.deepEqual(await themeColors(page), [[PAPER[scheme], ""]], `${scheme}: the bar with the game`);
    await until(page, async () => near(await corner(page), RGB[scheme]), `${scheme}: the title's paper drawn`);
    await page.context().close();
  }
});

test("turning the theme in the options changes theme-color with it, and the choice outlasts the phone's mode", async () => {
  const page = await openPhone(web.browser, web.server.url, { colorScheme: "dark" });
  await waitFor(page, onTitle, "the title");
  await tapButton(page, "OptionButton");
  let s = await waitFor(page, st => st.options_open && visible("DarkToggle")(st), "the options dialog");
  assert.equal(s.options.dark, true);
  await tapButton(page, "DarkToggle");
  await waitFor(page, st => !st.options.dark, "the light theme on");
  assert.deepEqual(await themeColors(page), [[PAPER.light, ""]]);

  // The phone stays dark; the player's light theme is what the page shows from its first paint.
  await page.reload();
  assert.deepEqual(await themeColors(page), [[PAPER.light, ""]], "the page as it loads again");
  s = await waitFor(page, onTitle, "the title after the reload");
  assert.equal(s.options.dark, false);
  assert.deepEqual(await themeColors(page), [[PAPER.light, ""]]);
  await page.context().close();
});
