import QtQuick
import QtTest
import "qrc:/qt/qml/Vorla/src/qml/common/drivers.js" as Drivers

TestCase {
    name: "Drivers"

    function test_label_data() {
        return [
            { tag: "QPSQL", key: "QPSQL", expect: "PostgreSQL" },
            { tag: "QMYSQL", key: "QMYSQL", expect: "MySQL" },
            { tag: "QMARIADB", key: "QMARIADB", expect: "MariaDB" },
            { tag: "QSQLITE", key: "QSQLITE", expect: "SQLite" },
            { tag: "QODBC", key: "QODBC", expect: "ODBC" },
            { tag: "QOCI", key: "QOCI", expect: "Oracle" },
            { tag: "QIBASE", key: "QIBASE", expect: "Firebird" },
            { tag: "unknown key unchanged", key: "QMIMER", expect: "QMIMER" },
            { tag: "keys are case-sensitive", key: "qpsql", expect: "qpsql" },
            { tag: "not a label of the object prototype", key: "toString", expect: "toString" },
            { tag: "empty", key: "", expect: "" }
        ];
    }

    function test_label(data) {
        compare(Drivers.label(data.key), data.expect);
    }

    function test_offered_data() {
        return [
            { tag: "fixed order", available: ["QSQLITE", "QODBC", "QPSQL", "QMARIADB", "QMYSQL"],
              expect: ["QPSQL", "QMYSQL", "QMARIADB", "QSQLITE", "QODBC"] },
            { tag: "unknown keys after the known ones", available: ["QMIMER", "QSQLITE", "QDB2"],
              expect: ["QSQLITE", "QMIMER", "QDB2"] },
            { tag: "only what can be loaded", available: [], expect: [] }
        ];
    }

    function test_offered(data) {
        compare(Drivers.offered(data.available), data.expect);
    }
}
