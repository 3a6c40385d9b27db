#include "app/product/app_entry.h"
#include "ui/core/engine_binding.h"

// The entry the engine looks up in data/app.so: the toolkit binds itself, then the product starts.
VELISTO_UI_APP_ENTRY(app::product::main)
