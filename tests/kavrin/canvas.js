.pragma library

// Canvas output for tests: how often a canvas painted, and a frame grabbed
// only once the paint has reached the screen. On 6.4 a grab right after
// `painted` may still return the frame before it, so the grab waits for the
// next frame the window swaps.

// Counts the canvas's paints from now on: { count }.
function paintCounter(canvas) {
    const counter = { count: 0 }
    canvas.painted.connect(function () { counter.count += 1 })
    return counter
}

// Waits for the window to put out one more frame than it has so far.
function nextFrame(testCase, item) {
    item.update()
    testCase.verify(testCase.waitForRendering(item, 5000), "a frame was rendered")
}

// Waits until `count()` (a number of paints, say) stays the same over a
// rendered frame of `item`: a paint asked for before a frame is made in that
// frame, so the paints a view asks for while it settles are then over.
function quiet(testCase, item, count) {
    let last = count()
    for (let i = 0; i < 100; ++i) {
        nextFrame(testCase, item)
        const now = count()
        if (now === last)
            return
        last = now
    }
    testCase.fail("the paints did not stop")
}

// Waits until the canvas has painted more than `after` times, lets that paint
// reach a frame, then grabs `item` (the canvas itself when not given). The
// grab is cut from the window at the item's own x and y, so the item grabbed
// must lie where its x and y say in the window (a chart placed in the test
// case, or a canvas at 0, 0 inside one).
function grabAfterPaint(testCase, canvas, counter, after, item) {
    testCase.tryVerify(function () { return counter.count > after }, 5000, "the canvas painted")
    nextFrame(testCase, canvas)
    return testCase.grabImage(item || canvas)
}

// One pixel of a grabbed image, which shows the canvas over the test's white
// window: { r, g, b } as on screen and `a`, how much ink covers the white
// (0 where nothing is drawn; a colour drawn at alpha a over white reads a).
function pixel(image, x, y) {
    const c = image.pixel(Math.floor(x), Math.floor(y))
    return { r: c.r, g: c.g, b: c.b, a: 1 - Math.min(c.r, c.g, c.b) }
}

// Whether two colours agree within `tol` (0..1) on red, green and blue.
function near(a, b, tol) {
    const t = tol === undefined ? 0.02 : tol
    return Math.abs(a.r - b.r) <= t && Math.abs(a.g - b.g) <= t && Math.abs(a.b - b.b) <= t
}

// A pixel as text for failure messages.
function show(c) {
    return "rgb(" + [c.r, c.g, c.b].map(function (v) { return v.toFixed(3) }).join(", ") + ") ink " + c.a.toFixed(3)
}
