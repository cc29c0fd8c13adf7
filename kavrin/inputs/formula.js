.pragma library

// The formula field's evaluator: a tokenizer and a recursive-descent parser
// that computes as it reads. Text and variables in, a double or a message
// out; nothing is compiled or run, every name is looked up in the variables'
// own keys or in the two fixed tables below. Runs of signs and chains of "^"
// are read in loops, so no text can exhaust the stack; only brackets and
// call arguments nest, and they stop at `maxDepth`.

const maxDepth = 64

function _has(map, key) {
    return map !== null && map !== undefined && Object.prototype.hasOwnProperty.call(map, key)
}

function _min(args) {
    let v = args[0]
    for (let i = 1; i < args.length; ++i)
        v = Math.min(v, args[i])
    return v
}

function _max(args) {
    let v = args[0]
    for (let i = 1; i < args.length; ++i)
        v = Math.max(v, args[i])
    return v
}

function _hypot(args) {
    return Math.hypot.apply(null, args)
}

// name -> [function of the argument array, arity]; -1 is one or more.
const functions = {
    "sin": [a => Math.sin(a[0]), 1],
    "cos": [a => Math.cos(a[0]), 1],
    "tan": [a => Math.tan(a[0]), 1],
    "asin": [a => Math.asin(a[0]), 1],
    "acos": [a => Math.acos(a[0]), 1],
    "atan": [a => Math.atan(a[0]), 1],
    "atan2": [a => Math.atan2(a[0], a[1]), 2],
    "sqrt": [a => Math.sqrt(a[0]), 1],
    "cbrt": [a => Math.cbrt(a[0]), 1],
    "abs": [a => Math.abs(a[0]), 1],
    "exp": [a => Math.exp(a[0]), 1],
    "log": [a => Math.log(a[0]), 1],
    "log2": [a => Math.log2(a[0]), 1],
    "log10": [a => Math.log10(a[0]), 1],
    "pow": [a => Math.pow(a[0], a[1]), 2],
    "floor": [a => Math.floor(a[0]), 1],
    "ceil": [a => Math.ceil(a[0]), 1],
    // Math.round takes an exact half towards +Infinity: 2.5 3, -2.5 -2.
    "round": [a => Math.round(a[0]), 1],
    "trunc": [a => Math.trunc(a[0]), 1],
    "sign": [a => Math.sign(a[0]), 1],
    "min": [_min, -1],
    "max": [_max, -1],
    "hypot": [_hypot, -1]
}

const constants = {
    "pi": Math.PI,
    "e": Math.E,
    "tau": 2 * Math.PI
}

// Tokens as two parallel arrays, kinds and values: a number with its
// value, a name with its text, an operator with its character.
const _NUM = 0
const _NAME = 1
const _OP = 2

function _fail(message) {
    throw { formulaMessage: message }
}

function _isDigit(c) {
    return c >= 48 && c <= 57
}

function _isNameStart(c) {
    return (c >= 65 && c <= 90) || (c >= 97 && c <= 122) || c === 95
}

function tokenize(text) {
    const kinds = []
    const values = []
    const n = text.length
    let i = 0
    while (i < n) {
        const c = text.charCodeAt(i)
        if (c === 32 || c === 9 || c === 10 || c === 13) {
            ++i
            continue
        }
        if (_isDigit(c) || c === 46) {
            const start = i
            if (c === 46) {
                if (i + 1 >= n || !_isDigit(text.charCodeAt(i + 1)))
                    _fail("malformed number")
                ++i
                while (i < n && _isDigit(text.charCodeAt(i)))
                    ++i
            } else {
                while (i < n && _isDigit(text.charCodeAt(i)))
                    ++i
                if (i < n && text.charCodeAt(i) === 46) {
                    ++i
                    while (i < n && _isDigit(text.charCodeAt(i)))
                        ++i
                }
            }
            if (i < n && (text.charCodeAt(i) === 101 || text.charCodeAt(i) === 69)) {
                let j = i + 1
                if (j < n && (text.charCodeAt(j) === 43 || text.charCodeAt(j) === 45))
                    ++j
                if (j < n && _isDigit(text.charCodeAt(j))) {
                    while (j < n && _isDigit(text.charCodeAt(j)))
                        ++j
                    i = j
                }
            }
            kinds.push(_NUM)
            values.push(Number(text.slice(start, i)))
            continue
        }
        if (_isNameStart(c)) {
            const start = i
            ++i
            while (i < n) {
                const d = text.charCodeAt(i)
                if (!(_isNameStart(d) || _isDigit(d)))
                    break
                ++i
            }
            kinds.push(_NAME)
            values.push(text.slice(start, i))
            continue
        }
        const ch = text.charAt(i)
        if ("+-*/%^(),".indexOf(ch) >= 0) {
            kinds.push(_OP)
            values.push(ch)
            ++i
            continue
        }
        _fail("unexpected character " + JSON.stringify(ch))
    }
    return { kinds: kinds, values: values }
}

