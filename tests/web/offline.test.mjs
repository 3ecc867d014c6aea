// The installable web app: its manifest and icons, the game started and played with the network
// off after one load, a damaged file in the offline cache fetched again (and a start that fails
// offering a reload that clears it), a new build taken whole when the player asks for it, and the
// back button acting as Esc.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { cpSync, mkdtempSync, readFileSync, readdirSync, renameSync, rmSync, symlinkSync, utimesSync, writeFileSync } from "node:fs";
import { execFileSync } from "node:child_process";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { openPhone, serve, serveCounted, servedBrowser, solveByTaps, settledButton, site, state, tap, tapButton, until, visible, waitFor } from "./harness.mjs";
import { decodePng } from "./png.mjs";

const web = servedBrowser();

const onTitle = s => s.scene === "MainScene" && visible("StartButton")(s);

// Until the service worker has cached the build and controls the page.
async function offlineReady(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  return page.evaluate(() => caches.keys());
}

async function playLevel1(page) {
  await waitFor(page, onTitle, "the title with its Start button");
  await tapButton(page, "StartButton");
  let s = await waitFor(page, st => st.scene === "PlayScene" && !st.loading && st.board, "a board on the play screen");
  assert.equal(s.board.name, "1");
  s = await solveByTaps(page, s.board);
  assert.equal(s.saved, 1);
}

