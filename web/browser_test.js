// SPDX-License-Identifier: MIT
// The browser build in headless Chromium (software WebGL), driven with
// puppeteer-core like a player's fingers would, served by web/serve.py: the
// server sends the compressed copies with the right headers; the page is an
// installable app (its manifest, icons and Chromium's own check), its loading
// bar ends on every byte, and its worker keeps the whole build; the consent
// screen renders and passes with taps, every music track made on the first
// visit is kept so that a reload makes none, the consent survives a reload, a
// level runs with the bot offline (the server gone) and reports its state and
// figures, a touch on the stick drives the tank, and a hidden tab pauses the
// level. A #level= link opens its level and a tap plays it, and a bad one
// is told over the menu. A game that cannot start says why on the page, and
// a browser without WebGL 2 is told so before the game starts. A new build is
// taken at the next start, with a note; a phone draws at most about 1.5
// million pixels inside its safe areas, and held upright is asked to turn.
// Prints the download size, the time to the first frame, and the first frames
// of a first and a return visit over a slow link (reported, not judged: they
// depend on the machine).
//
// Usage: node browser_test.js SITE_DIR OUT_DIR   (scripts/web test)
"use strict";
const crypto = require("crypto");
const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");
const { spawn } = require("child_process");
const puppeteer = require("puppeteer-core");

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error("usage: node browser_test.js SITE_DIR OUT_DIR");
  process.exit(2);
}
// Small: software WebGL draws a few million pixels a second.
const W = 480, H = 270;
const SIZE_LIMIT = 1.5e6;
const TIMEOUT = 120000;
// The first visit makes every music track between frames.
const TRACKS = 4, MUSIC_TIMEOUT = 240000;
const failures = [];
function check(ok, what) {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok) failures.push(what);
}

// The site's own server over a copy of the site (the update check changes
// it); port 0 takes a free port, and a restart takes the same one again.
const served = path.join(out, "harness", "site");
async function serve(port = 0) {
  const proc = spawn("python3", [path.join(__dirname, "serve.py"), served, String(port)],
                     { env: { ...process.env, TREADFIRE_SERVE_QUIET: "1" }, stdio: ["ignore", "pipe", "inherit"] });
  const taken = await new Promise((resolve, reject) => {
    let text = "";
    proc.stdout.on("data", (d) => {
      text += d;
      const m = /127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) resolve(+m[1]);
    });
    proc.on("exit", (code) => reject(new Error(`serve.py ended (${code}): ${text}`)));
  });
  return {
    port: taken,
    close: () => new Promise((resolve) => { proc.removeAllListeners("exit"); proc.on("exit", resolve); proc.kill(); }),
  };
}
const get = (port, name, headers) => new Promise((resolve, reject) => {
  http.get({ host: "127.0.0.1", port, path: "/" + name, headers }, (res) => {
    const parts = [];
    res.on("data", (d) => parts.push(d));
    res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
  }).on("error", reject);
});
const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, identity: (b) => b };
const sha256 = (b) => crypto.createHash("sha256").update(b).digest("hex");
// The build id and the files the worker keeps, as written into sw.js.
function workerList(dir) {
  const text = fs.readFileSync(path.join(dir, "sw.js"), "utf8");
  return { build: /const VERSION = "([^"]+)"/.exec(text)[1],
           files: JSON.parse(/const FILES = (\{[^}]*\});/.exec(text)[1]) };
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// A slow mobile link: 1.6 Mbit/s down and up, 150 ms each way.
const SLOW = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 };
const PIXEL_BUDGET = 1.5e6;

function downloadSize() {
  let total = 0;
  for (const f of ["treadfire.js", "treadfire.wasm", "treadfire.data"])
    total += zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
  return total;
}

