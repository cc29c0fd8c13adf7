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

    function test_grouped_data() {
        return [
            { tag: "thousands", value: 1234.56, decimals: 2, expect: "1,234.56" },
            { tag: "millions", value: 1234567, decimals: 0, expect: "1,234,567" },
            { tag: "three digits", value: 999, decimals: 1, expect: "999.0" },
            { tag: "negative", value: -1234.5, decimals: 2, expect: "-1,234.50" },
            { tag: "negative rounding to zero", value: -0.004, decimals: 2, expect: "-0.00" },
            { tag: "half away from zero", value: 1234.5, decimals: 0, expect: "1,235" },
            { tag: "exponent kept whole", value: 1e21, decimals: 2, expect: "1e+21" },
            { tag: "not a number", value: NaN, decimals: 2, expect: "NaN" },
            { tag: "infinite", value: -Infinity, decimals: 2, expect: "-Infinity" }
        ]
    }
    function test_grouped(data) {
        compare(NumberFormat.grouped(data.value, data.decimals), data.expect)
    }

    function test_leadingNumber_data() {
        return [
            { tag: "comma ends it", text: "12,5", expect: 12 },
            { tag: "unit after", text: "3 kg", expect: 3 },
            { tag: "exponent", text: "1e3", expect: 1000 },
            { tag: "leading point", text: ".5", expect: 0.5 },
            { tag: "white space first", text: "  -2.5x", expect: -2.5 },
            { tag: "infinity", text: "Infinity", expect: Infinity }
        ]
    }
    function test_leadingNumber(data) {
        compare(NumberFormat.leadingNumber(data.text), data.expect)
    }

    function test_leadingNumberOfNoNumber() {
        verify(isNaN(NumberFormat.leadingNumber("abc")))
        verify(isNaN(NumberFormat.leadingNumber("")))
    }

    // The locale's general format: six significant digits, grouped. The
    // texts follow the pinned locale's separators (the German run too).
    function test_general_data() {
        const g = Qt.locale().groupSeparator, d = Qt.locale().decimalPoint
        return [
            { tag: "grouped", value: 10000, expect: "10" + g + "000" },
            { tag: "small", value: 840, expect: "840" },
            { tag: "fraction", value: 0.5, expect: "0" + d + "5" },
            { tag: "six digits", value: 1234.5678, expect: "1" + g + "234" + d + "57" },
            { tag: "exponent", value: 1500000, expect: "1" + d + "5E+06" },
            { tag: "negative", value: -4200, expect: "-4" + g + "200" }
        ]
    }
    function test_general(data) {
        compare(NumberFormat.general(data.value), data.expect)
    }

    function test_rounded_data() {
        return [
            { tag: "half up", value: 2.5, expect: "3" },
            { tag: "negative half up", value: -2.5, expect: "-2" },
            { tag: "negative fraction to zero", value: -0.4, expect: "0" },
            { tag: "ruler unit with drift", value: 299.99999999999994, expect: "300" },
            { tag: "large", value: 123456789.4, expect: "123456789" }
        ]
    }
    function test_rounded(data) {
        compare(NumberFormat.rounded(data.value), data.expect)
    }

    // Decimal texts rounded on their digits: values no double holds keep
    // every digit before the cut.
    function test_roundedDecimal_data() {
        return [
            { tag: "20 digits", text: "12345678901234.123456", decimals: 3, expect: "12345678901234.123" },
            { tag: "past 2^53", text: "9007199254740993", decimals: 3, expect: "9007199254740993" },
            { tag: "half away from zero", text: "-2.0005", decimals: 3, expect: "-2.001" },
            { tag: "carry through nines", text: "999.9996", decimals: 3, expect: "1000" },
            { tag: "trailing zeros go", text: "12.50", decimals: 3, expect: "12.5" },
            { tag: "negative to zero", text: "-0.0004", decimals: 3, expect: "0" },
            { tag: "leading point", text: ".5", decimals: 0, expect: "1" },
            { tag: "leading zeros", text: "007.10", decimals: 2, expect: "7.1" },
            { tag: "exponent is no plain decimal", text: "1e5", decimals: 3, expect: null },
            { tag: "word", text: "NaN", decimals: 3, expect: null },
            { tag: "sign alone", text: "-", decimals: 3, expect: null }
        ]
    }
    function test_roundedDecimal(data) {
        compare(NumberFormat.roundedDecimal(data.text, data.decimals), data.expect)
    }

    function test_groupedDecimal_data() {
        return [
            { tag: "past 2^53", text: "-9007199254740993", sep: ",", expect: "-9,007,199,254,740,993" },
            { tag: "fraction untouched", text: "1234567.1234", sep: ".", expect: "1.234.567.1234" },
            { tag: "short", text: "999", sep: ",", expect: "999" },
            { tag: "no separator", text: "123456", sep: "", expect: "123456" },
            { tag: "no decimal", text: "abc", sep: ",", expect: "abc" }
        ]
    }
    function test_groupedDecimal(data) {
        compare(NumberFormat.groupedDecimal(data.text, data.sep), data.expect)
    }
}
