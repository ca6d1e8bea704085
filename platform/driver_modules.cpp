/*
 * Opens each named module already in the process once more, with a flag that pins it, in address
 * sanitizer builds alone; in other builds the function is empty.
 */
#include "platform/driver_modules.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORMEL_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ORMEL_ADDRESS_SANITIZER 1
#endif

#ifdef ORMEL_ADDRESS_SANITIZER
#include <dlfcn.h>
#include <link.h>

void KeepLoadedModulesForLeakReports()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // Already loaded: this only marks the module never to be unloaded.
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero tells dl_iterate_phdr to go on to the next module.
            return 0;
        },
        nullptr);
}
#else
void KeepLoadedModulesForLeakReports() {}
#endif
