# The helpers of app_bench.sh, which measures the running program in a private X desktop:
# orviascape_windowprobe times a started program's window (taken in by the window manager, mapped,
# first drawn) through xcb; orviascape_cpuclock reads a process's CPU-time clock;
# orviascape_trivialwindow is the smallest Qt program with a window, the floor of the idle memory.
add_executable(orviascape_windowprobe windowprobe.cpp)
target_link_libraries(orviascape_windowprobe PRIVATE X11::xcb)
orviascape_warnings(orviascape_windowprobe)

add_executable(orviascape_cpuclock cpuclock.cpp)
orviascape_warnings(orviascape_cpuclock)

add_executable(orviascape_trivialwindow trivialwindow.cpp)
target_link_libraries(orviascape_trivialwindow PRIVATE Qt6::Widgets)
orviascape_warnings(orviascape_trivialwindow)