test("the manifest parses, its icons load at their sizes and chromium finds the page installable", async () => {
  const page = await openPhone(web.browser, web.server.url, { locale: "ko-KR" });
  const manifest = await (await page.request.get(web.server.url + "manifest.webmanifest")).json();
  assert.equal(manifest.name, "Brisvan 2");
  assert.ok(manifest.short_name);
  assert.equal(manifest.display, "standalone");
  assert.equal(manifest.orientation, "portrait");
  assert.equal(new URL(manifest.start_url, web.server.url).href, web.server.url);
  assert.match(manifest.background_color, /^#[0-9A-F]{6}$/i);
  assert.match(manifest.theme_color, /^#[0-9A-F]{6}$/i);
  const icons = [...manifest.icons.map(i => [i.src, i.sizes, i.purpose]), ["icons/apple-touch-icon.png", "180x180", "touch"]];
  for (const purpose of ["any", "maskable"]) assert.ok(icons.some(i => i[2] === purpose), `a ${purpose} icon`);
  for (const size of ["192x192", "512x512"]) assert.ok(icons.some(i => i[1] === size && i[2] === "any"), `a ${size} icon`);
  for (const [src, sizes, purpose] of icons) {
    const response = await page.request.get(new URL(src, web.server.url).href);
    assert.equal(response.status(), 200, src);
    const png = decodePng(await response.body());
    assert.equal(`${png.width}x${png.height}`, sizes, src);
    // The maskable and the touch icon are the background edge to edge; the plain one has a clear corner.
    assert.deepEqual(png.pixel(0, 0), purpose === "any" ? [0, 0, 0] : [0xF3, 0xEF, 0xE6], `${src}: its corner`);
  }
  assert.equal(await page.locator('link[rel="apple-touch-icon"]').getAttribute("href"), "icons/apple-touch-icon.png");
  // The richer install prompt's pictures, made headless: a phone's shape and a desktop's, each at
  // the size it claims and showing the game (its ink), not a blank page.
  assert.deepEqual(manifest.screenshots.map(s => s.form_factor).sort(), ["narrow", "wide"]);
  for (const shot of manifest.screenshots) {
    const response = await page.request.get(new URL(shot.src, web.server.url).href);
    assert.equal(response.status(), 200, shot.src);
    assert.equal(shot.type, "image/png", shot.src);
    assert.ok(shot.label, `${shot.src}: a label`);
    const png = decodePng(await response.body());
    assert.equal(`${png.width}x${png.height}`, shot.sizes, shot.src);
    assert.equal(png.width > png.height, shot.form_factor === "wide", `${shot.src}: its shape`);
    let ink = 0;
    for (let y = 0; y < png.height; y += 4)
      for (let x = 0; x < png.width; x += 4)
        if (png.pixel(x, y).every(c => c < 80)) ++ink;
    assert.ok(ink > (png.width * png.height) / 16 / 50, `${shot.src}: ${ink} ink samples`);
  }

  await offlineReady(page);
  const client = await page.context().newCDPSession(page);
  const { installabilityErrors } = await client.send("Page.getInstallabilityErrors");
  // A test's browser context is a private window, where chromium installs nothing: the one error left.
  assert.deepEqual(installabilityErrors.filter(e => e.errorId !== "in-incognito"), []);
  // The page's own texts follow the browser's language.
  assert.equal(await page.locator("#update-text").textContent(), "새 버전이 준비됐어요");
  await page.context().close();
});

test("after one load the game starts and plays level 1 with the network off", async () => {
  const page = await openPhone(web.browser, web.server.url);
  await waitFor(page, onTitle, "the title");
  assert.equal((await offlineReady(page)).length, 1);
  await page.context().setOffline(true);
  await page.reload();
  await playLevel1(page);
  assert.deepEqual(page.consoleLines.filter(l => /pageerror|Failed to load/.test(l)), []);
  await page.context().close();
});

// From http.server (which only says when a file changed), and from a server that lets the
// browser keep its files for an hour, so the HTTP cache still holds the first build's as fresh.
for (const keep of [null, 3600]) {
  test(`a new build is taken whole on the next load, when the player presses reload (${keep ? "files kept an hour" : "no Cache-Control"})`, async () => {
    // Two builds served one after the other at the same address: the second is the first with the
    // page and the manifest changed (the one the HTTP cache holds under the page's address, the
    // other under its own) and its service worker stamped again.
    const root = mkdtempSync(path.join(os.tmpdir(), "brisvan2-builds-"));
    const first = path.join(root, "first"), second = path.join(root, "second");
    cpSync(site, first, { recursive: true });
    cpSync(site, second, { recursive: true });
    const index = path.join(second, "index.html");
    writeFileSync(index, readFileSync(index, "utf8").replace("<title>", '<meta name="brisvan2-build" content="second">\n<title>'));
    const manifest = path.join(second, "manifest.webmanifest");
    writeFileSync(manifest, readFileSync(manifest, "utf8") + "\n");
    const source = path.resolve(import.meta.dirname, "../../web");
    execFileSync("python3", [path.join(source, "stamp-service-worker.py"), path.join(source, "sw.js"), second]);
    // Built later: the server's Last-Modified, in whole seconds, must not call it the same file.
    const later = new Date(Date.now() + 60000);
    for (const file of ["index.html", "manifest.webmanifest", "sw.js"]) utimesSync(path.join(second, file), later, later);
    const live = path.join(root, "live");
    const serveBuild = folder => {
      symlinkSync(folder, live + ".next");
      renameSync(live + ".next", live);
    };
    serveBuild(first);
    writeFileSync(path.join(root, "index.html"), ""); // the server's check for a site
    const builds = keep ? await serveCounted(root, { maxAge: keep }) : await serve(root);
    try {
      const url = builds.url + "live/";
      const page = await openPhone(web.browser, url);
      await waitFor(page, onTitle, "the title");
      const [firstCache] = await offlineReady(page);
      await tapButton(page, "StartButton");
      await waitFor(page, s => s.scene === "PlayScene" && !s.loading && s.board, "level 1");

      serveBuild(second);
      await page.reload();
      const again = await waitFor(page, s => s.scene === "PlayScene" && !s.loading && s.board, "the first build again, on its level");
      // Chromium lets a check that soon after the first install pass, so the test asks again as
      // the browser itself later would, until the page offers the new build.
      const banner = page.locator("#update");
      for (const end = Date.now() + 20000; !(await banner.isVisible());) {
        if (Date.now() > end) throw new Error("the page never offered the new build");
        await page.evaluate(() => navigator.serviceWorker.getRegistration().then(r => r.update()).catch(() => {}));
        await page.waitForTimeout(250);
      }
      assert.equal(await page.locator("#update-text").textContent(), "A new version is ready");
      // Until the player asks, the page is the first build, and it stays where it is.
      const slot = again.board.slots.find(t => !t.s);
      await tap(page, slot.px, slot.py);
      await waitFor(page, s => s.scene === "PlayScene" && s.moves === 1, "a turn on level 1 while the update waits");
      assert.equal(await page.locator('meta[name="brisvan2-build"]').count(), 0);
      assert.equal(await page.evaluate(() => document.readyState), "complete");

      await page.locator("#update-button").click();
      await page.waitForFunction(() => document.querySelector('meta[name="brisvan2-build"]'), null, { timeout: 20000 });
      await waitFor(page, s => s.scene === "PlayScene", "the second build, on the same level");
      // One cache left, holding exactly the second build's bytes.
      const want = {};
      for (const file of ["index.html", "brisvan2.js", "brisvan2.wasm", "brisvan2.data", "manifest.webmanifest",
        ...readdirSync(path.join(second, "fonts")).filter(f => f.endsWith(".woff2")).map(f => "fonts/" + f),
        ...readdirSync(path.join(second, "icons")).map(f => "icons/" + f)])
        want[file] = createHash("sha256").update(readFileSync(path.join(second, file))).digest("hex");
      const cached = await page.evaluate(async () => {
        const names = await caches.keys();
        const cache = await caches.open(names[0]);
        const out = {};
        for (const request of await cache.keys()) {
          const bytes = await (await cache.match(request)).arrayBuffer();
          const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
          out[new URL(request.url).pathname.replace(/^\/live\//, "")] = Array.from(digest, b => b.toString(16).padStart(2, "0")).join("");
        }
        return { names, out };
      });
      assert.equal(cached.names.length, 1);
      assert.notEqual(cached.names[0], firstCache);
      assert.deepEqual(cached.out, want);
      await page.context().close();
    } finally {
      builds.close();
      rmSync(root, { recursive: true, force: true });
    }
  });
}

// What the cache holds under one file, as the SHA-256 of its bytes (null when it holds nothing).
const cachedHash = (page, file) => page.evaluate(async file => {
  const [name] = await caches.keys();
  const kept = name && await (await caches.open(name)).match(file);
  if (!kept) return null;
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", await kept.arrayBuffer()));
  return Array.from(digest, b => b.toString(16).padStart(2, "0")).join("");
}, file);
const siteHash = file => createHash("sha256").update(readFileSync(path.join(site, file))).digest("hex");
// Ten junk bytes where the cache keeps the game's wasm.
const damage = page => page.evaluate(async () => {
  const [name] = await caches.keys();
  await (await caches.open(name)).put("brisvan2.wasm", new Response(new Uint8Array([1, 2, 3, 4, 5, 6, 7, 8, 9, 10])));
});

test("a damaged file in the offline cache is fetched again; where it cannot be, Reload starts afresh", async () => {
  const page = await openPhone(web.browser, web.server.url);
  await waitFor(page, onTitle, "the title");
  await offlineReady(page);
  const wasm = siteHash("brisvan2.wasm");
  assert.equal(await cachedHash(page, "brisvan2.wasm"), wasm);

  // Online: the worker sees the damage, serves the file fetched again and keeps it whole.
  await damage(page);
  await page.reload();
  await playLevel1(page);
  await until(page, async () => await cachedHash(page, "brisvan2.wasm") === wasm, "the cache mended");

  // Offline the file cannot be fetched: the page says it could not start and offers Reload, which
  // (online again) drops the offline copy and its worker, and the game starts and is kept anew.
  await damage(page);
  await page.context().setOffline(true);
  await page.reload();
  const retry = page.locator("#retry");
  await retry.waitFor({ state: "visible", timeout: 15000 });
  assert.match(await page.locator("#message").textContent(), /could not load/);
  await page.context().setOffline(false);
  await retry.click();
  await waitFor(page, s => s.scene === "PlayScene" && !s.loading && s.board, "the game again, on its level");
  await offlineReady(page);
  await until(page, async () => await cachedHash(page, "brisvan2.wasm") === wasm, "a whole copy kept again");
  await page.context().close();
});

test("back acts as Esc on the play screen and never leaves the page", async () => {
  const page = await openPhone(web.browser, web.server.url);
  await waitFor(page, onTitle, "the title");
  await tapButton(page, "StartButton");
  await waitFor(page, s => s.scene === "PlayScene" && !s.loading && s.board, "level 1");
  await settledButton(page, "OptionButton"); // Esc presses it once it is on screen
  for (const open of [true, false, true]) {
    await page.goBack({ timeout: 2000 }).catch(() => {}); // no navigation: the page stays
    await waitFor(page, s => s.options_open === open, open ? "the options opened by back" : "the options closed by back");
    // A key while the dialog pops in or out presses nothing; the next back waits for it to settle.
    await settledButton(page, open ? "CloseButton" : "OptionButton");
    assert.equal(page.url(), web.server.url);
    assert.equal((await state(page)).scene, "PlayScene");
  }
  await page.context().close();
});
