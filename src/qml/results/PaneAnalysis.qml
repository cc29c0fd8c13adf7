import QtQuick
import Vorla

// One analysis of a pane over the rows in view, by ResultTask.analyse's name
// and arguments: worked out at once while the view is small enough to stay
// inside a frame, else on the thread pool against the rows as they were at
// the request, the old result cleared at once. Each new request supersedes
// the one still running, so a filter keystroke cancels the analysis of the
// one before (the rule of every AnalysisRequest, the diff pane's too).
KindAnalysis {}
