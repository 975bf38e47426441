#include "terminal/core/interval_typing.h"

namespace {

// Whether after is before without one run of its characters (or before itself).
bool removesOneRun(const QString& before, const QString& after) {
    if (after.size() > before.size())
        return false;
    qsizetype head = 0;
    while (head < after.size() && before.at(head) == after.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < after.size() - head &&
           before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    return head + tail == after.size();
}

} // namespace

void IntervalTyping::programPut(const QString& text) {
    m_text = text;
    m_held = {text};
}

bool IntervalTyping::allows(const QString& after) const {
    return after.size() <= TypedLength || removesOneRun(m_text, after) || m_held.contains(after);
}

void IntervalTyping::edited(const QString& after) {
    m_text = after;
    m_held.insert(after);
}
