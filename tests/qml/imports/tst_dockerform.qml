import QtQuick
import QtTest
import Kavrin
import Vorla
import ImportProbe

// "Discover Docker container" on a real ConnectionForm, with a fake `docker`
// first on the search path: shown only for a new server connection while
// docker was found when the form opened; a pick fills the server fields and
// keeps the name; an empty listing shows the form's message and changes no
// field.
TestCase {
    id: tc
    name: "DockerForm"
    when: windowShown
    visible: true
    width: 900
    height: 900

    Component {
        id: _formComponent
        ConnectionForm { width: 560 }
    }

    readonly property string inspect: JSON.stringify([
        { Name: "/pg-main", Config: { Image: "postgres:16", Env: ["POSTGRES_USER=app", "POSTGRES_PASSWORD=pw1"] },
          NetworkSettings: { Ports: { "5432/tcp": [{ HostIp: "0.0.0.0", HostPort: "15432" }] } } },
        { Name: "/maria", Config: { Image: "mariadb:11", Env: ["MARIADB_USER=shop", "MARIADB_PASSWORD=p<w>\"2",
                                                              "MARIADB_DATABASE=sales"] },
          NetworkSettings: { Ports: { "3306/tcp": [{ HostIp: "192.168.7.9", HostPort: "13306" }] } } }
    ])

    function cleanup() {
        ImportProbe.removeDocker()
    }

    function find(from, name) {
        const it = findChild(from, name)
        verify(it, "no item " + name)
        return it
    }

    function makeForm() {
        const form = createTemporaryObject(_formComponent, tc)
        verify(form)
        form.clear()
        waitForRendering(form)
        return form
    }

    function typeText(text) {
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    function type(field, text) {
        field.forceActiveFocus()
        keyClick(Qt.Key_A, Qt.ControlModifier)
        keyClick(Qt.Key_Backspace)
        typeText(text)
    }

    function fields(form) {
        const p = form.params()
        return [p.name, p.driver, p.host, String(p.port), p.database, p.username, p.password].join("|")
    }

    function test_shown_only_for_new_server_connections() {
        ImportProbe.hideDocker()
        const without = makeForm()
        verify(!find(without, "connDocker").visible, "no docker on the search path")

        ImportProbe.installDocker("id1\n", inspect)
        // Read when the form is opened, not on every frame.
        verify(!find(without, "connDocker").visible)
        const form = makeForm()
        verify(find(form, "connDocker").visible)
        form.load({ name: "saved", driver: "QPSQL", host: "db", port: 5432 })
        verify(!find(form, "connDocker").visible, "not while editing")
        form.clear()
        verify(find(form, "connDocker").visible)
        const driver = find(form, "connDriver")
        driver.currentIndex = form._driverIndex("QSQLITE")
        verify(!find(form, "connDocker").visible, "not for SQLite")
    }

    function test_pick_fills_the_fields() {
        ImportProbe.installDocker("id1\nid2\n", inspect)
        const form = makeForm()
        type(find(form, "connName"), "my server")
        const docker = find(form, "connDocker")
        const button = find(docker, "connDiscoverDocker")
        mouseClick(button)
        // "Discovering…" shows before discovery blocks.
        compare(button.text, "Discovering\u2026")
        verify(docker.busy)
        const menu = find(docker, "connDockerMenu")
        tryVerify(() => menu._popup.opened, 5000)
        compare(ImportProbe.dockerCalls(), 2)
        compare(button.text, "Discover Docker container")
        const list = findChild(menu._popup.contentItem, "_list")
        verify(list)
        compare(list.count, 2)
        compare(findChild(list.itemAtIndex(0), "_label").text, "pg-main \u00b7 postgres:16 \u00b7 15432")
        compare(findChild(list.itemAtIndex(0), "_label").textFormat, Text.PlainText)
        const second = list.itemAtIndex(1)
        mouseClick(second, second.width / 2, second.height / 2)
        tryVerify(() => !menu._popup.opened, 5000)
        compare(fields(form), "my server|QMARIADB|192.168.7.9|13306|sales|shop|p<w>\"2")
        compare(form.message, "")
    }

    function test_empty_listing_shows_the_message() {
        ImportProbe.installDocker("\n", inspect)
        const form = makeForm()
        type(find(form, "connName"), "kept")
        type(find(form, "connHost"), "db.example")
        const before = fields(form)
        const docker = find(form, "connDocker")
        mouseClick(find(docker, "connDiscoverDocker"))
        tryVerify(() => !docker.busy, 5000)
        compare(form.message, "No running database containers with a published port were found.")
        verify(!form.messageOk)
        verify(find(form, "connMessage").visible)
        verify(!find(docker, "connDockerMenu")._popup.opened)
        compare(fields(form), before)
        compare(ImportProbe.dockerCalls(), 1)
    }

    // Without a daemon, docker's own error is shown, never "no containers";
    // nothing is inspected and no field changes.
    function test_unreachable_docker_shows_its_error() {
        const error = "Cannot connect to the Docker daemon at unix:///var/run/docker.sock. Is the docker daemon running?"
        ImportProbe.installFailingDocker(error + "\n")
        const form = makeForm()
        type(find(form, "connHost"), "db.example")
        const before = fields(form)
        const docker = find(form, "connDocker")
        mouseClick(find(docker, "connDiscoverDocker"))
        tryVerify(() => !docker.busy, 5000)
        compare(form.message, "Docker is not reachable: " + error)
        verify(!form.messageOk)
        verify(!find(docker, "connDockerMenu")._popup.opened)
        compare(fields(form), before)
        compare(ImportProbe.dockerCalls(), 1)
    }
}