// Parses and evaluates `tokens` with the variables `vars` in one pass.
function parseTokens(tokens, vars) {
    const kinds = tokens.kinds
    const values = tokens.values
    const count = kinds.length
    let pos = 0
    let depth = 0

    function isOp(at, ch) {
        return at < count && kinds[at] === _OP && values[at] === ch
    }

    // The operator at `pos`, or "" for a number, a name or the end; the hot
    // loops read it once instead of testing each operator in turn.
    function opAt() {
        return pos < count && kinds[pos] === _OP ? values[pos] : ""
    }

    function describe(at) {
        return kinds[at] === _NUM ? String(values[at]) : values[at]
    }

    function resolveName(name) {
        if (_has(vars, name)) {
            const v = Number(vars[name])
            if (isNaN(v))
                _fail(name + " is not a number")
            return v
        }
        const lower = name.toLowerCase()
        if (_has(constants, lower))
            return constants[lower]
        _fail("unknown name " + name)
    }

    function callFunction(name, args) {
        const lower = name.toLowerCase()
        if (!_has(functions, lower))
            _fail("unknown function " + name)
        const f = functions[lower]
        if (f[1] >= 0 && args.length !== f[1])
            _fail(name + " takes " + f[1] + (f[1] === 1 ? " argument" : " arguments"))
        if (f[1] < 0 && args.length === 0)
            _fail(name + " needs at least one argument")
        return f[0](args)
    }

    function expectClose() {
        if (!isOp(pos, ")"))
            _fail("expected )")
        ++pos
    }

    function primary() {
        if (pos >= count)
            _fail("unexpected end of expression")
        const kind = kinds[pos]
        const name = values[pos]
        if (kind === _NUM) {
            ++pos
            return name
        }
        if (kind === _NAME) {
            ++pos
            if (!isOp(pos, "("))
                return resolveName(name)
            ++pos
            const args = []
            if (isOp(pos, ")")) {
                ++pos
            } else {
                for (;;) {
                    args.push(expr())
                    if (isOp(pos, ",")) {
                        ++pos
                        continue
                    }
                    expectClose()
                    break
                }
            }
            return callFunction(name, args)
        }
        if (name === "(") {
            ++pos
            const v = expr()
            expectClose()
            return v
        }
        _fail("unexpected " + describe(pos))
    }

    // Leading signs, counted instead of recursed: true when they negate.
    function signs() {
        let negative = false
        for (;;) {
            const op = opAt()
            if (op === "-")
                negative = !negative
            else if (op !== "+")
                return negative
            ++pos
        }
    }

    // unary: signs, then a power chain x0 ^ s1 x1 ^ s2 x2 ...; "^" is
    // right-associative and each exponent's signs apply to the power that
    // follows them, so the chain is folded from its right end.
    function unary() {
        const negative = kinds[pos] === _OP ? signs() : false
        const first = primary()
        if (opAt() !== "^")
            return negative ? -first : first
        const bases = [first]
        const negs = [false]
        while (isOp(pos, "^")) {
            ++pos
            negs.push(signs())
            bases.push(primary())
        }
        let acc = bases[bases.length - 1]
        if (negs[bases.length - 1])
            acc = -acc
        for (let i = bases.length - 2; i >= 0; --i) {
            acc = Math.pow(bases[i], acc)
            if (negs[i])
                acc = -acc
        }
        return negative ? -acc : acc
    }

    function term() {
        let v = unary()
        for (;;) {
            const op = opAt()
            if (op === "*") {
                ++pos
                v = v * unary()
            } else if (op === "/") {
                ++pos
                v = v / unary()
            } else if (op === "%") {
                ++pos
                v = v % unary()
            } else {
                return v
            }
        }
    }

    function expr() {
        if (++depth > maxDepth)
            _fail("expression nested too deeply")
        let v = term()
        for (;;) {
            const op = opAt()
            if (op === "+") {
                ++pos
                v = v + term()
            } else if (op === "-") {
                ++pos
                v = v - term()
            } else {
                break
            }
        }
        --depth
        return v
    }

    const value = expr()
    if (pos < count)
        _fail("unexpected " + describe(pos))
    return value
}

// True for text that is empty once trimmed by the script trim rules (the
// no-break space and the other Unicode spaces included).
function isBlank(text) {
    return String(text).trim().length === 0
}

// { ok: true, value } or { ok: false, message }. An engine error (none is
// expected) becomes its message, never an exception of the caller.
function evaluate(text, vars) {
    try {
        return { ok: true, value: parseTokens(tokenize(String(text)), vars) }
    } catch (e) {
        if (e !== null && typeof e === "object" && typeof e.formulaMessage === "string")
            return { ok: false, message: e.formulaMessage }
        return { ok: false, message: String(e && e.message !== undefined ? e.message : e) }
    }
}

// A value as the field shows it: the script's own number text, "0" for -0.
function display(value) {
    return String(value)
}
