// SPDX-License-Identifier: MIT
// The browser build in headless Chromium (software WebGL), driven with
// puppeteer-core like a player's fingers would: the consent screen renders
// and passes with taps, every music track made on the first visit is kept so
// that a reload makes none, the consent survives a reload, a level runs with
// the bot and reports its state and figures, a touch on the stick drives the
// tank, and a hidden tab pauses the level. A game that cannot start says why
// on the page, and a browser without WebGL 2 is told so before the game starts.
// Prints the download size and the time to the first frame.
//
// Usage: node browser_test.js SITE_DIR OUT_DIR   (scripts/web test)
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");
const puppeteer = require("puppeteer-core");

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error("usage: node browser_test.js SITE_DIR OUT_DIR");
  process.exit(2);
}
// Small: software WebGL draws a few million pixels a second.
const W = 480, H = 270;
const SIZE_LIMIT = 1.5e6, START_LIMIT_MS = 3000;
const TIMEOUT = 120000;
// The first visit makes every music track between frames.
const TRACKS = 4, MUSIC_TIMEOUT = 240000;
const failures = [];
function check(ok, what) {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok) failures.push(what);
}

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream" };
function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "") || "index.html";
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(path.resolve(site)) || !fs.existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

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

  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/index.html`;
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
  check(startMs <= START_LIMIT_MS, `the first frame comes within ${START_LIMIT_MS / 1000} s`);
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

  // 4. A level with the bot; the run ends after N frames with a state line
  // and its figures.
  const N = 240;
  await open(`--scene forest_01 --autoplay --seed 1 --frames ${N} --stats`);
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
    // On a slow software renderer the bot may win forest_01 inside N frames
    // and go on: with no ad to wait for, the next level comes at once.
    check(s.frame === N && /^forest_\d\d$/.test(s.scene), "the state names the level at the frame asked for");
    check(s.statics["Gameplay.game_on"] === true && enemies > 0, "the level is on, with enemies left");
  }
  const stats = console_lines.find((l) => l.startsWith("frames "));
  const slowest = stats && /^frames (\d+) cpu_ms p50 [0-9.]+ p90 [0-9.]+ p99 [0-9.]+ max ([0-9.]+)/.exec(stats);
  check(!!slowest && +slowest[1] === N && +slowest[2] > 0,
        `--stats prints the run's figures when it ends (${stats || "nothing"})`);
  await page.screenshot({ path: path.join(out, "browser-level.png") });

  // 5. A finger on the stick drives the tank.
  // Software WebGL runs at its own pace: wait for the start button and for
  // the level to be on rather than for a fixed number of frames, and tap
  // again if the first tap came before the button listened.
  await open("--scene forest_01 --seed 1");
  await page.bringToFront();
  await frames(1);
  // The level is on once its start button has gone and nothing pauses it.
  const on = (whole) =>
    !uiElement(whole, "ButtonStartGame") && whole.statics["Gameplay.game_on"] === true &&
    whole.statics["Gameplay.PAUSE_GAME"] === 0;
  let started = false;
  for (let attempt = 0; attempt < 20 && !started; ++attempt) {
    await framesMore(5);
    const start = uiElement(await state(true), "ButtonStartGame");
    if (start) await tap(centre(start));
    await framesMore(5);
    started = on(await state(true));
  }
  check(started, "a tap on the screen starts the level");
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

  // 7. A game that cannot start says why on the page.
  const shown = (p) => p.evaluate(() => {
    const e = document.getElementById("status");
    return getComputedStyle(e).display !== "none" ? e.textContent : "";
  });
  await open("--scene nonexistent");
  await page.waitForFunction(() => /nonexistent/.test(document.getElementById("status").textContent),
                             { timeout: TIMEOUT }).catch(() => {});
  const why = await shown(page);
  check(/no scene named nonexistent/.test(why), `a run that cannot start shows why on the page (${JSON.stringify(why)})`);

  // 8. A browser without WebGL 2 is told so before the game starts.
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

  await browser.close();
  server.close();
  console.log(`screenshots: ${out}/browser-consent.png, browser-level.png, browser-drive.png`);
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
