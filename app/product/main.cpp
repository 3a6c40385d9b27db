/*
 * Exports one function with C linkage, so its name stays unmangled for lookup, and returns
 * startApp's result unchanged to the caller.
 */
#include "app/product/app_entry.h"
#include "engine/app_abi.h"

#if defined(_WIN32)
#define VELISTO_APP_EXPORT __declspec(dllexport)
#else
#define VELISTO_APP_EXPORT __attribute__((visibility("default")))
#endif

// The entry the engine looks up in data/app.so.
extern "C" VELISTO_APP_EXPORT int velisto_app_entry(const VelistoEngineServices* services,
                                                    VelistoAppCallbacks* callbacks) {
  return app::product::startApp(services, callbacks);
}
