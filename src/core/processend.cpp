/*
 * Flushes only after the wait, so finishing tasks' output is included; _Exit need not flush.
 */
#include "processend.h"

#include "workpool.h"

#include <cstdio>
#include <cstdlib>

void ProcessEnd::now(int code)
{
    WorkPool::waitForKeptWork();
    std::fflush(nullptr);
    std::_Exit(code);
}
