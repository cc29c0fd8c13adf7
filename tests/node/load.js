// Loads one of the interface's script libraries (src/qml/*.js, written for
// QML's ".pragma library") into node: the pragma line is dropped and every
// top-level function and variable becomes a member of the returned object.
"use strict";
const fs = require("fs");
const path = require("path");

// ".import" lines of a library in the same folder become parameters.
function load(name) {
    const source = process.env.VORLA_SOURCE_DIR || path.join(__dirname, "..", "..");
    const file = path.join(source, "src", "qml", name);
    const imports = [];
    const text = fs.readFileSync(file, "utf8").replace(/^\.pragma library\s*$/m, "")
        .replace(/^\.import "([\w.]+\.js)" as (\w+)\s*$/gm, (line, lib, as) => {
            imports.push({ lib, as });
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
