import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "Icon"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component {
        id: iconComponent
        Icon {}
    }

    function init() {
        Theme.dark = false;
        Theme.reset();
    }

    function cleanupTestCase() {
        Theme.dark = false;
    }

    function makeIcon(props) {
        const icon = createTemporaryObject(iconComponent, testCase, props || {});
        verify(icon);
        return icon;
    }

    function test_defaults() {
        const icon = makeIcon();
        compare(icon.name, "");
        compare(icon.size, 20);
        compare(icon.weight, Icon.Weight.Regular);
        compare(icon.implicitWidth, 20);
        compare(icon.implicitHeight, 20);
        compare(icon._family, "Phosphor");
        verify(Qt.colorEqual(icon.color, Theme.textPrimary));
        verify(Qt.colorEqual(icon.secondaryColor, icon.color));
        compare([Icon.Weight.Thin, Icon.Weight.Light, Icon.Weight.Regular, Icon.Weight.Bold,
                 Icon.Weight.Fill, Icon.Weight.Duotone], [0, 1, 2, 3, 4, 5]);
        icon.size = 32;
        compare(icon.implicitWidth, 32);
        compare(icon.implicitHeight, 32);
        for (const member of ["_family", "_duotone"]) {
            let thrown = false;
            try {
                icon[member] = "x";
            } catch (e) {
                thrown = e instanceof TypeError;
            }
            verify(thrown, member);
        }
    }

    // (name, weight, size, colours) -> what the two layers draw.
    function test_layers_data() {
        const red = "#FF0000", blue = "#0000FF";
        const smile = String.fromCodePoint(0x1F600);
        const row = (tag, input, out) => Object.assign({ tag: tag, input: input }, {
            family: out[0], base: out[1], opacity: out[2], top: out[3], topText: out[4],
            pixel: out[5], item: out[6], baseColor: out[7], topColor: out[8] });
        const primary = "#1E2030";
        return [
            row("thin", { name: Icons.gear, weight: Icon.Weight.Thin },
                ["Phosphor-Thin", "\ue270", 1, false, "\ue271", 20, 20, primary]),
            row("light", { name: Icons.gear, weight: Icon.Weight.Light },
                ["Phosphor-Light", "\ue270", 1, false, "\ue271", 20, 20, primary]),
            row("regular", { name: Icons.gear, weight: Icon.Weight.Regular },
                ["Phosphor", "\ue270", 1, false, "\ue271", 20, 20, primary]),
            row("bold", { name: Icons.gear, weight: Icon.Weight.Bold },
                ["Phosphor-Bold", "\ue270", 1, false, "\ue271", 20, 20, primary]),
            row("fill", { name: Icons.gear, weight: Icon.Weight.Fill },
                ["Phosphor-Fill", "\ue270", 1, false, "\ue271", 20, 20, primary]),
            row("duotone sun", { name: Icons.sun, weight: Icon.Weight.Duotone },
                ["Phosphor-Duotone", "\ue472", 0.2, true, "\ue473", 20, 20, primary, primary]),
            row("weight 6", { name: Icons.gear, weight: 6 },
                ["Phosphor", "\ue270", 1, false, "\ue271", 20, 20, primary]),
            row("weight -1", { name: Icons.gear, weight: -1 },
                ["Phosphor", "\ue270", 1, false, "\ue271", 20, 20, primary]),
            row("size truncates", { name: Icons.gear, size: 20.7 },
                ["Phosphor", "\ue270", 1, false, "\ue271", 20, 20.7, primary]),
            row("size truncates in duotone", { name: Icons.gear, size: 47.99, weight: Icon.Weight.Duotone },
                ["Phosphor-Duotone", "\ue270", 0.2, true, "\ue271", 47, 47.99, primary, primary]),
            row("empty name", { name: "", size: 24 },
                ["Phosphor", "", 1, false, "", 24, 24, primary]),
            row("empty name duotone", { name: "", weight: Icon.Weight.Duotone },
                ["Phosphor-Duotone", "", 0.2, true, "", 20, 20, primary, primary]),
            row("two characters", { name: Icons.sun + Icons.gear },
                ["Phosphor", "\ue472\ue270", 1, false, "\ue473", 20, 20, primary]),
            row("two characters duotone", { name: Icons.sun + Icons.gear, weight: Icon.Weight.Duotone },
                ["Phosphor-Duotone", "\ue472\ue270", 0.2, true, "\ue473", 20, 20, primary, primary]),
            row("outside the BMP", { name: smile, weight: Icon.Weight.Duotone },
                ["Phosphor-Duotone", smile, 0.2, true, String.fromCodePoint(0x1F601), 20, 20, primary, primary]),
            // No code point follows the last one: no top layer rather than a RangeError.
            row("last code point", { name: String.fromCodePoint(0x10FFFF), weight: Icon.Weight.Duotone },
                ["Phosphor-Duotone", String.fromCodePoint(0x10FFFF), 0.2, true, "", 20, 20, primary, primary]),
            row("color only, duotone", { name: Icons.sun, weight: Icon.Weight.Duotone, color: red },
                ["Phosphor-Duotone", "\ue472", 0.2, true, "\ue473", 20, 20, red, red]),
            row("both colours, duotone", { name: Icons.sun, weight: Icon.Weight.Duotone, color: red, secondaryColor: blue },
                ["Phosphor-Duotone", "\ue472", 0.2, true, "\ue473", 20, 20, blue, red]),
            row("secondary ignored in one layer", { name: Icons.sun, color: red, secondaryColor: blue },
                ["Phosphor", "\ue472", 1, false, "\ue473", 20, 20, red])
        ];
    }

    function test_layers(data) {
        // A binding that throws keeps its old value and only warns.
        failOnWarning(/./);
        const icon = makeIcon(data.input);
        const base = icon.children[0];
        // The top layer exists in the duotone weight only.
        compare(icon.children.length, data.top ? 2 : 1);
        const top = icon.children[1];
        compare(icon._family, data.family);
        compare([icon.width, icon.height], [data.item, data.item]);
        compare(base.text, data.base);
        compare(base.font.family, data.family);
        compare(base.font.pixelSize, data.pixel);
        fuzzyCompare(base.opacity, data.opacity, 1e-6);
        verify(base.visible);
        verify(Qt.colorEqual(base.color, data.baseColor), String(base.color));
        compare([base.width, base.height], [data.item, data.item]);
        compare(base.textFormat, Text.PlainText);
        if (data.top) {
            verify(top.visible);
            compare(top.text, data.topText);
            compare(top.font.family, data.family);
            compare(top.font.pixelSize, data.pixel);
            compare(top.opacity, 1);
            verify(Qt.colorEqual(top.color, data.topColor), String(top.color));
            compare([top.width, top.height], [data.item, data.item]);
        }
    }

    // The top layer comes with a switch to duotone and goes with a switch
    // away from it, drawing the glyph after the icon while it is there.
    function test_weightSwitchMakesAndDropsTheTopLayer() {
        const icon = makeIcon({ name: Icons.sun });
        compare(icon.children.length, 1);
        icon.weight = Icon.Weight.Duotone;
        compare(icon.children.length, 2);
        compare(icon.children[1].text, "\ue473");
        compare(icon.children[1].font.family, "Phosphor-Duotone");
        icon.weight = Icon.Weight.Bold;
        compare(icon.children.length, 1);
        compare(icon.children[0].font.family, "Phosphor-Bold");
        icon.weight = Icon.Weight.Duotone;
        compare(icon.children.length, 2);
        verify(icon.children[1].visible);
    }

    function test_defaultColourFollowsTheme() {
        const plain = makeIcon({ name: Icons.gear });
        const duo = makeIcon({ name: Icons.gear, weight: Icon.Weight.Duotone });
        const fixed = makeIcon({ name: Icons.gear, color: "#00FF00" });
        Theme.dark = true;
        verify(Qt.colorEqual(plain.color, "#F4F7FB"));
        verify(Qt.colorEqual(plain.children[0].color, "#F4F7FB"));
        verify(Qt.colorEqual(duo.children[0].color, "#F4F7FB"));
        verify(Qt.colorEqual(duo.children[1].color, "#F4F7FB"));
        verify(Qt.colorEqual(fixed.color, "#00FF00"));
        Theme.load({ light: { textPrimary: "#123456" } });
        Theme.dark = false;
        verify(Qt.colorEqual(plain.children[0].color, "#123456"));
    }

    // Every weight's family resolves to its own font: each draws the gear in
    // black on the window's white, and the strokes get heavier from Thin to Fill.
    function test_rendersEachWeight() {
        let ink = [];
        for (let w = Icon.Weight.Thin; w <= Icon.Weight.Duotone; ++w) {
            const icon = makeIcon({ name: Icons.gear, size: 48, weight: w, color: "#000000" });
            waitForRendering(icon);
            wait(0);
            const image = grabImage(icon);
            let sum = 0;
            for (let y = 0; y < image.height; ++y)
                for (let x = 0; x < image.width; ++x)
                    sum += 1 - image.pixel(x, y).r;
            verify(sum > 0, "weight " + w + " drew nothing");
            ink.push(sum);
            icon.destroy();
        }
        for (let w = 1; w <= Icon.Weight.Fill; ++w)
            verify(ink[w] > ink[w - 1], "weights " + (w - 1) + " and " + w + ": " + ink);
    }
}
