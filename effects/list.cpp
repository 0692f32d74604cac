#include "effects/list.h"

namespace fx::detail {

namespace {
// The innermost walk under way; a handful at most are nested.
Walk* innermost = nullptr;
}  // namespace

Walk::Walk(const void* l) : list(l), outer(innermost) { innermost = this; }

Walk::~Walk() { innermost = outer; }

int walkDepth(const void* list) {
    int depth = 0;
    for (const Walk* w = innermost; w; w = w->outer) depth += w->list == list ? 1 : 0;
    return depth;
}

bool visiting(const void* list, const void* element) {
    for (const Walk* w = innermost; w; w = w->outer)
        if (w->list == list && w->visiting == element) return true;
    return false;
}

}  // namespace fx::detail
