// Controls that take GotFocus and LostFocus; the form's focus tracker calls them.
#pragma once

namespace forms {

class FocusEvents {
public:
    virtual void raiseGotFocus() = 0;
    virtual void raiseLostFocus() = 0;

protected:
    ~FocusEvents() = default;
};

} // namespace forms
