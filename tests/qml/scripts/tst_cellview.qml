import QtQuick
import QtTest
import "qrc:/qt/qml/Vorla/src/qml/results/cellview.js" as CellView

// How the value inspector decides between a pretty-printed document and the
// value as it came.
TestCase {
    name: "CellView"

    function test_inspect_data() {
        return [
            { tag: "object with spaces around", value: "  {\"a\":[1,{}]}  ", kind: "json",
              text: "{\n  \"a\": [\n    1,\n    {}\n  ]\n}" },
            { tag: "empty array", value: "[]", kind: "json", text: "[]" },
            { tag: "empty object", value: "{}", kind: "json", text: "{}" },
            { tag: "key order kept", value: "{\"b\":1,\"a\":2}", kind: "json", text: "{\n  \"b\": 1,\n  \"a\": 2\n}" },
            { tag: "index keys first", value: "{\"b\":0,\"2\":0,\"1\":0}", kind: "json",
              text: "{\n  \"1\": 0,\n  \"2\": 0,\n  \"b\": 0\n}" },
            { tag: "repeated key: first place, last value", value: "{\"a\":1,\"b\":2,\"a\":3}", kind: "json",
              text: "{\n  \"a\": 3,\n  \"b\": 2\n}" },
            { tag: "escapes written anew", value: "[\"\\u00e9\\/\\t\\u0001\"]", kind: "json",
              text: "[\n  \"é/\\t\\u0001\"\n]" },
            { tag: "unclosed array", value: " [1, 2 ", kind: "text", text: " [1, 2 " },
            { tag: "trailing comma", value: "[1,]", kind: "text", text: "[1,]" },
            { tag: "comment", value: "[1 /* x */]", kind: "text", text: "[1 /* x */]" },
            { tag: "single quotes", value: "{'a': 1}", kind: "text", text: "{'a': 1}" },
            { tag: "number", value: "123", kind: "text", text: "123" },
            { tag: "true", value: "true", kind: "text", text: "true" },
            { tag: "null text", value: "null", kind: "text", text: "null" },
            { tag: "quoted string", value: "\"[1]\"", kind: "text", text: "\"[1]\"" },
            { tag: "one brace", value: "{", kind: "text", text: "{" },
            { tag: "empty", value: "", kind: "text", text: "" },
            { tag: "null", value: null, kind: "text", text: "" },
            { tag: "undefined", value: undefined, kind: "text", text: "" },
            { tag: "plain text with markup", value: "<img src=x> It's", kind: "text", text: "<img src=x> It's" },
            // What trim removes, pinned: BOM, no-break space, line separator, ideographic space.
            { tag: "unicode white space trimmed", value: "\uFEFF\u00A0\u2028\u3000[1]\u3000\n", kind: "json",
              text: "[\n  1\n]" },
            { tag: "zero-width space is no white space", value: "\u200B[1]", kind: "text", text: "\u200B[1]" },
            // Numbers: only documents whose numbers read back as written.
            { tag: "20-digit integer", value: "{\"id\":12345678901234567891}", kind: "text",
              text: "{\"id\":12345678901234567891}" },
            { tag: "2^53 + 1", value: "[9007199254740993]", kind: "text", text: "[9007199254740993]" },
            { tag: "0.30000000000000001", value: "[0.30000000000000001]", kind: "text", text: "[0.30000000000000001]" },
            { tag: "1e400", value: "[1e400]", kind: "text", text: "[1e400]" },
            { tag: "2^53", value: "[9007199254740992]", kind: "json", text: "[\n  9007199254740992\n]" },
            { tag: "1.0", value: "[1.0]", kind: "json", text: "[\n  1\n]" },
            { tag: "1E3", value: "[1E3]", kind: "json", text: "[\n  1000\n]" },
            { tag: "0.1", value: "[0.1]", kind: "json", text: "[\n  0.1\n]" },
            { tag: "-0", value: "[-0]", kind: "json", text: "[\n  0\n]" },
            { tag: "1e21", value: "[1e21, -2.5e-7]", kind: "json", text: "[\n  1e+21,\n  -2.5e-7\n]" },
            { tag: "digits inside a string are no number", value: "{\"a\\\"\":\"12345678901234567891\"}",
              kind: "json", text: "{\n  \"a\\\"\": \"12345678901234567891\"\n}" }
        ]
    }
    function test_inspect(data) {
        const r = CellView.inspect(data.value)
        compare(Object.keys(r).sort(), ["kind", "text"])
        compare(r.kind, data.kind)
        compare(r.text, data.text)
    }

    // A string ending in an escaped backslash closes there.
    function test_string_scan_after_escaped_backslash() {
        compare(CellView.inspect("[\"x\\\\\", 9007199254740993]").kind, "text")
        compare(CellView.inspect("[\"x\\\\\", 7]").kind, "json")
    }
}
