import QtQuick
import QtTest
import "qrc:/qt/qml/Kavrin/NumberFormat.js" as NumberFormat

TestCase {
    name: "NumberFormat"

    function initTestCase() {
        // The locale the run is pinned to; the German run checks this line.
        console.log("locale " + Qt.locale().name + " decimal point " + Qt.locale().decimalPoint)
    }

    function test_fixed_data() {
        return [
            { tag: "negative half away from zero", value: -2.5, decimals: 0, expect: "-3" },
            { tag: "positive half up", value: 0.5, decimals: 0, expect: "1" },
            { tag: "binary tie", value: 2.75, decimals: 1, expect: "2.8" },
            { tag: "just below a tie", value: 1.005, decimals: 2, expect: "1.00" },
            { tag: "decimals below 0 act as 0", value: 2.4, decimals: -1, expect: "2" },
            { tag: "decimals above 100 act as 100", value: 1, decimals: 101, expect: "1." + Array(101).join("0") },
            { tag: "fractional decimals", value: 1.25, decimals: 1.9, expect: "1.3" },
            { tag: "no grouping", value: 1234567.891, decimals: 2, expect: "1234567.89" },
            { tag: "text number", value: "3.14159", decimals: 2, expect: "3.14" }
        ]
    }
    function test_fixed(data) {
        compare(NumberFormat.fixed(data.value, data.decimals), data.expect)
        compare(NumberFormat.axisLabel(data.value, data.decimals), data.expect)
    }

    function test_plain_data() {
        return [
            { tag: "whole", value: 1500, expect: "1500" },
            { tag: "fraction", value: 0.5, expect: "0.5" },
            { tag: "large", value: 1e21, expect: "1e+21" },
            { tag: "small", value: 1e-7, expect: "1e-7" },
            { tag: "text unchanged", value: "1,5 kg", expect: "1,5 kg" }
        ]
    }
    function test_plain(data) {
        compare(NumberFormat.plain(data.value), data.expect)
    }

    function test_percent_data() {
        return [
            { tag: "half up", value: 0.125, expect: "13%" },
            { tag: "negative half up", value: -0.125, expect: "-12%" },
            { tag: "above one", value: 1.5, expect: "150%" },
            { tag: "negative", value: -0.2, expect: "-20%" },
            { tag: "negative zero", value: -0.004, expect: "0%" },
            { tag: "zero", value: 0, expect: "0%" }
        ]
    }
    function test_percent(data) {
        compare(NumberFormat.percent(data.value), data.expect)
    }
}
