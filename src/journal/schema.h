#pragma once

#include <span>

// The journal's schema, as forward steps: step i takes a file of version i to version i + 1
// and sets PRAGMA user_version itself. A later version appends a step; none is ever changed.
namespace journal {

struct Migration {
    int from;
    const char* sql;
};

std::span<const Migration> Migrations();

} // namespace journal
