.pragma library

// Every value a property takes from now on. Under load a test cannot count on
// seeing a given moment of an animation, only on the values it passed through.
function record(obj, prop) {
    const seen = []
    obj[prop + "Changed"].connect(() => seen.push(obj[prop]))
    return seen
}

function passedBetween(seen, lo, hi) {
    return seen.some(v => v > lo && v < hi)
}

function monotonic(seen, rising) {
    for (let i = 1; i < seen.length; ++i)
        if (rising ? seen[i] < seen[i - 1] : seen[i] > seen[i - 1])
            return false
    return true
}

// Whether `anim` starts from now on: { started }. A Behavior's animation
// reports its start through `running` however few frames a loaded machine
// shows of it, so a change is seen to animate even when its first frame is
// its last.
function starts(anim) {
    const state = { started: false }
    anim.runningChanged.connect(() => { if (anim.running) state.started = true })
    return state
}

// Makes `change`, then waits until `reached()`. Its end must come no sooner
// than half of `duration` ms after the change began. An animation runs on the
// wall clock, so a loaded machine makes it end later, never sooner; a moment
// of it sampled after a fixed wait may be its start or its end there. A change
// that presses or moves the mouse runs the event loop, and a machine that
// stalls there may run the whole animation before the change returns: shown
// when the change returns is only a fault if the change took less than that.
function animates(testCase, change, reached, duration, what) {
    const t0 = Date.now()
    change()
    if (reached()) {
        const ran = Date.now() - t0
        testCase.verify(ran >= duration / 2, what + ": shown at once, " + ran + " ms after the change")
        return
    }
    testCase.tryVerify(reached, 5000, what)
    const took = Date.now() - t0
    testCase.verify(took >= duration / 2, what + " in " + took + " ms, under half of " + duration)
}

// When `obj[prop]` first satisfies `reached` from now on: { at } in ms after
// this call, -1 until then. Told by the property's own change, so it marks
// the moment even when nobody polls; for a second property that ends with an
// animation started by the same change as one that `animates` waits for.
function timeTo(obj, prop, reached) {
    const t0 = Date.now()
    const state = { at: -1 }
    obj[prop + "Changed"].connect(() => {
        if (state.at < 0 && reached(obj[prop]))
            state.at = Date.now() - t0
    })
    return state
}

// Every value a property takes from now on with the ms after this call it
// came at: [{ v, t }].
function recordTimed(obj, prop) {
    const t0 = Date.now()
    const seen = []
    obj[prop + "Changed"].connect(() => seen.push({ v: obj[prop], t: Date.now() - t0 }))
    return seen
}

// Whether the frames of `seen` (from recordTimed) came no more than `gap` ms
// apart from the start to the last: only then can a test count on one of
// them landing in a stretch of the animation wider than that, such as the
// overshoot of an OutBack curve. A loaded machine may leave wider gaps.
function dense(seen, gap) {
    if (seen.length === 0 || seen[0].t > gap)
        return false
    for (let i = 1; i < seen.length; ++i)
        if (seen[i].t - seen[i - 1].t > gap)
            return false
    return true
}
