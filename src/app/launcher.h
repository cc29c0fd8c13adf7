#pragma once

#include <QUrl>

// The program's start-up and shutdown sequence, taking the document to load as
// the window so that tests can run the same sequence on other documents.
class Launcher
{
public:
    static int run(int argc, char **argv, const QUrl &mainDocument);
};
