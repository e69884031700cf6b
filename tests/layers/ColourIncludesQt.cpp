// Must not compile: the colour library is standard C++ alone.
#include <QString>
