/*
 * Cuts an insertion to the room left under TypedLength: with rest 1, "a😀" keeps only "a", since
 * taking two units would split the pair.
 */
#include "terminal/core/interval_typing.h"

#include <algorithm>

namespace IntervalTyping {

QString fitting(const QString& inserted, qsizetype rest) {
    qsizetype room = std::max<qsizetype>(0, TypedLength - rest);
    if (room >= inserted.size())
        return inserted;
    if (room > 0 && inserted.at(room - 1).isHighSurrogate() && inserted.at(room).isLowSurrogate())
        --room;
    return inserted.left(room);
}

} // namespace IntervalTyping
