/*
 * Applies a colour first, then records the same unsnapped value.
 */
#include "ColourIntake.h"

#include "ChannelValues.h"

void ColourIntake::take(colour::Rgb8 colour) const {
    entry_.apply(PlainHexText(colour));
    history_.add(colour);
}
