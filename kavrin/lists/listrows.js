.pragma library

// A new model of n rows for each assignment of a host's array. Views read
// each row's entry from the host's array by position: a view given the
// host's array itself converts every map in it (nested children included)
// before it makes a row, which costs far more than the rows. Every element
// carries a serial number of the call, so that two models of one length still
// differ and each assignment rebuilds every row, as it should.
let serial = 0

function positions(arr) {
    const n = arr && arr.length > 0 ? arr.length : 0
    serial += 1
    const out = new Array(n)
    for (let i = 0; i < n; ++i)
        out[i] = serial
    return out
}
