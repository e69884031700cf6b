// The colours of this session that came into the window or went out of it,
// newest first: a colour already held moves to the front rather than
// appearing twice, and beyond the capacity the oldest goes. Nothing of it is
// kept between runs.
#pragma once

#include "colour/ColourFormats.h"

#include <cstddef>
#include <vector>

class ColourHistory {
public:
    static constexpr std::size_t Capacity = 16;

    void add(colour::Rgb8 colour);
    void clear() { entries_.clear(); }
    const std::vector<colour::Rgb8>& entries() const { return entries_; }

private:
    std::vector<colour::Rgb8> entries_;
};
