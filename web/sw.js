// The offline game: every file of one build is fetched into a cache named after that build's
// hashes, checked against them, and served from there alone, so a page never mixes two builds.
// A new build waits until the page asks for it (the player presses reload), never mid-level.
// The page registers this worker once the game runs, so what the page loaded is in the browser's
// HTTP cache by then and the install takes it from there instead of downloading it again.
// The build step fills in BUILD and FILES (web/stamp-service-worker.py).
const BUILD = "@BUILD@";
const FILES = @FILES@; // path in the site -> SHA-256 of its bytes
const CACHE = "brisvan2-" + BUILD;

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
  return Array.from(digest, b => b.toString(16).padStart(2, "0")).join("");
}

self.addEventListener("install", event => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      for (const [file, hash] of Object.entries(FILES))
        await cache.put(file, await fetchOfBuild(file, hash));
    } catch (error) {
      await caches.delete(CACHE);
      throw error;
    }
    // The first build installed takes the page at once; a later one waits to be asked.
    if (!self.registration.active) await self.skipWaiting();
  })());
});

// The file as this build has it: what the HTTP cache holds (the page's own download, or the
// server's word that it is unchanged) when its bytes are this build's, else the network's copy
// past that cache, as a file kept from another build must not pass for this one's. The page was
// most likely opened at the site's folder, not at index.html: that copy is looked for first.
async function fetchOfBuild(file, hash) {
  const tries = [[file, { cache: "default" }], [file, { cache: "reload" }]];
  if (file === "index.html") tries.unshift(["./", { cache: "only-if-cached", mode: "same-origin" }]);
  for (const [url, options] of tries) {
    let response;
    try {
      response = await fetch(url, options);
    } catch (error) {
      if (options.cache === "only-if-cached") continue; // not in the HTTP cache
      throw error;
    }
    if (!response.ok) {
      if (options.cache === "only-if-cached") continue;
      throw new Error(`${file}: ${response.status}`);
    }
    if (await sha256(await response.clone().arrayBuffer()) === hash) return response;
  }
  // A site caught half-way through its upload: try again on the next load.
  throw new Error(`${file} is not of build ${BUILD}`);
}

self.addEventListener("message", event => {
  if (event.data === "brisvan2-update") self.skipWaiting();
});

self.addEventListener("activate", event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("brisvan2-") && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let file = url.pathname.slice(scope.pathname.length);
  if (file === "") file = "index.html";
  if (!(file in FILES)) return;
  event.respondWith(serve(file, request));
});

// A kept file is served only while its bytes are still this build's: one damaged in the cache
// (by the disk, the browser, a hand) is dropped and fetched again, kept once it is whole, and
// otherwise served as the network gave it, so the page can still start online.
async function serve(file, request) {
  const cache = await caches.open(CACHE);
  const kept = await cache.match(file);
  if (kept) {
    const bytes = await kept.arrayBuffer();
    if (await sha256(bytes) === FILES[file])
      return new Response(bytes, { status: kept.status, statusText: kept.statusText, headers: kept.headers });
    console.warn(`Web: the offline copy of ${file} is damaged: fetched again`);
    await cache.delete(file);
    const response = await fetch(file, { cache: "no-store" });
    if (response.ok && await sha256(await response.clone().arrayBuffer()) === FILES[file])
      await cache.put(file, response.clone());
    return response;
  }
  return fetch(request);
}
