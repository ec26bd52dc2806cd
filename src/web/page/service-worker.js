// Keeps the page's files for use offline: all of them on the first visit, then each answered
// from the cache. The build names the cache after the contents of every file of the page, so a
// page with any file changed comes with a new worker, which fetches all the files anew (past
// the browser's own cache, so no old file mixes in) and drops the old cache once it takes over.
"use strict";
const cacheName = "shotcalc-@PAGE_DIGEST@";
const files = ["./", "index.html", "page.css", "menu.js", "page.js", "shotcalc.js",
               "manifest.webmanifest", "icon.svg", "icon-128.png", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  const anew = files.map((file) => new Request(file, {cache: "reload"}));
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(anew))
                      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((n) => n !== cacheName)
                                                        .map((n) => caches.delete(n))))
                      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  // Only this worker's cache answers: an old one still there holds another page's files.
  event.respondWith(caches.open(cacheName)
                        .then((cache) => cache.match(event.request, {ignoreSearch: true}))
                        .then((cached) => cached || fetch(event.request)));
});