async function main() {
  const size = downloadSize();
  console.log(`download (js + wasm + data, gzip -9): ${(size / 1e6).toFixed(2)} MB`);
  check(size <= SIZE_LIMIT, `the download is at most ${SIZE_LIMIT / 1e6} MB`);

  fs.rmSync(served, { recursive: true, force: true });
  fs.cpSync(site, served, { recursive: true });
  let server = await serve();
  const port = server.port;
  const base = `http://127.0.0.1:${port}/index.html`;
  const game = ["treadfire.js", "treadfire.wasm", "treadfire.data"];

  // 0. The server sends each file in the smallest form the browser takes,
  // typed as the file itself, and says it depends on what the browser takes.
  const wantTypes = { "treadfire.js": /^text\/javascript/, "treadfire.wasm": /^application\/wasm$/,
                      "treadfire.data": /^application\/octet-stream$/, "index.html": /^text\/html/,
                      "manifest.webmanifest": /^application\/manifest\+json$/ };
  for (const name of Object.keys(wantTypes))
    for (const [accept, coding] of [["gzip, deflate, br", "br"], ["gzip", "gzip"], ["", "identity"]]) {
      const r = await get(port, name, accept ? { "Accept-Encoding": accept } : {});
      const body = decode[coding](r.body);
      check(r.status === 200 && (r.headers["content-encoding"] || "identity") === coding &&
            wantTypes[name].test(r.headers["content-type"] || "") && /Accept-Encoding/.test(r.headers.vary || "") &&
            body.equals(fs.readFileSync(path.join(site, name))),
            `${name} asked with "${accept}" comes as ${coding}, ${r.headers["content-type"]}` +
            ` (${r.status}, ${r.headers["content-encoding"] || "no encoding"}, ${r.body.length} bytes)`);
    }
  const hosting = fs.readFileSync(path.join(site, "_headers"), "utf8");
  check(/\/\*\.wasm\s+Content-Type: application\/wasm/.test(hosting) && /Content-Encoding/.test(hosting),
        "the site carries a hosting note with the types and the compression headers");
  const profile = path.join(out, "harness", "profile");
  fs.rmSync(profile, { recursive: true, force: true });
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
           "--autoplay-policy=no-user-gesture-required", "--no-sandbox", "--no-first-run",
           `--window-size=${W},${H}`],
  });
  const console_lines = [];
  const page = await browser.newPage();
  page.on("console", (m) => console_lines.push(m.text()));
  page.on("pageerror", (e) => failures.push("page error: " + e.message));
  await page.setViewport({ width: W, height: H, hasTouch: true });
  const touch = await page.target().createCDPSession();
  // The longest wait between two frames, and the longest task the page ran:
  // what a player sees as a stutter.
  await page.evaluateOnNewDocument(() => {
    window.treadfireLongestGap = 0;
    window.treadfireLongestTask = 0;
    let last = 0;
    const tick = (t) => {
      if (last) window.treadfireLongestGap = Math.max(window.treadfireLongestGap, t - last);
      last = t;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
    new PerformanceObserver((list) => {
      for (const e of list.getEntries())
        window.treadfireLongestTask = Math.max(window.treadfireLongestTask, e.duration);
    }).observe({ type: "longtask", buffered: true });
  });

  const open = async (args) => {
    console_lines.length = 0;
    await page.goto(`${base}?args=${encodeURIComponent(args)}`, { waitUntil: "load" });
  };
  // The console line a run logs once every music track is settled.
  const musicLine = async () => {
    const deadline = Date.now() + MUSIC_TIMEOUT;
    let m;
    while (!(m = console_lines.map((l) => /music: every track settled: (\d+) rendered in this run, (\d+) read from the cache/.exec(l)).find(Boolean)) &&
           Date.now() < deadline)
      await new Promise((r) => setTimeout(r, 250));
    return m ? { rendered: +m[1], read: +m[2] } : null;
  };
  // The music files the page's storage holds (the saves' IndexedDB).
  const keptTracks = () => page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open("/home/web_user");
    open.onerror = () => resolve(-1);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) { db.close(); resolve(0); return; }
      const keys = db.transaction("FILE_DATA").objectStore("FILE_DATA").getAllKeys();
      keys.onsuccess = () => { db.close(); resolve(keys.result.filter((k) => /\/music_[a-z]+_[0-9a-f]+\.pcm$/.test(k)).length); };
      keys.onerror = () => { db.close(); resolve(-1); };
    };
  }));
  const frames = (n) => page.waitForFunction((k) => window.treadfireFrames >= k, { timeout: TIMEOUT }, n);
  const framesMore = async (n) => frames((await page.evaluate(() => window.treadfireFrames)) + n);
  const state = async (whole) =>
    JSON.parse(await page.evaluate((w) => Module.ccall("treadfire_state", "string", ["number"], [w]), whole ? 1 : 0));
  const uiElement = (dump, name) =>
    dump.ui.filter((e) => e.name === name && e.active && e.interactable && e.alpha > 0).pop();
  const centre = (e) => ({ x: (e.rect[0] + e.rect[2] / 2) * W, y: (e.rect[1] + e.rect[3] / 2) * H });
  const finger = (type, points) =>
    touch.send("Input.dispatchTouchEvent", { type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: i + 1 })) });
  const tap = async (p) => {
    await finger("touchStart", [p]);
    await framesMore(2);
    await finger("touchEnd", []);
    await framesMore(2);
  };
  // The level is on once its start button has gone and nothing pauses it.
  const on = (whole) =>
    !uiElement(whole, "ButtonStartGame") && whole.statics["Gameplay.game_on"] === true &&
    whole.statics["Gameplay.PAUSE_GAME"] === 0;
  // Taps the level's start button until the level is on; whether it is.
  const startLevel = async () => {
    for (let attempt = 0; attempt < 20; ++attempt) {
      await framesMore(5);
      const start = uiElement(await state(true), "ButtonStartGame");
      if (start) await tap(centre(start));
      await framesMore(5);
      if (on(await state(true))) return true;
    }
    return false;
  };
  // The level's playing time so far, as its tally counts it (none outside a level).
  const playedSeconds = (whole) => {
    const o = whole.objects.find((x) => x.behaviours && x.behaviours.LevelTally);
    return o ? o.behaviours.LevelTally.seconds : -1;
  };
  // The canvas as drawn by the frame just finished (WebGL keeps no copy
  // after it is shown): how many colours a small copy of it holds.
  const colours = () => page.evaluate(() => new Promise((resolve) => {
    const previous = Module.postMainLoop;
    Module.postMainLoop = function () {
      previous();
      Module.postMainLoop = previous;
      const c = document.createElement("canvas");
      c.width = 48; c.height = 27;
      const g = c.getContext("2d");
      g.drawImage(Module.canvas, 0, 0, c.width, c.height);
      const px = g.getImageData(0, 0, c.width, c.height).data, seen = new Set();
      for (let i = 0; i < px.length; i += 4) seen.add((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3));
      resolve(seen.size);
    };
  }));

  // 1. The consent screen, on a first visit.
  await open("--seed 1");
  await frames(1);
  const startMs = await page.evaluate(() => window.treadfireFirstFrame);
  console.log(`first frame of the consent screen: ${(startMs / 1000).toFixed(2)} s after the page load began`);
  // Reported, not checked: a busy machine is slow, not wrong.
  check(startMs > 0, "the first frame is drawn");
  // The bar ends on every byte of the three files, no more and no less.
  const bytes = game.reduce((n, f) => n + fs.statSync(path.join(site, f)).size, 0);
  const progress = await page.evaluate(() => [window.treadfireProgress, document.getElementById("fill").style.width]);
  check(progress[0].loaded === bytes && progress[0].total === bytes && parseFloat(progress[1]) === 100,
        `the loading bar ends on all ${bytes} bytes (${progress[0].loaded} of ${progress[0].total}, ${progress[1]})`);

  // An app: its manifest, with icons that are what they say, and Chromium's
  // own check finds nothing missing.
  const app = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const manifest = await (await fetch(link.href)).json();
    const icons = [];
    const linked = (rel, purpose) => ({ src: document.querySelector(`link[rel="${rel}"]`).getAttribute("href"), purpose });
    for (const icon of manifest.icons.concat([linked("apple-touch-icon", "touch"), linked("icon", "tab")])) {
      const image = await createImageBitmap(await (await fetch(icon.src)).blob());
      const c = new OffscreenCanvas(image.width, image.height).getContext("2d");
      c.drawImage(image, 0, 0);
      const px = c.getImageData(0, 0, image.width, image.height).data;
      let clear = 0;
      for (let i = 3; i < px.length; i += 4) if (px[i] < 255) ++clear;
      icons.push({ src: icon.src, sizes: icon.sizes, purpose: icon.purpose, width: image.width,
                   height: image.height, clear });
    }
    const meta = (name) => (document.querySelector(`meta[name="${name}"]`) || {}).content;
    return { manifest, icons, title: document.title, description: meta("description"), theme: meta("theme-color") };
  });
  const m = app.manifest;
  check(m.name === "Treadfire" && m.short_name === "Treadfire" && m.display === "fullscreen" &&
        m.orientation === "landscape" && m.start_url === "./" && /^#[0-9a-f]{6}$/.test(m.theme_color) &&
        /^#[0-9a-f]{6}$/.test(m.background_color) && app.theme === m.theme_color,
        `the manifest names the app, full screen and landscape, with its colours (${JSON.stringify(
          { name: m.name, short_name: m.short_name, display: m.display, orientation: m.orientation, theme: m.theme_color })})`);
  check(app.title === "Treadfire" && (app.description || "").length > 20, `the page has a title and a description`);
  for (const [size, purpose, opaque] of [[192, "any", false], [512, "any", false], [512, "maskable", true],
                                         [180, "touch", true], [48, "tab", false]]) {
    const icon = app.icons.find((i) => i.purpose === purpose && i.width === size);
    check(!!icon && icon.height === size && (!icon.sizes || icon.sizes === `${size}x${size}`) &&
          (opaque ? icon.clear === 0 : icon.clear > 0),
          `a ${size} px ${purpose} icon, ${opaque ? "opaque to its edges" : "with a clear margin"}` +
          (icon ? ` (${icon.src}: ${icon.width}x${icon.height}, ${icon.clear} clear pixels)` : " (none)"));
  }
  const install = await touch.send("Page.getInstallabilityErrors");
  check(install.installabilityErrors.length === 0,
        `Chromium finds the page installable (${JSON.stringify(install.installabilityErrors)})`);

  // The worker keeps every file of this build, and only this build.
  const listed = workerList(served);
  const keptFiles = async () => page.evaluate(async () => {
    const out = {};
    for (const key of await caches.keys()) {
      out[key] = {};
      const cache = await caches.open(key);
      for (const request of await cache.keys())
        out[key][new URL(request.url).pathname.slice(1)] = (await (await cache.match(request)).arrayBuffer()).byteLength;
    }
    return out;
  });
  const cacheName = (build) => "treadfire-" + build;
  const whole = (kept, build) =>
    Object.keys(kept).length === 1 && kept[cacheName(build)] &&
    Object.keys(workerList(served).files).every((f) => kept[cacheName(build)][f] === fs.statSync(path.join(served, f)).size);
  let cached = {};
  for (let i = 0; i < 120 && !whole(cached, listed.build); ++i) {
    await sleep(250);
    cached = await keptFiles();
  }
  check(whole(cached, listed.build), `the worker keeps all ${Object.keys(listed.files).length} files of build ` +
        `${listed.build}, whole (${JSON.stringify(Object.fromEntries(Object.entries(cached).map(([k, v]) => [k, Object.keys(v).length])))})`);
  // A while on it, as a reader of the policy would stay: the music is made
  // meanwhile, between frames.
  await page.evaluate(() => { window.treadfireLongestGap = 0; window.treadfireLongestTask = 0; });
  await new Promise((r) => setTimeout(r, 4000));
  const stutter = await page.evaluate(() => [window.treadfireLongestGap, window.treadfireLongestTask]);
  console.log(`the first 4 s of the consent screen: longest gap between ` +
              `frames ${stutter[0].toFixed(0)} ms, longest task ${stutter[1].toFixed(0)} ms`);

  await frames(10);
  let dump = await state(true);
  check(dump.scene === "GDPR", `the first scene is the consent screen (${dump.scene})`);
  const shades = await colours();
  check(shades >= 8, `the consent screen is drawn (${shades} colours)`);
  await page.screenshot({ path: path.join(out, "browser-consent.png") });

  // Every track made on this visit reaches the page's storage as it is
  // kept, with no save or page change to carry it there.
  const made = await musicLine();
  check(!!made && made.rendered === TRACKS,
        `the first visit makes all ${TRACKS} music tracks (${made ? made.rendered : "none"} rendered)`);
  let kept = 0;
  for (let i = 0; i < 40 && kept < TRACKS; ++i) {
    kept = await keptTracks();
    if (kept < TRACKS) await new Promise((r) => setTimeout(r, 250));
  }
  check(kept === TRACKS, `the page's storage keeps all ${TRACKS} tracks (${kept})`);

  // 2. Taps through it: accept the policy. No ad network is configured, so
  // there is no consent question and the menu follows.
  await page.evaluate(() => { window.treadfireSyncs = 0; Module.onSavesSynced = () => window.treadfireSyncs++; });
  for (const name of ["YesPrivacyPolicy"]) {
    const button = uiElement(dump, name);
    check(!!button, `the consent screen shows ${name}`);
    if (button) await tap(centre(button));
    await framesMore(6);
    dump = await state(true);
  }
  // The consent screen leaves a moment after the last tap.
  for (let i = 0; i < 20 && dump.scene === "GDPR"; ++i) {
    await framesMore(10);
    dump = await state(true);
  }
  check(dump.scene !== "GDPR", `taps pass the consent screen (now in ${dump.scene})`);
  const saved = dump.prefs;
  await page.waitForFunction(() => window.treadfireSyncs > 0, { timeout: 10000 }).catch(() => {});

  // 3. A reload keeps what was saved, and makes no track again.
  console_lines.length = 0;
  await page.reload({ waitUntil: "load" });
  await frames(10);
  const again = await musicLine();
  check(!!again && again.rendered === 0 && again.read === TRACKS,
        "the reload reads every track from the cache and renders none" +
        (again ? ` (${again.rendered} rendered, ${again.read} read)` : " (no music line)"));
  dump = await state(true);
  const lost = Object.keys(saved).filter((k) => dump.prefs[k] !== saved[k]);
  check(Object.keys(saved).length > 0 && lost.length === 0,
        `the ${Object.keys(saved).length} saved keys survive a reload` + (lost.length ? ` (lost: ${lost.join(", ")})` : ""));
  check(dump.scene !== "GDPR", `after the reload the consent is not asked again (${dump.scene})`);

  // 4. A level with the bot, offline: the server is gone and the browser
  // has no network; every file comes from the worker. The run ends after N
  // frames with a state line and its figures.
  const N = 240;
  await server.close();
  await page.setOfflineMode(true);
  const fromWorker = new Set();
  const counting = (r) => { if (r.fromServiceWorker()) fromWorker.add(new URL(r.url()).pathname.slice(1)); };
  page.on("response", counting);
  // A fixed frame time: a slow software renderer must not play more of the
  // level in N frames than a fast one.
  await open(`--scene forest_01 --autoplay --seed 1 --dt 0.0166667 --frames ${N} --stats`);
  const deadline = Date.now() + TIMEOUT;
  let line;
  while (!(line = console_lines.find((l) => l.startsWith("state "))) && Date.now() < deadline)
    await new Promise((r) => setTimeout(r, 250));
  check(!!line, `the level prints its state after ${N} frames`);
  if (line) {
    const s = JSON.parse(line.slice(6));
    const enemies = s.tags.Enemy ? s.tags.Enemy.count : 0;
    console.log(`state: frame ${s.frame}, scene ${s.scene}, game on ${s.statics["Gameplay.game_on"]}, ` +
                `paused ${s.statics["Gameplay.PAUSE_GAME"]}, enemies left ${enemies}`);
    check(s.frame === N && s.scene === "forest_01", "the state names the level at the frame asked for");
    check(s.statics["Gameplay.game_on"] === true && enemies > 0, "the level is on, with enemies left");
  }
  const stats = console_lines.find((l) => l.startsWith("frames "));
  const slowest = stats && /^frames (\d+) cpu_ms p50 [0-9.]+ p90 [0-9.]+ p99 [0-9.]+ max ([0-9.]+)/.exec(stats);
  check(!!slowest && +slowest[1] === N && +slowest[2] > 0,
        `--stats prints the run's figures when it ends (${stats || "nothing"})`);
  await page.screenshot({ path: path.join(out, "browser-level.png") });
  page.off("response", counting);
  check(["index.html", ...game].every((f) => fromWorker.has(f)),
        `offline, the page and the game came from the worker (${[...fromWorker].sort().join(", ")})`);
  await page.setOfflineMode(false);
  server = await serve(port);

  // 5. A finger on the stick drives the tank.
  // Software WebGL runs at its own pace: wait for the start button and for
  // the level to be on rather than for a fixed number of frames, and tap
  // again if the first tap came before the button listened.
  await open("--scene forest_01 --seed 1");
  await page.bringToFront();
  await frames(1);
  check(await startLevel(), "a tap on the screen starts the level");
  await framesMore(10);
  dump = await state(true);
  const stick = uiElement(dump, "LeftJoystick");
  check(!!stick, "the level shows the stick");
  if (stick) {
    const before = (await state(false)).tags.Player.first;
    const c = centre(stick), reach = stick.rect[3] * H;
    await finger("touchStart", [c]);
    for (let k = 1; k <= 4; ++k) {
      await finger("touchMove", [{ x: c.x, y: c.y - (reach * k) / 4 }]);
      await framesMore(1);
    }
    await framesMore(60);
    const after = (await state(false)).tags.Player.first;
    await finger("touchEnd", []);
    const moved = Math.hypot(after[0] - before[0], after[2] - before[2]);
    check(moved > 0.5, `pushing the stick drives the tank (${moved.toFixed(2)} m)`);
    await page.screenshot({ path: path.join(out, "browser-drive.png") });

    // 6. Putting the tab away pauses the level, as losing focus does.
    await page.evaluate(() => {
      Object.defineProperty(document, "hidden", { value: true, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await framesMore(5);
    const paused = (await state(false)).statics["Gameplay.PAUSE_GAME"];
    check(paused === 1, `a hidden tab pauses the level (PAUSE_GAME ${paused})`);
  }

  const shown = (p) => p.evaluate(() => {
    const e = document.getElementById("status");
    return getComputedStyle(e).display !== "none" ? e.textContent : "";
  });
  // 7. A lost WebGL context comes back without a reload: the page says so
  // meanwhile, and the level goes on drawing where it was.
  await page.evaluate(() => {
    window.treadfireSamePage = true;
    window.treadfireLose = Module.canvas.getContext("webgl2").getExtension("WEBGL_lose_context");
    window.treadfireLose.loseContext();
  });
  const lostAt = await state(false);
  await framesMore(5);
  const lostText = await shown(page);
  await page.evaluate(() => window.treadfireLose.restoreContext());
  await framesMore(10);
  const back = await state(false);
  const backShades = await colours();
  const samePage = await page.evaluate(() => window.treadfireSamePage === true);
  check(/graphics were lost/.test(lostText), `a lost context is told on the page (${JSON.stringify(lostText)})`);
  check(samePage && back.scene === lostAt.scene && back.frame > lostAt.frame && backShades >= 8 &&
        (await shown(page)) === "",
        `it comes back without a reload and the level is drawn again (${back.scene}, frame ${lostAt.frame} ` +
        `to ${back.frame}, ${backShades} colours)`);

  // 8. A game that cannot start says why on the page.
  await open("--scene nonexistent");
  await page.waitForFunction(() => /nonexistent/.test(document.getElementById("status").textContent),
                             { timeout: TIMEOUT }).catch(() => {});
  const why = await shown(page);
  check(/no scene named nonexistent/.test(why), `a run that cannot start shows why on the page (${JSON.stringify(why)})`);

  // 8b. A shared level's link opens that level, ready to play; a bad code is
  // told in one sentence and the game starts as it would (past the consent,
  // given above, to the menu). The code is the small arena of the native
  // tests: a browser build packs and reads codes as the desktop does.
  const LINK_CODE = "TF1fULEc6eJSMwLLHu7oz38Y57r17q4nLXvTCYkPF7cGaw3DhpKoRrocvt8t71UZL";
  await page.goto(`${base}#level=${LINK_CODE}`, { waitUntil: "load" });
  await frames(1);
  let linked, tank;
  for (let i = 0; i < 20; ++i) {
    await framesMore(5);
    linked = await state(true);
    tank = (await state(false)).tags.Player;
    if (linked.scene === "custom_level" && uiElement(linked, "ButtonStartGame") && tank) break;
  }
  check(linked.scene === "custom_level" && !!uiElement(linked, "ButtonStartGame") && !!tank,
        `a #level= link opens its level at the start button, the tank on its start ` +
        `(${linked.scene}, start button ${!!uiElement(linked, "ButtonStartGame")}, tank ${!!tank})`);
  await page.screenshot({ path: path.join(out, "browser-link.png") });
  // And it is played there: a tap starts it, and a few seconds later it has
  // drawn more frames and its clock has run, still on and unpaused.
  check(await startLevel(), "a tap starts the linked level");
  const playFrom = await state(true);
  await sleep(3000);
  await framesMore(10);
  const played = await state(true);
  check(played.scene === "custom_level" && on(played) && played.frame > playFrom.frame + 10 &&
        playedSeconds(played) > playedSeconds(playFrom) + 0.5,
        `the linked level plays (${played.scene}, frame ${playFrom.frame} to ${played.frame}, ` +
        `${playedSeconds(playFrom).toFixed(2)} s to ${playedSeconds(played).toFixed(2)} s played)`);
  await page.screenshot({ path: path.join(out, "browser-link-played.png") });
  // Only the end of the address changes: the page starts again on the new link.
  await Promise.all([page.waitForNavigation({ waitUntil: "load" }),
                     page.evaluate((c) => { location.hash = "level=" + c; }, LINK_CODE.slice(0, 40))]);
  await frames(3);
  let refused = await state(false);
  for (let i = 0; i < 20 && refused.scene !== "menu"; ++i) {
    await framesMore(5);
    refused = await state(false);
  }
  const told = await page.evaluate(() => {
    const n = document.getElementById("note");
    return getComputedStyle(n).display !== "none" ? n.textContent : "";
  });
  check(/^The level in this link cannot be opened: the level code is cut short \(\d+ characters are missing\)\.$/.test(told) &&
        refused.scene === "menu",
        `a bad link is told in one sentence and the menu opens (${refused.scene}, ${JSON.stringify(told)})`);
  // The menu fades in under the sentence: a loaded machine draws fewer
  // frames a second, so this looks again a few times before it fails.
  let menuShades = 0;
  for (let i = 0; i < 10 && menuShades < 8; ++i) {
    await framesMore(30);
    menuShades = await colours();
  }
  check(menuShades >= 8, `the menu is drawn under it (${menuShades} colours)`);
  await page.screenshot({ path: path.join(out, "browser-bad-link.png") });

  // 9. A browser without WebGL 2 is told so before the game starts.
  const bare = await browser.newPage();
  await bare.setViewport({ width: W, height: H });
  await bare.evaluateOnNewDocument(() => {
    const get = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
      return type === "webgl2" ? null : get.call(this, type, ...rest);
    };
  });
  await bare.goto(base, { waitUntil: "load" });
  await bare.waitForFunction(() => /WebGL 2/.test(document.getElementById("status").textContent) ||
                             window.treadfireFrames > 0, { timeout: TIMEOUT }).catch(() => {});
  const sentence = await shown(bare);
  const ran = await bare.evaluate(() => window.treadfireFrames);
  check(/^This browser cannot show the game: it has no WebGL 2 /.test(sentence) && ran === 0,
        `without WebGL 2 the page says so and no frame runs (${JSON.stringify(sentence)})`);
  await bare.close();

  // 10. A new build is taken at the next start, whole, with a note: this
  // start still runs the old one from the worker, which meanwhile fetches the
  // new one; the start after runs the new one.
  const old = workerList(served);
  const next = "next" + old.build.slice(4);
  const html = fs.readFileSync(path.join(served, "index.html"), "utf8").replace(old.build, next);
  fs.writeFileSync(path.join(served, "index.html"), html);
  const files = { ...old.files, "index.html": sha256(Buffer.from(html)) };
  fs.writeFileSync(path.join(served, "sw.js"), fs.readFileSync(path.join(served, "sw.js"), "utf8")
    .replace(`"${old.build}"`, `"${next}"`).replace(old.files["index.html"], files["index.html"]));
  const later = new Date(Date.now() + 60000);
  for (const f of ["index.html", "sw.js"]) {
    for (const copy of [".br", ".gz"]) fs.rmSync(path.join(served, f + copy), { force: true });
    fs.utimesSync(path.join(served, f), later, later);
  }
  await open("--seed 1");
  await frames(1);
  const during = await page.evaluate(() => window.treadfireBuild);
  check(during === old.build, `the start after a new build runs the old one, whole (${during})`);
  cached = {};
  for (let i = 0; i < 120 && !whole(cached, next); ++i) {
    await sleep(250);
    cached = await keptFiles();
  }
  check(whole(cached, next), `meanwhile the worker keeps the new build whole and drops the old ` +
        `(${JSON.stringify(Object.keys(cached))})`);
  await open("--seed 1");
  await frames(1);
  const [now, noted] = await page.evaluate(() => {
    const n = document.getElementById("note");
    return [window.treadfireBuild, getComputedStyle(n).display !== "none" ? n.textContent : ""];
  });
  check(now === next && /updated/i.test(noted), `the start after that runs the new build and says so (${now}, "${noted}")`);

  // 11. A phone at ratio 3, held sideways with a notch each side: the canvas
  // keeps inside the safe areas and draws at most about 1.5 million pixels
  // (its screen has 3 million), still more than one per CSS pixel. Held
  // upright, it is asked to turn; a tap lets it play as it is. Started from
  // the home screen (as the browser would report it), that first tap also
  // takes the whole screen.
  const phone = await browser.newPage();
  await phone.evaluateOnNewDocument(() => {
    const match = window.matchMedia.bind(window);
    window.matchMedia = (q) => /display-mode: (fullscreen|standalone)/.test(q)
      ? { matches: true, media: q, addEventListener() {}, removeEventListener() {} } : match(q);
  });
  phone.on("pageerror", (e) => failures.push("page error (phone): " + e.message));
  const phoneCdp = await phone.target().createCDPSession();
  await phone.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true });
  const inset = { top: 0, left: 47, right: 47, bottom: 21 };
  await phoneCdp.send("Emulation.setSafeAreaInsetsOverride", { insets: inset });
  await phone.goto(`${base}?args=${encodeURIComponent("--scene forest_01 --seed 1")}`, { waitUntil: "load" });
  await phone.waitForFunction(() => window.treadfireFrames >= 3, { timeout: TIMEOUT });
  const canvasOf = () => phone.evaluate(() => {
    const c = Module.canvas, r = c.getBoundingClientRect(), t = document.getElementById("turn");
    return { width: c.width, height: c.height, rect: [r.left, r.top, r.width, r.height],
             turn: getComputedStyle(t).display !== "none" };
  });
  const wide = await canvasOf();
  const cssArea = wide.rect[2] * wide.rect[3];
  check(wide.rect[0] === inset.left && wide.rect[1] === inset.top && wide.rect[2] === 844 - inset.left - inset.right &&
        wide.rect[3] === 390 - inset.top - inset.bottom,
        `the canvas keeps inside the safe areas (${wide.rect.join(", ")})`);
  check(wide.width * wide.height <= PIXEL_BUDGET * 1.01 && wide.width * wide.height > 1.5 * cssArea &&
        Math.abs(wide.width / wide.height - wide.rect[2] / wide.rect[3]) < 0.01 && !wide.turn,
        `a ratio-3 phone draws at most ${PIXEL_BUDGET / 1e6} Mpx: ${wide.width}x${wide.height} ` +
        `(${((wide.width * wide.height) / 1e6).toFixed(2)} Mpx; the screen's ${wide.rect[2] * 3}x${wide.rect[3] * 3})`);
  await phone.screenshot({ path: path.join(out, "browser-phone.png") });
  await phone.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false });
  await phone.waitForFunction(() => Module.canvas.height > Module.canvas.width, { timeout: TIMEOUT });
  await phone.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const upright = await canvasOf();
  check(upright.turn && upright.width * upright.height <= PIXEL_BUDGET * 1.01,
        `held upright, the phone is asked to turn, still within the pixels (${upright.width}x${upright.height})`);
  await phone.screenshot({ path: path.join(out, "browser-portrait.png") });
  await phone.touchscreen.tap(195, 422);
  check(!(await canvasOf()).turn, "a tap on the hint lets the game be played upright");
  await phone.waitForFunction(() => !!document.fullscreenElement, { timeout: 5000 }).catch(() => {});
  check(await phone.evaluate(() => document.fullscreenElement === document.documentElement),
        "started from the home screen, the first tap takes the whole screen");
  await phone.close();

  // 12. A first and a return visit over a slow link, in a fresh profile:
  // the first frame of each, reported. The first visit's bar is pictured.
  // Nothing else runs meanwhile: software WebGL would take the time.
  await page.goto("about:blank");
  const fresh = await browser.createBrowserContext();
  const slow = await fresh.newPage();
  await slow.setViewport({ width: W, height: H });
  const slowCdp = await slow.target().createCDPSession();
  await slowCdp.send("Network.enable");
  await slowCdp.send("Network.emulateNetworkConditions", SLOW);
  const slowFirst = async () => {
    await slow.waitForFunction(() => window.treadfireFrames >= 1, { timeout: TIMEOUT, polling: 50 });
    return slow.evaluate(() => window.treadfireFirstFrame);
  };
  await slow.goto(`${base}?args=${encodeURIComponent("--seed 1")}`, { waitUntil: "domcontentloaded" });
  await slow.waitForFunction(() => window.treadfireProgress && window.treadfireProgress.loaded > 0.4 * window.treadfireProgress.total,
                             { timeout: TIMEOUT, polling: 50 });
  await slow.screenshot({ path: path.join(out, "browser-loading.png") });
  const firstVisit = await slowFirst();
  const slowProgress = await slow.evaluate(() => window.treadfireProgress);
  check(slowProgress.loaded === bytes, `over the slow link too the bar ends on every byte (${slowProgress.loaded})`);
  const ready = await slow.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  for (let i = 0; i < 120; ++i) {
    const k = await slow.evaluate(async () => (await caches.keys()).length);
    if (k === 1) break;
    await sleep(250);
  }
  await slow.goto(`${base}?args=${encodeURIComponent("--seed 1")}`, { waitUntil: "domcontentloaded" });
  const returnVisit = await slowFirst();
  console.log(`over 1.6 Mbit/s and 150 ms: first frame ${(firstVisit / 1000).toFixed(2)} s on a first visit ` +
              `(aim 8 s), ${(returnVisit / 1000).toFixed(2)} s on a return visit (aim 1 s)` +
              (ready ? "" : " (no worker)"));
  await fresh.close();

  await browser.close();
  await server.close();
  console.log(`screenshots: ${out}/browser-consent.png, browser-level.png, browser-drive.png, ` +
              `browser-link.png, browser-link-played.png, browser-bad-link.png, browser-phone.png, ` +
              `browser-portrait.png, browser-loading.png`);
  if (failures.length) {
    console.log(`browser test FAILED: ${failures.join("; ")}`);
    process.exit(1);
  }
  console.log("browser test passed");
}

main().catch((e) => {
  console.error("browser test FAILED: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
