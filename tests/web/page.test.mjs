// The page around the game: what a browser that cannot run it shows, that a finger on the page
// neither scrolls nor zooms it while two fingers zoom it and turn nothing, that it names the
// language of the game's texts, and that its loading view keeps clear of the game's first picture.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launch, openPhone, serve, state, tapButton, toCss, until, visible, waitFor } from "./harness.mjs";
import { decodePng } from "./png.mjs";

let server;
before(async () => { server = await serve(); });
after(() => server?.close());

const message = page => page.locator("#message");

test("without WebGL the page says so instead of starting", async () => {
  const browser = await launch(["--disable-webgl", "--disable-3d-apis"]);
  try {
    const page = await openPhone(browser, server.url);
    await message(page).waitFor({ state: "visible", timeout: 10000 });
    assert.match(await message(page).textContent(), /WebGL is off or missing/);
    assert.equal(await page.evaluate(() => window.brisvan2 === undefined || window.brisvan2.state() === null), true);
  } finally {
    await browser.close();
  }
});

test("without WebAssembly the page says so", async () => {
  const browser = await launch();
  try {
    const context = await browser.newContext();
    await context.addInitScript(() => { delete window.WebAssembly; });
    const page = await context.newPage();
    await page.goto(server.url);
    await message(page).waitFor({ state: "visible", timeout: 10000 });
    assert.match(await message(page).textContent(), /no WebAssembly/);
  } finally {
    await browser.close();
  }
});

test("one finger over the game neither scrolls nor zooms the page; two fingers zoom it and press nothing", async () => {
  const browser = await launch();
  try {
    const page = await openPhone(browser, server.url);
    await waitFor(page, s => s.scene === "MainScene" && visible("StartButton")(s), "the title");
    const style = await page.evaluate(() => {
      const body = getComputedStyle(document.body);
      return { touch: body.touchAction, select: body.userSelect, overflow: body.overflow,
               viewport: document.querySelector('meta[name="viewport"]').content };
    });
    assert.equal(style.touch, "pinch-zoom");
    assert.equal(style.select, "none");
    assert.equal(style.overflow, "hidden");
    assert.doesNotMatch(style.viewport, /user-scalable\s*=\s*(no|0)|maximum-scale/);
    const client = await page.context().newCDPSession(page);
    const touch = (type, touchPoints) => client.send("Input.dispatchTouchEvent", { type, touchPoints });
    const view = () => page.evaluate(() => [window.scrollX, window.scrollY, visualViewport.scale]);
    await touch("touchStart", [{ x: 200, y: 600 }]);
    await touch("touchMove", [{ x: 200, y: 200 }]);
    await touch("touchEnd", []);
    assert.deepEqual(await view(), [0, 0, 1]);

    // A pinch spread from the Start button, one finger staying on it: the page grows, the game
    // stays on its title (the finger that lifts on Start does not press it).
    const start = await state(page).then(s => s.buttons.find(b => b.name === "StartButton"));
    assert.ok(start, "the Start button");
    const [cx, cy] = toCss(page, start.x, start.y);
    await touch("touchStart", [{ x: cx, y: cy, id: 1 }]);
    await touch("touchStart", [{ x: cx, y: cy, id: 1 }, { x: cx + 10, y: cy + 10, id: 2 }]);
    for (let step = 1; step <= 10; ++step)
      await touch("touchMove", [{ x: cx, y: cy, id: 1 }, { x: cx + 10 + 16 * step, y: cy + 10 + 16 * step, id: 2 }]);
    await touch("touchEnd", []);
    await until(page, async () => (await view())[2] > 1.2, "the page zoomed by the pinch");
    const s = await state(page);
    assert.equal(s.scene, "MainScene", "the pinch pressed no button");

    // One finger is the game's again: back at the page's own scale, a tap on Start starts it.
    await client.send("Emulation.setPageScaleFactor", { pageScaleFactor: 1 });
    await until(page, async () => (await view())[2] === 1, "the page back at its scale");
    await touch("touchStart", [{ x: cx, y: cy, id: 3 }]);
    await touch("touchEnd", []);
    await waitFor(page, st => st.scene === "PlayScene", "the game started by one finger after the pinch");
  } finally {
    await browser.close();
  }
});

