#pragma once

#include "cellstore.h"
#include "workpool.h"

#include <utility>

// Freeing a few hundred thousand result rows, or a few huge values, takes
// long enough to stall the interface, so big lists are released on a pool
// thread instead (their values are implicitly shared with atomic counts, so
// that is safe). Small ones go at once.
// A value whose last reference may hold a whole result (a snapshot's map, a
// diff's report), released on a pool thread whatever its size: the caller
// knows it is big, the value's own size says nothing of what it holds.
template<typename Value>
void releaseOnPool(Value &&value)
{
    WorkPool::start([doomed = std::move(value)]() mutable { doomed = Value(); });
    value = Value();
}

namespace releasing {
constexpr qsizetype offThreadRows = 20000;
// A store of a few rows may hold a text of hundreds of megabytes: giving
// that back to the system takes the kernel tens of milliseconds.
constexpr qsizetype offThreadBytes = qsizetype(4) << 20;

template<typename List>
bool isBig(const List &list)
{
    return list.size() >= offThreadRows;
}

inline bool isBig(const CellStore &cells)
{
    return cells.rowCount() >= offThreadRows || cells.cellBytes() >= offThreadBytes;
}
} // namespace releasing

template<typename List>
void releaseLater(List &&list)
{
    if (!releasing::isBig(list)) {
        list = List();
        return;
    }
    WorkPool::start([doomed = std::move(list)]() mutable { doomed = List(); });
    list = List();
}
