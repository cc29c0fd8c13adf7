.pragma library

// The question shown before an SSH server's host key is trusted, the same
// for a connection and for a test of an SSH configuration.
function message(host, fingerprints) {
    return "This is the first connection to " + host + ".\n"
            + "Compare the fingerprint below with one obtained from the "
            + "server administrator before trusting it:\n\n" + fingerprints
}
