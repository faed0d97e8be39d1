// SPDX-License-Identifier: MIT
// Re-plays a replay file headless in the web build, under node, to see
// whether a run recorded by another build plays the same here:
//
//   node --no-experimental-fetch web/replay_node.js GAME_DIR FILE.tfr
//
// GAME_DIR holds treadfire.js, .wasm and .data (build-web/game). Prints what
// the game prints (its result lines and "replay ok", or where the state
// parted) and exits 0 only on "replay ok".
"use strict";
const fs = require("fs");
const path = require("path");

const [gameDir, file] = process.argv.slice(2);
if (!gameDir || !file) {
    console.error("usage: node replay_node.js GAME_DIR FILE.tfr");
    process.exit(2);
}
let bytes;
try {
    bytes = fs.readFileSync(file);
} catch (err) {
    console.error(file + ": cannot read the replay: " + err.message);
    process.exit(2);
}
// The page's loop never returns an exit code: a run that ends leaves it
// idle, and node stops. Its code is then whether the replay said "replay ok".
let ok = false;
process.on("beforeExit", () => process.exit(ok ? 0 : 1));
const game = path.resolve(gameDir);
// The data package is looked for beside the working folder.
process.chdir(game);
global.Module = {
    arguments: ["--headless", "--replay", "/replays/" + path.basename(file)],
    locateFile: (name) => path.join(game, name),
    preRun: [
        function () {
            Module.FS_createPath("/", "replays", true, true);
            Module.FS_createDataFile("/replays", path.basename(file), bytes, true, true);
        },
    ],
    print: (text) => {
        if (text.startsWith("replay ok")) ok = true;
        console.log(text);
    },
    printErr: (text) => console.error(text),
    onExit: (code) => process.exit(code),
};
// Run as a page runs it, at the top level, so that it finds the Module above.
global.require = require;
global.__dirname = game;
global.__filename = path.join(game, "treadfire.js");
require("vm").runInThisContext(fs.readFileSync(global.__filename, "utf8"), {
    filename: global.__filename,
});
