// SPDX-License-Identifier: MIT
// Keeps one build of the site for starts without the network. scripts/web
// fills in the build's id and each file's SHA-256: a file that does not match
// (the site changed while it was being fetched) fails the whole copy, so the
// cache never holds two builds' files; the worker before it keeps serving.
"use strict";
const VERSION = "@BUILD@";
const FILES = @FILES@;
const CACHE = "treadfire-" + VERSION;

const hex = (buffer) =>
  Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");

async function fill() {
  const cache = await caches.open(CACHE);
  await Promise.all(Object.keys(FILES).map(async (name) => {
    // Asked again of the server, which answers "not changed" for what the
    // page has just loaded.
    const response = await fetch(name, { cache: "no-cache" });
    if (!response.ok) throw new Error(name + ": " + response.status);
    const digest = hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer()));
    if (digest !== FILES[name]) throw new Error(name + " is not of build " + VERSION);
    await cache.put(name, response);
  }));
}

self.addEventListener("install", (event) => {
  event.waitUntil(fill().catch(async (e) => {
    await caches.delete(CACHE);
    throw e;
  }));
});

// The page lets a newer build take over once it holds all of its own files;
// with another of the site's pages open, which may still be loading the old
// build, the new one waits until they are all closed.
self.addEventListener("message", (event) => {
  if (event.data !== "take-over") return;
  event.waitUntil(self.clients.matchAll({ type: "window", includeUncontrolled: true }).then((pages) => {
    if (pages.length <= 1) return self.skipWaiting();
  }));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((keys) => Promise.all(
    keys.filter((k) => k.startsWith("treadfire-") && k !== CACHE).map((k) => caches.delete(k)))));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (request.method !== "GET" || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname))
    return;
  let name = url.pathname.slice(scope.pathname.length);
  if (request.mode === "navigate" && (name === "" || name === "index.html")) name = "index.html";
  if (!(name in FILES)) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(name))
    .then((kept) => kept || fetch(request)));
});
