// The last-resort report of an error a handler has no answer for.
#pragma once

#include "platform/Form.h"
#include "platform/Numbers.h"

#include <QString>

// Tells the user which error arose on which control and asks for a fault report.
void ReportUnexpectedError(forms::Form& owner, const forms::ErrObject& Err,
                           const QString& controlName);