test("the page's language is the language of the game's texts", async () => {
  const browser = await launch();
  try {
    // English until the game names its own; a language with no texts reads in English.
    for (const [locale, lang] of [["ko-KR", "ko"], ["en-GB", "en"], ["fr-FR", "en"]]) {
      const page = await openPhone(browser, server.url, { locale });
      await waitFor(page, s => s.scene === "MainScene" && visible("StartButton")(s), `the title in ${locale}`);
      assert.equal(await page.evaluate(() => document.documentElement.lang), lang, locale);
      await page.context().close();
    }
  } finally {
    await browser.close();
  }
});

test("a lost WebGL context is taken back and the game draws on", async () => {
  const browser = await launch();
  try {
    const page = await openPhone(browser, server.url);
    await waitFor(page, st => st.scene === "MainScene" && visible("StartButton")(st), "the title");
    const corner = async () => decodePng(await page.screenshot()).pixel(20, 20);
    const dark = rgb => rgb.every(c => c < 80);
    assert.ok(!dark(await corner()), "the title's background is light");
    await page.evaluate(() => {
      window.lose = document.getElementById("canvas").getContext("webgl").getExtension("WEBGL_lose_context");
      window.lose.loseContext();
    });
    await waitFor(page, st => st.log.some(l => l.includes("WebGL context was lost")), "the loss noticed");
    await page.evaluate(() => window.lose.restoreContext());
    await waitFor(page, st => st.log.some(l => l.includes("WebGL context is back")), "the context back");
    // A restored context starts black: the game draws its frame again, though nothing moved...
    await until(page, async () => !dark(await corner()), "the title drawn again");
    // ...and goes on drawing: the options dialog dims the whole page.
    await tapButton(page, "OptionButton");
    await waitFor(page, st => st.options_open, "the options dialog");
    await until(page, async () => dark(await corner()), "the dialog's dimming drawn");
  } finally {
    await browser.close();
  }
});

test("the loading bar fills with the download and leaves when the game draws", async () => {
  const browser = await launch();
  try {
    const page = await openPhone(browser, server.url);
    await page.waitForFunction(() => document.getElementById("cover").classList.contains("gone"), null,
      { timeout: 15000 });
    assert.equal(await page.evaluate(() => document.getElementById("fill").style.width), "100%");
    assert.equal(await page.locator("#message").isVisible(), false);
  } finally {
    await browser.close();
  }
});

// The box of what the game draws apart from its background colour (the start-up mark), in CSS pixels.
function inkBox(png, scale) {
  const paper = png.pixel(2, 2);
  let left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
  for (let y = 0; y < png.height; y++)
    for (let x = 0; x < png.width; x++) {
      const p = png.pixel(x, y);
      if (Math.abs(p[0] - paper[0]) + Math.abs(p[1] - paper[1]) + Math.abs(p[2] - paper[2]) < 60) continue;
      left = Math.min(left, x); right = Math.max(right, x + 1);
      top = Math.min(top, y); bottom = Math.max(bottom, y + 1);
    }
  return { left: left / scale, top: top / scale, right: right / scale, bottom: bottom / scale };
}

for (const [what, options] of [
  ["a phone", {}],
  ["a desktop window", { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, hasTouch: false, isMobile: false }],
]) {
  test(`the loading text and bar stay clear of the start-up mark on ${what}`, async () => {
    const browser = await launch();
    try {
      const page = await openPhone(browser, server.url, options);
      await page.waitForFunction(() => document.getElementById("cover").classList.contains("gone"), null,
        { timeout: 15000 });
      // The cover fades over the start-up art: where its parts were laid out while loading.
      const parts = await page.evaluate(() => [...document.querySelectorAll("#loading > *")]
        .filter(e => getComputedStyle(e).display !== "none")
        .map(e => { const r = e.getBoundingClientRect(); return { id: e.id || e.textContent, left: r.left, top: r.top, right: r.right, bottom: r.bottom }; }));
      await page.evaluate(() => { document.getElementById("cover").style.visibility = "hidden"; });
      const scale = await page.evaluate(() => devicePixelRatio);
      const mark = inkBox(decodePng(await page.screenshot()), scale);
      assert.equal((await state(page)).scene, "StartScene", "the start-up art was on screen");
      assert.ok(mark.right > mark.left, "the start-up mark is drawn");
      assert.ok(parts.length >= 2, "the loading text and bar");
      for (const p of parts) {
        const apart = p.right <= mark.left || p.left >= mark.right || p.bottom <= mark.top || p.top >= mark.bottom;
        assert.ok(apart, `${p.id} ${JSON.stringify(p)} overlaps the mark ${JSON.stringify(mark)}`);
      }
    } finally {
      await browser.close();
    }
  });
}
