.pragma library
.import Vorla 1.0 as App

// The statement guard: applies a connection's safety profile to each statement
// of a text before the workspace sends it. Its rules are the back end's
// (StatementGuard, reached through RunPlanner), which the run plan and the
// executor apply too, so a statement is judged one way wherever it is judged.
// It never splits text itself: the caller passes what
// QueryExecutor.splitStatements returns for the text and its connection.

var MESSAGE_READ_ONLY = App.RunPlanner.readOnlyMessage;
var MESSAGE_DELETE = App.RunPlanner.deleteMessage;
var MESSAGE_DROP = App.RunPlanner.dropMessage;
var MESSAGE_TRUNCATE = App.RunPlanner.truncateMessage;
var MESSAGE_UPDATE = App.RunPlanner.updateMessage;

// null (go ahead), or {blocked, message}: blocked refuses the run, otherwise
// the message asks for confirmation. A profile counts when its map is not
// empty, whatever its name.
function check(statements, profile) {
    if (profile === null || profile === undefined || typeof profile !== "object" || !statements)
        return null;
    var list = [];
    for (var i = 0; i < statements.length; ++i)
        list.push(String(statements[i]));
    var verdict = App.RunPlanner.check(list, profile);
    return verdict === undefined || verdict === null ? null : { blocked: verdict.blocked, message: verdict.message };
}
