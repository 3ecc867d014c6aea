// The phone turned while a level is on screen: the pictures drawn again for the new size (tiles,
// buttons, texts) reach the GPU and show, at every size the page goes through, not only the first.
import assert from "node:assert/strict";
import { test } from "node:test";
import { openPhone, servedBrowser, tapButton, visible, waitFor } from "./harness.mjs";
import { decodePng } from "./png.mjs";

const web = servedBrowser();

// Pure black is no colour of either theme; a picture whose texture never arrived samples as it.
function blackPixels(png) {
  let black = 0;
  for (let y = 0; y < png.height; y += 2)
    for (let x = 0; x < png.width; x += 2) if (png.pixel(x, y).every(c => c === 0)) black++;
  return black;
}

// Sets the page's size and waits for the game's canvas to take it.
async function resize(page, width, height) {
  await page.setViewportSize({ width, height });
  await page.waitForFunction(([w, h]) => {
    const canvas = document.getElementById("canvas");
    return canvas.width === w * devicePixelRatio && canvas.height === h * devicePixelRatio;
  }, [width, height], { timeout: 10000 });
}

// Waits, to a deadline, until the game has drawn nothing for a dozen animation frames: it sleeps
// while nothing moves, and what it drew last is what the player goes on seeing.
async function idle(page, timeout = 5000) {
  await page.evaluate(([timeout]) => new Promise((done, fail) => {
    const until = performance.now() + timeout;
    let seen = window.drawCalls, still = 0;
    const frame = () => {
      if (window.drawCalls === seen) still++;
      else (seen = window.drawCalls), (still = 0);
      if (still >= 12) return done();
      if (performance.now() > until) return fail(new Error("the game kept drawing"));
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  }), [timeout]);
}

// What the screen shows: pure-black pixels, and the colours across its middle.
async function reading(page) {
  const png = decodePng(await page.screenshot());
  const colours = new Set();
  for (let x = 0; x < png.width; x += 4) colours.add(png.pixel(x, Math.floor(png.height / 2)).join());
  return { black: blackPixels(png), colours: colours.size };
}

test("turning the phone during a level keeps every picture drawn", async () => {
  // Counts the game's draws, to tell when it has gone idle.
  const page = await openPhone(web.browser, web.server.url, { init: () => {
    window.drawCalls = 0;
    const draw = WebGLRenderingContext.prototype.drawArrays;
    WebGLRenderingContext.prototype.drawArrays = function (...args) {
      window.drawCalls++;
      return draw.apply(this, args);
    };
  } });
  await waitFor(page, s => s.scene === "MainScene" && visible("StartButton")(s), "the title");
  await tapButton(page, "StartButton");
  await waitFor(page, s => s.scene === "PlayScene" && !s.loading && s.board && visible("NextButton")(s),
    "a board on the play screen");
  for (const [width, height] of [[390, 844], [844, 390], [400, 844], [844, 390], [390, 844]]) {
    await resize(page, width, height);
    await idle(page);
    const screen = await reading(page);
    assert.equal(screen.black, 0, `no black blocks at ${width} x ${height}`);
    assert.ok(screen.colours > 1, `the board drawn across the middle at ${width} x ${height}`);
  }
  await page.context().close();
});
