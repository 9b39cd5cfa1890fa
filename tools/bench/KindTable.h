#pragma once
#include <cstddef>

class CObject;

namespace bench {

// A kind of object whose share of the frame is measured, told by its run-time
// class. An object counts for the first kind in the table that it matches.
struct Kind {
    const char* name;
    bool (*matches)(const CObject* object);
};

// The kinds in the order they are reported.
const Kind* Kinds();
size_t KindCount();

// The index of the object's kind, or -1 when it belongs to none.
int KindOf(const CObject* object);

}  // namespace bench
