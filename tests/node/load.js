// Loads one of the interface's script libraries (src/qml/<room>/*.js, written for
// QML's ".pragma library") into node: the pragma line is dropped and every
// top-level function and variable becomes a member of the returned object.
"use strict";
const fs = require("fs");
const path = require("path");

// `name` is the library's path below src/qml ("workspace/format.js"); its
// ".import" lines of other libraries, relative to its folder, become parameters.
function load(name) {
    const source = process.env.VORLA_SOURCE_DIR || path.join(__dirname, "..", "..");
    const file = path.join(source, "src", "qml", name);
    const imports = [];
    const text = fs.readFileSync(file, "utf8").replace(/^\.pragma library\s*$/m, "")
        .replace(/^\.import "((?:\.\.\/)*(?:\w+\/)*[\w.]+\.js)" as (\w+)\s*$/gm, (line, lib, as) => {
            imports.push({ lib: path.posix.join(path.posix.dirname(name), lib), as });
            return "";
        });
    const names = [];
    const decl = /^(?:function\s+([A-Za-z_$][\w$]*)|var\s+([A-Za-z_$][\w$]*))/gm;
    let m;
    while ((m = decl.exec(text)) !== null)
        names.push(m[1] || m[2]);
    const body = text + "\nreturn {" + names.map((n) => JSON.stringify(n) + ": " + n).join(", ") + "};";
    return new Function(...imports.map((i) => i.as), body)(...imports.map((i) => load(i.lib)));
}

module.exports = { load };
