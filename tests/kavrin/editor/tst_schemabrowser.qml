import QtQuick
import QtTest
import Kavrin

TestCase {
    id: testCase
    name: "SchemaBrowser"
    width: 400
    height: 500
    visible: true
    when: windowShown

    Component {
        id: browserComponent
        SchemaBrowser {
            width: 300
            height: 450
        }
    }

    function test_smoke() {
        const b = createTemporaryObject(browserComponent, testCase, { schemas: [
            { name: "main", tables: [ { name: "users", type: "table", columns: [ { name: "id", type: "int", pk: true, nullable: false } ] } ] } ] })
        verify(b)
        waitForRendering(b)
        const tree = findChild(b, "_tree")
        compare(tree.count, 2)
        const rows = []
        console.log(tree.contentItem.children.length)
    }
}
