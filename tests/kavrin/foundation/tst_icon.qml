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
        for (const member of ["_family", "_duotone", "_topGlyph", "_pixelSize"]) {
            let thrown = false;
            try {
                icon[member] = "x";
            } catch (e) {
                thrown = e instanceof TypeError;
            }
            verify(thrown, member);
        }
    }

    // The drawing an icon stands for, as a Text per layer laid out the way
    // icon fonts are drawn in text: the glyph centred in the item's box.
    Component {
        id: referenceComponent
        Item {
            id: ref
            property string baseGlyph: ""
            property string topGlyph: ""
            property string family: "Phosphor"
            property int pixel: 20
            property color baseColor: "black"
            property real baseOpacity: 1
            property color topColor: "black"
            Text {
                width: ref.width
                height: ref.height
                text: ref.baseGlyph
                textFormat: Text.PlainText
                font.family: ref.family
                font.pixelSize: ref.pixel
                color: ref.baseColor
                opacity: ref.baseOpacity
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            Text {
                width: ref.width
                height: ref.height
                text: ref.topGlyph
                textFormat: Text.PlainText
                font.family: ref.family
                font.pixelSize: ref.pixel
                color: ref.topColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }

    // What is drawn over the window's white: per pixel its distance from
    // white, summed, with the ink's centre and its darkest pixel.
    function inkOf(image) {
        let sum = 0, sx = 0, sy = 0, darkest = null, least = 4
        for (let y = 0; y < image.height; ++y) {
            for (let x = 0; x < image.width; ++x) {
                const c = image.pixel(x, y)
                const ink = (3 - c.r - c.g - c.b) / 3
                sum += ink
                sx += ink * x
                sy += ink * y
                if (c.r + c.g + c.b < least) {
                    least = c.r + c.g + c.b
                    darkest = c
                }
            }
        }
        return { sum: sum, x: sum > 0 ? sx / sum : 0, y: sum > 0 ? sy / sum : 0, darkest: darkest }
    }

    // The icon draws what its reference draws: the same glyphs in the same
    // font, size and colours, in the same place (within a pixel's rounding).
    // A glyph the fonts draw as a picture (a colour emoji) is scaled on
    // its way there: its pixels are not compared one by one (`picture`).
    function compareDrawing(icon, reference, what, picture) {
        // Both were just made or changed: one frame shows them both.
        waitForRendering(icon)
        wait(0)
        const a = grabImage(icon), b = grabImage(reference)
        compare([a.width, a.height], [b.width, b.height])
        const inkA = inkOf(a), inkB = inkOf(b)
        let apart = 0
        for (let y = 0; y < a.height; ++y) {
            for (let x = 0; x < a.width; ++x) {
                const p = a.pixel(x, y), q = b.pixel(x, y)
                apart += (Math.abs(p.r - q.r) + Math.abs(p.g - q.g) + Math.abs(p.b - q.b)) / 3
            }
        }
        if (inkB.sum === 0) {
            compare(inkA.sum, 0, what + ": draws nothing")
            return
        }
        verify(inkA.sum > 0, what + ": drew nothing")
        verify(Math.abs(inkA.sum - inkB.sum) < 0.1 * inkB.sum, what + ": ink " + inkA.sum + " against " + inkB.sum)
        verify(Math.abs(inkA.x - inkB.x) < 0.75 && Math.abs(inkA.y - inkB.y) < 0.75,
               what + ": centre " + [inkA.x, inkA.y] + " against " + [inkB.x, inkB.y])
        if (picture)
            return
        verify(apart < 0.35 * inkB.sum, what + ": pixels apart " + apart + " of ink " + inkB.sum)
        for (const k of ["r", "g", "b"])
            verify(Math.abs(inkA.darkest[k] - inkB.darkest[k]) < 0.12, what + ": darkest " + inkA.darkest + " against " + inkB.darkest)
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
                ["Phosphor-Thin", "\ue270", 1, false, "", 20, 20, primary]),
            row("light", { name: Icons.gear, weight: Icon.Weight.Light },
                ["Phosphor-Light", "\ue270", 1, false, "", 20, 20, primary]),
            row("regular", { name: Icons.gear, weight: Icon.Weight.Regular },
                ["Phosphor", "\ue270", 1, false, "", 20, 20, primary]),
            row("bold", { name: Icons.gear, weight: Icon.Weight.Bold },
                ["Phosphor-Bold", "\ue270", 1, false, "", 20, 20, primary]),
            row("fill", { name: Icons.gear, weight: Icon.Weight.Fill },
                ["Phosphor-Fill", "\ue270", 1, false, "", 20, 20, primary]),
            row("duotone sun", { name: Icons.sun, weight: Icon.Weight.Duotone },
                ["Phosphor-Duotone", "\ue472", 0.2, true, "\ue473", 20, 20, primary, primary]),
            row("weight 6", { name: Icons.gear, weight: 6 },
                ["Phosphor", "\ue270", 1, false, "", 20, 20, primary]),
            row("weight -1", { name: Icons.gear, weight: -1 },
                ["Phosphor", "\ue270", 1, false, "", 20, 20, primary]),
            row("size truncates", { name: Icons.gear, size: 20.7 },
                ["Phosphor", "\ue270", 1, false, "", 20, 20.7, primary]),
            row("size truncates in duotone", { name: Icons.gear, size: 47.99, weight: Icon.Weight.Duotone },
                ["Phosphor-Duotone", "\ue270", 0.2, true, "\ue271", 47, 47.99, primary, primary]),
            row("empty name", { name: "", size: 24 },
                ["Phosphor", "", 1, false, "", 24, 24, primary]),
            row("empty name duotone", { name: "", weight: Icon.Weight.Duotone },
                ["Phosphor-Duotone", "", 0.2, true, "", 20, 20, primary, primary]),
            row("two characters", { name: Icons.sun + Icons.gear, size: 40 },
                ["Phosphor", "\ue472\ue270", 1, false, "", 40, 40, primary]),
            row("two characters duotone", { name: Icons.sun + Icons.gear, weight: Icon.Weight.Duotone, size: 40 },
                ["Phosphor-Duotone", "\ue472\ue270", 0.2, true, "\ue473", 40, 40, primary, primary]),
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
                ["Phosphor", "\ue472", 1, false, "", 20, 20, red]),
            row("large, off the pixel grid", { name: Icons.gear, size: 47.5, x: 0.5, y: 0.25 },
                ["Phosphor", "\ue270", 1, false, "", 47, 47.5, primary])
        ];
    }

    function test_layers(data) {
        failOnWarning(/./);
        const icon = makeIcon(data.input);
        compare(icon._family, data.family);
        compare(icon._duotone, data.top);
        compare(icon._topGlyph, data.topText);
        compare(icon._pixelSize, data.pixel);
        compare([icon.width, icon.height], [data.item, data.item]);
        verify(Qt.colorEqual(data.top ? icon.secondaryColor : icon.color, data.baseColor), String(icon.color));
        if (data.top)
            verify(Qt.colorEqual(icon.color, data.topColor), String(icon.color));
        const reference = createTemporaryObject(referenceComponent, testCase, {
            x: 150 + (data.input.x || 0), y: (data.input.y || 0), width: data.item, height: data.item,
            baseGlyph: data.base, topGlyph: data.top ? data.topText : "", family: data.family, pixel: data.pixel,
            baseColor: data.baseColor, baseOpacity: data.opacity, topColor: data.topColor || data.baseColor });
        compareDrawing(icon, reference, data.tag, data.tag === "outside the BMP");
    }

    // A switch to duotone adds the top layer to the drawing, and a switch
    // away from it drops it again.
    function test_weightSwitchMakesAndDropsTheTopLayer() {
        const icon = makeIcon({ name: Icons.sun, size: 40 });
        const reference = createTemporaryObject(referenceComponent, testCase, {
            x: 150, width: 40, height: 40, baseGlyph: Icons.sun, pixel: 40, baseColor: Theme.textPrimary, topColor: Theme.textPrimary });
        compareDrawing(icon, reference, "regular");
        icon.weight = Icon.Weight.Duotone;
        compare(icon._topGlyph, "\ue473");
        reference.family = "Phosphor-Duotone";
        reference.baseOpacity = 0.2;
        reference.topGlyph = "\ue473";
        compareDrawing(icon, reference, "duotone");
        icon.weight = Icon.Weight.Bold;
        compare(icon._topGlyph, "");
        reference.family = "Phosphor-Bold";
        reference.baseOpacity = 1;
        reference.topGlyph = "";
        compareDrawing(icon, reference, "bold");
        icon.color = "#C02020";
        reference.baseColor = "#C02020";
        compareDrawing(icon, reference, "recoloured");
    }

    // Icons that show the same glyph in the same look share one picture;
    // another colour is a picture of its own.
    function test_iconsShareTheirPicture() {
        const first = makeIcon({ name: Icons.acorn, size: 33, color: "#102030" });
        waitForRendering(first);
        const before = first.sharedPictures();
        for (let i = 0; i < 20; ++i)
            makeIcon({ name: Icons.acorn, size: 33, color: "#102030", x: 40 + i });
        const twin = makeIcon({ name: Icons.acorn, size: 33, color: "#102030", x: 100 });
        waitForRendering(twin);
        compare(first.sharedPictures(), before);
        const other = makeIcon({ name: Icons.acorn, size: 33, color: "#302010", x: 140 });
        waitForRendering(other);
        compare(first.sharedPictures(), before + 1);
    }

    function test_defaultColourFollowsTheme() {
        const plain = makeIcon({ name: Icons.gear });
        const duo = makeIcon({ name: Icons.gear, weight: Icon.Weight.Duotone });
        const fixed = makeIcon({ name: Icons.gear, color: "#00FF00" });
        Theme.dark = true;
        verify(Qt.colorEqual(plain.color, "#F4F7FB"));
        verify(Qt.colorEqual(duo.color, "#F4F7FB"));
        verify(Qt.colorEqual(duo.secondaryColor, "#F4F7FB"));
        verify(Qt.colorEqual(fixed.color, "#00FF00"));
        Theme.load({ light: { textPrimary: "#123456" } });
        Theme.dark = false;
        verify(Qt.colorEqual(plain.color, "#123456"));
        // A secondary colour set by the host stays; reset, it follows again.
        duo.secondaryColor = "#FF0000";
        verify(Qt.colorEqual(duo.secondaryColor, "#FF0000"));
        Theme.dark = true;
        verify(Qt.colorEqual(duo.secondaryColor, "#FF0000"));
        duo.secondaryColor = undefined;
        verify(Qt.colorEqual(duo.secondaryColor, "#F4F7FB"));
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
