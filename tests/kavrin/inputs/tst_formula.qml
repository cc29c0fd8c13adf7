import QtQuick
import QtTest
import "qrc:/qt/qml/Kavrin/formula.js" as Formula

// The formula evaluator as a script: every rule of its edge list, exact, and
// a seeded fuzz run whose every answer must be a value or one of its messages.
TestCase {
    name: "FormulaScript"

    function run(text, vars) {
        const r = Formula.evaluate(text, vars === undefined ? ({}) : vars)
        return r.ok ? Formula.display(r.value) : "!" + r.message
    }

    function test_values_data() {
        return [
            { tag: "precedence", text: "2 + 3 * 4", want: "14" },
            { tag: "brackets", text: "(2 + 3) * 4", want: "20" },
            { tag: "power", text: "2 ^ 10", want: "1024" },
            { tag: "root power", text: "2 ^ 0.5", want: "1.4142135623730951" },
            { tag: "sqrt", text: "sqrt(16)", want: "4" },
            { tag: "atan2", text: "atan2(1, 0)", want: "1.5707963267948966" },
            { tag: "max", text: "max(3, 7, 5)", want: "7" },
            { tag: "hypot", text: "hypot(3, 4)", want: "5" },
            { tag: "log10", text: "log10(1000)", want: "3" },
            { tag: "round half up", text: "round(-2.5)", want: "-2" },
            { tag: "round 2.5", text: "round(2.5)", want: "3" },
            { tag: "sin pi", text: "sin(pi)", want: "1.2246467991473532e-16" },
            { tag: "tau", text: "tau", want: "6.283185307179586" },
            { tag: "TAU", text: "TAU", want: "6.283185307179586" },
            { tag: "Tau", text: "Tau", want: "6.283185307179586" },
            { tag: "SIN", text: "SIN(0)", want: "0" },
            { tag: "Sin", text: "Sin(0)", want: "0" },
            { tag: "SQRT", text: "SQRT(16)", want: "4" },
            { tag: "cbrt negative", text: "cbrt(-8)", want: "-2" },
            { tag: "sign of -0", text: "sign(-0)", want: "0" },
            { tag: "neg square", text: "-2 ^ 2", want: "-4" },
            { tag: "bracket square", text: "(-2) ^ 2", want: "4" },
            { tag: "neg exponent", text: "2 ^ -2", want: "0.25" },
            { tag: "right assoc", text: "2 ^ 3 ^ 2", want: "512" },
            { tag: "signed chain", text: "2 ^ -3 ^ 2", want: String(Math.pow(2, -9)) },
            { tag: "times neg", text: "2 * -3", want: "-6" },
            { tag: "minus minus", text: "2 - - 3", want: "5" },
            { tag: "sign run", text: "+ - + 1", want: "-1" },
            { tag: "max negatives", text: "max(-1, -2)", want: "-1" },
            { tag: "remainder binds like times", text: "10 % 4 * 3", want: "6" },
            { tag: "remainder sign", text: "-7 % 3", want: "-1" },
            { tag: "remainder divisor sign", text: "7 % -3", want: "1" },
            { tag: "remainder fraction", text: "5.5 % 2", want: "1.5" },
            { tag: "remainder zero", text: "1 % 0", want: "NaN" },
            { tag: "div zero", text: "1 / 0", want: "Infinity" },
            { tag: "neg div zero", text: "-1 / 0", want: "-Infinity" },
            { tag: "zero by zero", text: "0 / 0", want: "NaN" },
            { tag: "pow NaN exponent one", text: "1 ^ (0/0)", want: "NaN" },
            { tag: "one to infinity", text: "1 ^ (1/0)", want: "NaN" },
            { tag: "NaN to zero", text: "(0/0) ^ 0", want: "1" },
            { tag: "min NaN", text: "min(1, 0/0)", want: "NaN" },
            { tag: "hypot infinity beats NaN", text: "hypot(0/0, 1/0)", want: "Infinity" },
            { tag: "5.", text: "5.", want: "5" },
            { tag: ".5", text: ".5", want: "0.5" },
            { tag: "1.e5", text: "1.e5", want: "100000" },
            { tag: "2E-3", text: "2E-3", want: "0.002" },
            { tag: "1e21", text: "1e21", want: "1e+21" },
            { tag: "1e-7", text: "0.0000001", want: "1e-7" },
            { tag: "0.000001", text: "0.000001", want: "0.000001" },
            { tag: "negative zero", text: "-0", want: "0" },
            { tag: "1e400", text: "1e400", want: "Infinity" },
            { tag: "float sum", text: "0.1 + 0.2", want: "0.30000000000000004" },
            { tag: "third", text: "1 / 3", want: "0.3333333333333333" },
            { tag: "white space kinds", text: "\t1\n+\r2 ", want: "3" },
        ]
    }

    function test_values(data) {
        compare(run(data.text), data.want)
    }

    function test_variables_data() {
        return [
            { tag: "numbers", text: "x * y + 1", vars: { x: 5, y: 3 }, want: "16" },
            { tag: "text number", text: "x / 4", vars: { x: "12" }, want: "3" },
            { tag: "text not a number", text: "x", vars: { x: "abc" }, want: "!x is not a number" },
            { tag: "null is zero", text: "x + 1", vars: { x: null }, want: "1" },
            { tag: "true is one", text: "x", vars: { x: true }, want: "1" },
            { tag: "undefined value", text: "x", vars: { x: undefined }, want: "!x is not a number" },
            { tag: "empty text is zero", text: "x", vars: { x: " " }, want: "0" },
            { tag: "infinity accepted", text: "x", vars: { x: Infinity }, want: "Infinity" },
            { tag: "shadows pi", text: "pi", vars: { pi: 3 }, want: "3" },
            { tag: "not PI", text: "PI", vars: { pi: 3 }, want: String(Math.PI) },
            { tag: "e shadowed", text: "e", vars: { e: 1 }, want: "1" },
            { tag: "E still Euler", text: "E", vars: { e: 1 }, want: String(Math.E) },
            { tag: "case-sensitive variable", text: "X", vars: { x: 1 }, want: "!unknown name X" },
            { tag: "null map", text: "1 + 1", vars: null, want: "2" },
            { tag: "variable not callable", text: "x(1)", vars: { x: 1 }, want: "!unknown function x" },
            { tag: "undefined before arity", text: "sin(1, x)", vars: {}, want: "!unknown name x" },
            { tag: "inherited key", text: "constructor", vars: {}, want: "!unknown name constructor" },
            { tag: "inherited toString", text: "toString", vars: {}, want: "!unknown name toString" },
            { tag: "hasOwnProperty", text: "hasOwnProperty", vars: {}, want: "!unknown name hasOwnProperty" },
        ]
    }

    function test_variables(data) {
        compare(run(data.text, data.vars), data.want)
    }

    // An error the engine raises while evaluating (here a variable's getter
    // that throws) becomes a message, never an exception of the caller.
    function test_engineErrorBecomesAMessage() {
        const vars = {}
        Object.defineProperty(vars, "x", { enumerable: true, get: function () { throw new Error("boom") } })
        compare(run("1 + x", vars), "!boom")
        compare(run("x", { x: { valueOf: function () { throw new RangeError("deep") } } }), "!deep")
    }

    function test_inheritedVariableNotFound() {
        const proto = { y: 4 }
        const vars = Object.create(proto)
        compare(run("y", vars), "!unknown name y")
    }

    function test_failures_data() {
        return [
            { tag: "equals sign", text: "x = 1", want: "!unexpected character \"=\"" },
            { tag: "times sign", text: "3 \u00d7 4", want: "!unexpected character \"\u00d7\"" },
            { tag: "double quote", text: "1 + \"", want: "!unexpected character \"\\\"\"" },
            { tag: "backslash", text: "\\", want: "!unexpected character \"\\\\\"" },
            { tag: "backspace", text: "1\b", want: "!unexpected character \"\\b\"" },
            { tag: "vertical tab", text: "1\u000b", want: "!unexpected character \"\\u000b\"" },
            { tag: "nbsp between", text: "1\u00a0+ 2", want: "!unexpected character \"\u00a0\"" },
            { tag: "bad character before other faults", text: "* 2 #", want: "!unexpected character \"#\"" },
            { tag: "max alone", text: "max", want: "!unknown name max" },
            { tag: "sin alone", text: "sin", want: "!unknown name sin" },
            { tag: "pi called", text: "pi()", want: "!unknown function pi" },
            { tag: "unknown call", text: "foo(1)", want: "!unknown function foo" },
            { tag: "arguments before name", text: "foo(bar)", want: "!unknown name bar" },
            { tag: "sin no args", text: "sin()", want: "!sin takes 1 argument" },
            { tag: "SIN two args", text: "SIN(1, 2)", want: "!SIN takes 1 argument" },
            { tag: "atan2 one arg", text: "atan2(1)", want: "!atan2 takes 2 arguments" },
            { tag: "min none", text: "min()", want: "!min needs at least one argument" },
            { tag: "open name", text: "x + (", want: "!unknown name x" },
            { tag: "leading star", text: "* 2", want: "!unexpected *" },
            { tag: "empty brackets", text: "()", want: "!unexpected )" },
            { tag: "trailing comma", text: "max(1,)", want: "!unexpected )" },
            { tag: "leading comma", text: "max(,1)", want: "!unexpected ," },
            { tag: "two numbers", text: "1 2", want: "!unexpected 2" },
            { tag: "stray close", text: "1)", want: "!unexpected )" },
            { tag: "implicit times", text: "2x", want: "!unexpected x" },
            { tag: "call a number", text: "2(3)", want: "!unexpected (" },
            { tag: "2e", text: "2e", want: "!unexpected e" },
            { tag: "2pi", text: "2pi", want: "!unexpected pi" },
            { tag: "double point", text: "1..2", want: "!unexpected 0.2" },
            { tag: "two points", text: "1.2.3", want: "!unexpected 0.3" },
            { tag: "described by value", text: "1 1.50", want: "!unexpected 1.5" },
            { tag: "described exponent", text: "1 1e3", want: "!unexpected 1000" },
            { tag: "described infinity", text: "1 1e400", want: "!unexpected Infinity" },
            { tag: "unclosed group", text: "(1", want: "!expected )" },
            { tag: "unclosed call", text: "sin(1", want: "!expected )" },
            { tag: "dangling plus", text: "1 +", want: "!unexpected end of expression" },
            { tag: "lone minus", text: "-", want: "!unexpected end of expression" },
            { tag: "dangling power", text: "2 ^", want: "!unexpected end of expression" },
            { tag: "lone open", text: "(", want: "!unexpected end of expression" },
            { tag: "lone point", text: ".", want: "!malformed number" },
            { tag: "point letter", text: "1 + .e", want: "!malformed number" },
        ]
    }

    function test_failures(data) {
        compare(run(data.text), data.want)
    }

    function nest(n, open, close) {
        let s = ""
        for (let i = 0; i < n; ++i)
            s += open
        s += "1"
        for (let i = 0; i < n; ++i)
            s += close
        return s
    }

    function test_depth_data() {
        return [
            { tag: "63 brackets", text: nest(63, "(", ")"), want: "1" },
            { tag: "64 brackets", text: nest(64, "(", ")"), want: "!expression nested too deeply" },
            { tag: "63 abs calls", text: nest(63, "abs(", ")"), want: "1" },
            { tag: "64 abs calls", text: nest(64, "abs(", ")"), want: "!expression nested too deeply" },
            { tag: "side by side", text: Array(200).fill(nest(60, "(", ")")).join("+"), want: "200" },
            { tag: "huge bracket run", text: nest(100000, "(", ")"), want: "!expression nested too deeply" },
        ]
    }

    function test_depth(data) {
        compare(run(data.text), data.want)
    }

    // Sign runs and power chains are read in loops: no stack to exhaust.
    function test_longChains_data() {
        return [
            { tag: "100000 minus", text: "-".repeat(100000) + "1", want: "1" },
            { tag: "99999 minus", text: "-".repeat(99999) + "1", want: "-1" },
            { tag: "50000 powers", text: "1^".repeat(50000) + "2", want: "1" },
            { tag: "signed powers", text: "2^-".repeat(3) + "1", want: String(Math.pow(2, -Math.pow(2, -Math.pow(2, -1)))) },
        ]
    }

    function test_longChains(data) {
        compare(run(data.text), data.want)
    }

    function test_blank_data() {
        return [
            { tag: "empty", text: "", blank: true },
            { tag: "spaces and tabs", text: "  \t ", blank: true },
            { tag: "nbsp", text: "\u00a0\u00a0", blank: true },
            { tag: "line ends", text: "\n\r\u2028", blank: true },
            { tag: "a digit", text: " 1 ", blank: false },
        ]
    }

    function test_blank(data) {
        compare(Formula.isBlank(data.text), data.blank)
    }

    function test_tablesAreFixed() {
        compare(Object.keys(Formula.functions).length, 23)
        compare(Object.keys(Formula.functions).join(","),
                "sin,cos,tan,asin,acos,atan,atan2,sqrt,cbrt,abs,exp,log,log2,log10,pow,floor,ceil,round,trunc,sign,min,max,hypot")
        compare(Object.keys(Formula.constants).join(","), "pi,e,tau")
        compare(Formula.maxDepth, 64)
    }

    // Seeded, so a failure names a text that can be replayed.
    function test_fuzz() {
        let seed = 20261219
        function rnd(n) {
            seed = (seed * 1103515245 + 12345) & 0x7fffffff
            return seed % n
        }
        const pieces = ["0", "1", "2", "9", "12", ".", "5.", ".5", "1e3", "2E-1", "e", "x", "pi", "PI", "sin",
                        "max", "min", "atan2", "foo", "constructor", "_y", "+", "-", "*", "/", "%", "^", "(",
                        ")", "(", ")", ",", " ", "\t", "#", "=", "\"", "\\", "\u00a0", "\ud83d\ude00", "\ud800", "\u00d7"]
        const messages = [/^malformed number$/, /^unexpected character "[\s\S]*"$/, /^[A-Za-z_][A-Za-z0-9_]* is not a number$/,
                          /^unknown name [A-Za-z_][A-Za-z0-9_]*$/, /^unknown function [A-Za-z_][A-Za-z0-9_]*$/,
                          /^[A-Za-z_][A-Za-z0-9_]* takes [0-9]+ arguments?$/, /^[A-Za-z_][A-Za-z0-9_]* needs at least one argument$/,
                          /^expected \)$/, /^unexpected [\s\S]+$/, /^unexpected end of expression$/,
                          /^expression nested too deeply$/]
        const vars = { x: 2, _y: "abc" }
        for (let i = 0; i < 20000; ++i) {
            let text = ""
            const len = 1 + rnd(14)
            for (let k = 0; k < len; ++k)
                text += pieces[rnd(pieces.length)]
            const r = Formula.evaluate(text, vars)
            if (r.ok) {
                verify(typeof r.value === "number", text)
                continue
            }
            verify(messages.some(m => m.test(r.message)), JSON.stringify(text) + " gave " + r.message)
        }
    }
}
