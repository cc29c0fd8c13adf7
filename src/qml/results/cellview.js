.pragma library

// How the value inspector shows a cell's text: a JSON object or array
// pretty-printed with an indent of two, anything else verbatim. A document
// holding a number that double precision cannot give back as written
// (a 20-digit id, 9007199254740993, 0.30000000000000001) is shown verbatim
// too, so the inspector never shows a number that is not in the data.

// The number's sign, significant digits and decimal exponent as one text;
// every zero gives "0". Undefined for a text that is not a decimal number.
function _canonical(s) {
    const m = /^(-?)([0-9]*)(?:\.([0-9]*))?(?:[eE]([+-]?[0-9]+))?$/.exec(s);
    if (!m)
        return undefined;
    const whole = m[2];
    const frac = m[3] === undefined ? "" : m[3];
    let digits = whole + frac;
    let point = whole.length + (m[4] === undefined ? 0 : parseInt(m[4], 10));
    let lead = 0;
    while (lead < digits.length && digits.charCodeAt(lead) === 48)
        ++lead;
    digits = digits.substring(lead);
    point -= lead;
    let end = digits.length;
    while (end > 0 && digits.charCodeAt(end - 1) === 48)
        --end;
    digits = digits.substring(0, end);
    if (digits === "")
        return "0";
    return m[1] + digits + "e" + point;
}

// True when every number token of the (valid JSON) text reads back as it
// was written, apart from its spelling (1.0, 1E3, -0).
function _numbersKept(t) {
    const n = t.length;
    let i = 0;
    while (i < n) {
        const c = t.charCodeAt(i);
        if (c === 34) { // a string: skip to its closing quote
            let j = i + 1;
            for (;;) {
                j = t.indexOf("\"", j);
                if (j < 0)
                    return true;
                let k = j - 1;
                while (t.charCodeAt(k) === 92)
                    --k;
                if ((j - 1 - k) % 2 === 0)
                    break;
                ++j;
            }
            i = j + 1;
        } else if (c === 45 || (c >= 48 && c <= 57)) {
            let j = i + 1;
            for (; j < n; ++j) {
                const d = t.charCodeAt(j);
                if (!((d >= 48 && d <= 57) || d === 46 || d === 101 || d === 69 || d === 43 || d === 45))
                    break;
            }
            const token = t.substring(i, j);
            const printed = JSON.stringify(Number(token));
            if (_canonical(token) !== _canonical(printed))
                return false;
            i = j;
        } else {
            ++i;
        }
    }
    return true;
}

// {kind: "json" | "text", text}
function inspect(value) {
    const s = value === null || value === undefined ? "" : String(value);
    const t = s.trim();
    if (t.length >= 2 && (t.charAt(0) === "{" || t.charAt(0) === "[")) {
        let parsed;
        let ok = false;
        try {
            parsed = JSON.parse(t);
            ok = parsed !== null && typeof parsed === "object";
        } catch (e) {
            ok = false;
        }
        if (ok && _numbersKept(t))
            return { kind: "json", text: JSON.stringify(parsed, null, 2) };
    }
    return { kind: "text", text: s };
}
