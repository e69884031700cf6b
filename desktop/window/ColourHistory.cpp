/*
 * Keeps the session's colours distinct with a linear search before each insertion.
 */
#include "ColourHistory.h"

#include <algorithm>

void ColourHistory::add(colour::Rgb8 colour) {
    const auto held = std::find(entries_.begin(), entries_.end(), colour);
    if (held != entries_.end()) {
        // Holding A, B, C and adding C gives C, A, B.
        std::rotate(entries_.begin(), held, std::next(held));
        return;
    }
    if (entries_.size() == Capacity) {
        entries_.pop_back();
    }
    entries_.insert(entries_.begin(), colour);
}
