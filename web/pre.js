// SPDX-License-Identifier: MIT
// Runs inside treadfire.js before the game's main(): where the game finds its
// data (the preloaded /data) and keeps its saves (the browser's IndexedDB,
// mounted over the home folder and read back in before main starts).
// The page may set Module.arguments (the command line) before loading it.
var Module = typeof Module !== "undefined" ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    ENV.TREADFIRE_DATA = "/data";
    var home = "/home/web_user";
    FS.mkdirTree(home);
    // Without IndexedDB (node, re-playing a run) the saves stay in memory.
    if (typeof indexedDB === "undefined") {
        Module.treadfireSyncSaves = function () {};
        return;
    }
    FS.mount(IDBFS, {}, home);
    addRunDependency("treadfire-saves");
    FS.syncfs(true, function (err) {
        if (err) console.warn("treadfire: could not read the saves: " + err);
        removeRunDependency("treadfire-saves");
    });
    // One write-through at a time; a save made meanwhile is written by a
    // second pass once the first ends.
    var syncing = false, again = false;
    Module.treadfireSyncSaves = function () {
        if (syncing) { again = true; return; }
        syncing = true;
        FS.syncfs(false, function (err) {
            syncing = false;
            if (err) console.warn("treadfire: could not write the saves: " + err);
            if (again) { again = false; Module.treadfireSyncSaves(); }
            else if (Module.onSavesSynced) Module.onSavesSynced();
        });
    };
    if (typeof document !== "undefined") {
        document.addEventListener("visibilitychange", function () {
            if (document.visibilityState === "hidden") Module.treadfireSyncSaves();
        });
        window.addEventListener("pagehide", function () { Module.treadfireSyncSaves(); });
    }
});
