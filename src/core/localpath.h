#pragma once

#include <QString>
#include <QUrl>

// The local file a URL from a file dialog or from QML names. A "file:" URL
// gives its path; a URL without a scheme counts when it is an absolute path,
// which is what Qt 6.4's own Quick file dialog hands over (and what QML makes
// of a string such as "/home/me/x.csv"). Anything else (a relative path, a
// resource, a remote URL) gives an empty string, which every reader and
// writer treats as "no file".
QString localPath(const QUrl &url);
