// What a phone downloads: a first visit fetches each file of the build once (the offline cache is
// filled from what the page already loaded), within the page's budget, and a reload, with the
// offline copy in charge, fetches nothing; from a server that compresses and from one that does not.
import assert from "node:assert/strict";
import { readdirSync, statSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { launch, openPhone, serveCounted, site, visible, waitFor } from "./harness.mjs";

// The most a first visit may take from a server that compresses.
const gzipBudget = 650 * 1024;

const siteFiles = folder => readdirSync(folder, { recursive: true })
  .filter(f => statSync(path.join(folder, f)).isFile()).map(f => f.split(path.sep).join("/"));
const bodyBytes = sent => sent.reduce((n, s) => n + s.bytes, 0);
const kib = n => (n / 1024).toFixed(1) + " KiB";

// Until the worker has every file of the build in its cache (it installs them all before it
// takes the page).
const offlineReady = page =>
  page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });

for (const gzip of [true, false]) {
  test(`a first visit fetches each file once and a reload nothing (${gzip ? "gzip" : "uncompressed"})`, async t => {
    const server = await serveCounted(site, { gzip });
    const browser = await launch();
    try {
      const page = await openPhone(browser, server.url);
      await waitFor(page, s => s.scene === "MainScene" && visible("StartButton")(s), "the title");
      await offlineReady(page);
      const first = [...server.sent];
      const twice = first.filter(s => s.status === 200).map(s => s.file).filter((f, i, all) => all.indexOf(f) !== i);
      assert.deepEqual(twice, [], "files sent twice on the first visit");
      const total = bodyBytes(first);
      t.diagnostic(`first visit: ${first.length} answers, ${kib(total)}`);
      if (gzip) assert.ok(total <= gzipBudget, `first visit ${kib(total)}, over the budget of ${kib(gzipBudget)}`);
      else {
        const all = siteFiles(site).reduce((n, f) => n + statSync(path.join(site, f)).size, 0);
        assert.ok(total <= all, `first visit ${kib(total)}, more than the whole site's ${kib(all)}`);
      }

      server.sent.length = 0;
      await page.reload();
      await waitFor(page, s => s.scene === "MainScene" && visible("StartButton")(s), "the title again");
      // The worker's look for a new build, seen through: the server's word that nothing changed.
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then(r => r.update()));
      assert.equal(bodyBytes(server.sent), 0, `a reload sent ${JSON.stringify(server.sent)}`);
      assert.ok(server.sent.every(s => s.status === 304), JSON.stringify(server.sent));
      await page.context().close();
    } finally {
      await browser.close();
      server.close();
    }
  });
}
