// SPDX-License-Identifier: MIT
// The pixel ratio SDL draws the canvas at (it asks at start and on every
// resize): the device's, but never more than about 1.5 million pixels for
// the whole canvas, so a phone at ratio 3 fills its screen at the cost of a
// laptop's, not four times it; never below one pixel per CSS pixel. The game's
// render scale option applies on top of this.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var canvas = Module['canvas'];
    var area = canvas ? canvas.clientWidth * canvas.clientHeight : 0;
    var budget = Module['treadfirePixelBudget'] || 1.5e6;
    if (area > 0 && area * ratio * ratio > budget) ratio = Math.max(1.0, Math.sqrt(budget / area));
    return ratio;
  },
});
