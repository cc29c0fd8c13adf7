.pragma library

// The ticks of a ruler, apart from its drawing: every multiple of
// `minorStep` from the last one at or before `offset` up to one step past the
// far end, by repeated addition; those that land inside 0..`length` pixels
// are returned in three parallel lists { u, px, major } (a ruler paints
// often: no object per tick). A tick is major within 0.001 of a whole
// multiple of `majorStep`. No ticks unless the step and the scale are
// positive and finite, and none for a walk of more than `maxTicks` ticks, so
// that a tiny scale cannot hold the GUI thread.
const maxTicks = 10000

function isMajor(u, majorStep) {
    const r = u % majorStep
    return Math.abs(r) < 0.001 || Math.abs(r - majorStep) < 0.001 || Math.abs(r + majorStep) < 0.001
}

function ticks(offset, scale, length, minorStep, majorStep) {
    const us = []
    const pxs = []
    const majors = []
    const out = { u: us, px: pxs, major: majors }
    if (!(minorStep > 0 && scale > 0 && isFinite(minorStep) && isFinite(scale)))
        return out
    const start = Math.floor(offset / minorStep) * minorStep
    const end = offset + length / scale + minorStep
    if (!((end - start) / minorStep <= maxTicks))
        return out
    let u = start
    for (let i = 0; i <= maxTicks && u <= end; ++i, u += minorStep) {
        const px = (u - offset) * scale
        if (px < 0 || px > length)
            continue
        us.push(u)
        pxs.push(px)
        majors.push(isMajor(u, majorStep))
    }
    return out
}
