/* The launcher's side of the plug-in entry.
 *
 * A plug-in is a shared library in the launcher's folder that exports
 *     extern "C" int Init(void* module, const wchar_t* command);
 * The launcher maps the plug-in names of its string table ("Confera.dll") to library files by one
 * rule: drop ".dll", lower-case the rest, put "lib" in front and ".so" behind ("libconfera.so").
 *
 * module is the launcher's module handle, a LaunchetModule: the launcher's program path and its
 * product strings 1000 to 1015. It belongs to the launcher and stays valid until the process ends;
 * plug-ins only read it. command is the command text (UTF-32 on Linux). Init runs on the launcher's
 * main thread; a plug-in normally ends the process itself, so the call does not return. */
#ifndef PLUGIN_API_LAUNCHET_MODULE_H
#define PLUGIN_API_LAUNCHET_MODULE_H

#include <stddef.h>
#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

#define LAUNCHET_MODULE_MAGIC 0x48434E4Cu /* "LNCH" */
#define LAUNCHET_FIRST_STRING 1000u
#define LAUNCHET_STRING_COUNT 16u

typedef struct LaunchetModule {
    unsigned int magic;                         /* LAUNCHET_MODULE_MAGIC */
    unsigned int size;                          /* sizeof(LaunchetModule) of the launcher that filled it */
    const char* path;                           /* full path of the launcher's program, UTF-8 */
    const char* strings[LAUNCHET_STRING_COUNT]; /* ids 1000 to 1015, UTF-8, "" when missing */
} LaunchetModule;

typedef int (*LaunchetInitProc)(void* module, const wchar_t* command);

#ifdef __cplusplus
}

#include <cstdint>
#include <string>

/* The module behind a handle, or null when the handle is not a launcher's module. */
inline const LaunchetModule* LaunchetModuleFrom(const void* module) {
    const LaunchetModule* m = static_cast<const LaunchetModule*>(module);
    // Any other handle (a code address, for one) is not read as a module unless it could be one.
    if (!m || reinterpret_cast<uintptr_t>(module) % alignof(LaunchetModule) != 0)
        return nullptr;
    if (m->magic != LAUNCHET_MODULE_MAGIC || m->size < sizeof(LaunchetModule))
        return nullptr;
    return m;
}

/* Product string id (1000 to 1015) of the launcher; empty when missing. */
inline std::string LaunchetString(const void* module, unsigned id) {
    const LaunchetModule* m = LaunchetModuleFrom(module);
    if (!m || id < LAUNCHET_FIRST_STRING || id >= LAUNCHET_FIRST_STRING + LAUNCHET_STRING_COUNT)
        return std::string();
    const char* s = m->strings[id - LAUNCHET_FIRST_STRING];
    return s ? std::string(s) : std::string();
}

/* The launcher's folder, ending with '/' (the plug-ins' application folder). */
inline std::string LaunchetFolder(const void* module) {
    const LaunchetModule* m = LaunchetModuleFrom(module);
    if (!m || !m->path)
        return std::string();
    std::string path = m->path;
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
#endif

#endif
