// The game's generator in the browser build gives the very boards the native build gives: the
// seeds pinned in tests/game/puzzles/pinned, asked of the page's window.brisvan2.generate and
// compared byte for byte with the files the native test reads; bad options come back as a reason
// of a line, whatever their size.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { openPhone, servedBrowser, waitFor } from "./harness.mjs";

const web = servedBrowser();
const pinned = path.resolve(import.meta.dirname, "../game/puzzles/pinned");

test("the pinned seeds give their boards byte for byte, and bad options a reason", async () => {
  const page = await openPhone(web.browser, web.server.url);
  await waitFor(page, s => s.scene, "the game running");
  const { boards } = JSON.parse(readFileSync(path.join(pinned, "boards.json"), "utf8"));
  assert.ok(boards.length > 0);
  for (const { name, options, grade } of boards) {
    const answer = await page.evaluate(o => window.brisvan2.generate(o), options);
    assert.equal(answer.error, "", name);
    assert.equal(answer.board, readFileSync(path.join(pinned, name + ".json"), "utf8"), `${name}: the board differs`);
    assert.equal(answer.grade, grade, name);
  }
  // Counts at the top of their range, and values long enough to fill a page: each a reason of a line.
  const cases = [
    [{ width: 8, height: 8, mix: "wavy" }, "wavy"],
    [{ width: 11, height: 8 }, "sides"],
    [{ width: 8, height: 8, obstacles: 2147483647, fixed: 2147483647 }, "too many"],
    [{ width: 8, height: 8, mix: "w".repeat(2000) }, "unknown mix \"w+\u2026"],
    [{ width: 8, height: 8, mix: "w".repeat(5000000) }, "longer than"],
  ];
  for (const [options, reason] of cases) {
    const answer = await page.evaluate(o => window.brisvan2.generate(o), options);
    const what = JSON.stringify(options).slice(0, 80);
    assert.equal(answer.board, "", what);
    assert.match(answer.error, new RegExp(reason), what);
    assert.ok(answer.error.length < 200, `${what}: ${answer.error.length} characters of error`);
  }
  await page.context().close();
});
