#pragma once

// In sanitizer builds: keeps every module loaded so far (the OpenGL driver among them) in memory
// until the process ends. The driver is unloaded when the window goes, and a leak report at exit
// could then name none of its allocations; the suppression file matches them by module name.
// Elsewhere it does nothing.
void KeepLoadedModulesForLeakReports();
