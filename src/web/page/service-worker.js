// Keeps the page's files for use offline: all of them on the first visit, then each answered
// from the cache, which a new version of the worker replaces whole.
"use strict";
const cacheName = "shotcalc-2.0.0";
const files = ["./", "index.html", "page.css", "menu.js", "page.js", "shotcalc.js",
               "manifest.webmanifest", "icon.svg", "icon-128.png", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files))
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
  event.respondWith(caches.match(event.request, {ignoreSearch: true})
                        .then((cached) => cached || fetch(event.request)));
});
