# The hardening Debian builds its packages with, for the Release build that
# the package is made from: fortified libc calls, stack protector, full RELRO
# (-z now binds every symbol at start) and a position-independent executable.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(release "$<CONFIG:Release>")
add_compile_options(
    "$<${release}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
    "$<${release}:-fstack-protector-strong>"
    "$<${release}:-Wformat;-Werror=format-security>")
add_link_options("$<${release}:LINKER:-z,relro,-z,now>")
