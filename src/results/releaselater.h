#pragma once

#include "workpool.h"

#include <utility>

// Freeing a few hundred thousand result rows takes long enough to stall the
// interface, so big lists are released on a pool thread instead (their values
// are implicitly shared with atomic counts, so that is safe). Small ones go at
// once.
// A value whose last reference may hold a whole result (a snapshot's map, a
// diff's report), released on a pool thread whatever its size: the caller
// knows it is big, the value's own size says nothing of what it holds.
template<typename Value>
void releaseOnPool(Value &&value)
{
    WorkPool::start([doomed = std::move(value)]() mutable { doomed = Value(); });
    value = Value();
}

template<typename List>
void releaseLater(List &&list)
{
    constexpr qsizetype offThreadFrom = 20000;
    if (list.size() < offThreadFrom) {
        list = List();
        return;
    }
    WorkPool::start([doomed = std::move(list)]() mutable { doomed = List(); });
    list = List();
}
