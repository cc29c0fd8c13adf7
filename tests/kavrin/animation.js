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

// Makes `change`, then waits until `reached()`. The change must not show at
// once, and its end must come no sooner than half of `duration` ms after
// it. An animation runs on the wall clock, so a loaded machine makes it end
// later, never sooner; a moment of it sampled after a fixed wait may be its
// start or its end there.
function animates(testCase, change, reached, duration, what) {
    const t0 = Date.now()
    change()
    testCase.verify(!reached(), what + ": shown at once")
    testCase.tryVerify(reached, 5000, what)
    const took = Date.now() - t0
    testCase.verify(took >= duration / 2, what + " in " + took + " ms, under half of " + duration)
}
