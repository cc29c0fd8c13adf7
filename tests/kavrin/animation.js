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
