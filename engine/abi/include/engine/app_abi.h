/* The line between the UI engine and the app library (data/app.so).
 *
 * Plain C so either side can be replaced: the engine loads the library, looks up
 * VELISTO_APP_ENTRY_SYMBOL, calls it with its services and receives the app's callbacks.
 * Every call in both directions happens on the main thread unless stated otherwise.
 * Geometry is in logical pixels; colours are ARGB32; times are microseconds on a
 * monotonic clock. No exception ever crosses this line. */
#ifndef VELISTO_ENGINE_APP_ABI_H_
#define VELISTO_ENGINE_APP_ABI_H_

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Raised whenever a struct below changes shape or meaning. */
#define VELISTO_APP_ABI_VERSION 9
#define VELISTO_APP_ENTRY_SYMBOL "velisto_app_entry"

/* ---- display list ---------------------------------------------------------------------- */

typedef enum VlCommandKind {
  VL_SAVE = 1,
  VL_RESTORE = 2,
  VL_TRANSLATE = 3,     /* x, y */
  VL_CLIP_RRECT = 4,    /* rect, radii; anti-aliased */
  VL_FILL_RRECT = 5,    /* rect, radii, color */
  VL_FILL_GRADIENT = 6, /* rect, radii, gradient from color at (x0,y0) to color2 at (x1,y1) */
  VL_STROKE_RRECT = 7,  /* rect, radii, color, width (centred on the outline) */
  VL_LINE = 8,          /* from (x0,y0) to (x1,y1), color, width; hairlines snap to device pixels */
  VL_ARC = 9,           /* circle inscribed in rect, start/sweep radians clockwise, color, width */
  VL_PARAGRAPH = 10,    /* paragraph handle drawn with its top-left at (x0,y0) */
  VL_BEGIN_LAYER = 11,  /* a separately painted layer carrying `key`; rect: its bounds, used
                         * when the layer alone is captured (empty: the whole target). With a
                         * `layer` id it defines a retained layer instead, see below */
  VL_END_LAYER = 12,
  VL_DRAW_LAYER = 13 /* draws retained layer `layer`, translated by (x0,y0) */
} VlCommandKind;

/* Retained layers: a frame costs what changed.
 *
 * A VL_BEGIN_LAYER with a non-zero `layer` at the top level of the list (inside no save or
 * layer) defines that layer: the commands up to its VL_END_LAYER are its content at `version`.
 * The definition draws nothing where it stands; VL_DRAW_LAYER draws the layer's latest
 * definition, from this frame or an earlier one. So an app sends a layer's commands only when
 * they changed, with a new version, and in every other frame just draws it by id. A layer may
 * draw other layers.
 *
 * After each frame the engine forgets the layers that frame did not draw; drawing a layer the
 * engine does not know draws nothing. The engine repaints and presents only the pixels whose
 * commands changed or moved; what the user sees is the same as if every frame sent everything. */

typedef struct VlRect {
  float x, y, width, height;
} VlRect;

/* Corner radii: top-left, top-right, bottom-right, bottom-left. */
typedef struct VlRadii {
  float tl, tr, br, bl;
} VlRadii;

#define VL_LAYER_KEY_MAX 32

typedef struct VlCommand {
  uint32_t kind;   /* VlCommandKind */
  uint32_t color;  /* ARGB32 */
  uint32_t color2; /* gradient end */
  float width;     /* stroke or line width */
  VlRect rect;
  VlRadii radii;
  float x0, y0, x1, y1; /* translation, line ends, gradient ends, paragraph origin */
  float startAngle, sweepAngle;
  uint64_t paragraph;         /* VL_PARAGRAPH */
  uint64_t layer;             /* VL_BEGIN_LAYER (0: not retained), VL_DRAW_LAYER */
  uint64_t version;           /* VL_BEGIN_LAYER with a layer: its content's version */
  char key[VL_LAYER_KEY_MAX]; /* VL_BEGIN_LAYER, NUL-terminated */
} VlCommand;

/* ---- text ------------------------------------------------------------------------------- */

typedef enum VlTextAlign { VL_ALIGN_START = 0, VL_ALIGN_CENTER = 1, VL_ALIGN_END = 2 } VlTextAlign;

typedef struct VlTextRun {
  const char* text; /* UTF-8, not NUL-terminated */
  size_t textLength;
  const char* families; /* comma-separated, first choice first; NULL for the default */
  float size;
  int weight; /* 100..900 */
  float letterSpacing;
  float height; /* line height as a multiple of size; 0 for the font's own. The
                 * first run's height sets the paragraph's: every line is then
                 * height x size tall, with the first line's own ascent and descent
                 * centred in it and the others on the same pitch */
  uint32_t color;
  int italic;
  int underline;
  const char* language; /* BCP 47, picks CJK faces; NULL for the paragraph's */
} VlTextRun;

typedef struct VlParagraphDesc {
  const VlTextRun* runs;
  size_t runCount;
  float maxWidth; /* < 0: unbounded */
  int maxLines;   /* 0: unbounded */
  int ellipsis;   /* end the last visible line with "…" when text is cut */
  uint32_t align; /* VlTextAlign */
  const char* language;
} VlParagraphDesc;

typedef struct VlParagraphMetrics {
  float width;    /* widest line */
  float height;   /* the lines shown; lineCount x height x size with a line height */
  float baseline; /* first line's alphabetic baseline from the top */
  int lineCount;
  int exceeded; /* lines were cut by maxLines */
  VlRect ink;   /* the glyphs' drawn outline from the top-left, e.g. to centre an icon
                 * glyph; empty when nothing is drawn */
} VlParagraphMetrics;

/* ---- input ------------------------------------------------------------------------------ */

typedef enum VlPointerKind {
  VL_POINTER_MOVE = 1,
  VL_POINTER_DOWN = 2,
  VL_POINTER_UP = 3,
  VL_POINTER_LEAVE = 4,
  VL_POINTER_WHEEL = 5
} VlPointerKind;

typedef struct VlPointerEvent {
  uint32_t kind;
  float x, y;
  float wheelDx, wheelDy; /* logical pixels, positive = content moves up/left */
  int buttons;            /* bit 0 primary, bit 1 secondary */
  int64_t timeUs;
} VlPointerEvent;

typedef enum VlKey {
  VL_KEY_OTHER = 0,
  VL_KEY_ESCAPE = 1,
  VL_KEY_TAB = 2,
  VL_KEY_ENTER = 3,
  VL_KEY_SPACE = 4,
  VL_KEY_UP = 5,
  VL_KEY_DOWN = 6,
  VL_KEY_LEFT = 7,
  VL_KEY_RIGHT = 8,
  VL_KEY_HOME = 9,
  VL_KEY_END = 10,
  VL_KEY_PAGE_UP = 11,
  VL_KEY_PAGE_DOWN = 12
} VlKey;

typedef enum VlKeyModifier {
  VL_MOD_SHIFT = 1,
  VL_MOD_CONTROL = 2,
  VL_MOD_ALT = 4,
  VL_MOD_META = 8 /* the Windows or Super key */
} VlKeyModifier;

typedef struct VlKeyEvent {
  uint32_t key;       /* VlKey */
  int down;           /* 1 pressed, 0 released */
  int repeat;         /* 1 for the platform's repeat of a key held down */
  uint32_t modifiers; /* VlKeyModifier bits held with the key */
} VlKeyEvent;

typedef enum VlCursor { VL_CURSOR_ARROW = 0, VL_CURSOR_HAND = 1 } VlCursor;
typedef enum VlBrightness { VL_BRIGHTNESS_LIGHT = 0, VL_BRIGHTNESS_DARK = 1 } VlBrightness;

/* ---- semantics (assistive technology) ------------------------------------------------------ */

/* What the interface is to a screen reader: a tree of nodes, each a component with a role, a
 * name in the interface's language, a value where it has one and the actions it takes. The app
 * sends the whole tree only after the engine enabled semantics (an assistive client asked for
 * it) and then again whenever it changed; an engine without a bridge never enables it, so the
 * app spends nothing on it. */

typedef enum VlSemanticsRole {
  VL_ROLE_GROUP = 0, /* a plain container; the first node, the window's root, is one */
  VL_ROLE_TEXT = 1,
  VL_ROLE_BUTTON = 2,
  VL_ROLE_MENU_BUTTON = 3, /* opens a menu: expand/collapse */
  VL_ROLE_MENU = 4,
  VL_ROLE_MENU_ITEM = 5, /* checkable where VL_SEM_CHECKABLE */
  VL_ROLE_LINK = 6,
  VL_ROLE_DIALOG = 7,
  VL_ROLE_SCROLL_AREA = 8
} VlSemanticsRole;

typedef enum VlSemanticsFlag {
  VL_SEM_FOCUSABLE = 1,
  VL_SEM_FOCUSED = 2, /* at most one node of the tree */
  VL_SEM_CHECKABLE = 4,
  VL_SEM_CHECKED = 8,
  VL_SEM_EXPANDABLE = 16,
  VL_SEM_EXPANDED = 32,
  VL_SEM_LIVE_POLITE = 64, /* a live region: its name or value changes are announced politely */
  VL_SEM_MODAL = 128,      /* a dialog that keeps the rest of the window from the user */
  VL_SEM_DISABLED = 256,
  VL_SEM_OFFSCREEN = 512 /* scrolled or clipped out of view */
} VlSemanticsFlag;

typedef enum VlSemanticsAction {
  VL_ACTION_INVOKE = 1,
  VL_ACTION_TOGGLE = 2,
  VL_ACTION_EXPAND = 4,
  VL_ACTION_COLLAPSE = 8,
  VL_ACTION_SCROLL_UP = 16, /* content moves down: what is above comes into view */
  VL_ACTION_SCROLL_DOWN = 32,
  VL_ACTION_FOCUS = 64
} VlSemanticsAction;

typedef struct VlSemanticsNode {
  uint64_t id;      /* non-zero; the same while the component lives */
  uint64_t parent;  /* 0 for the root only */
  uint32_t role;    /* VlSemanticsRole */
  uint32_t flags;   /* VlSemanticsFlag bits */
  uint32_t actions; /* VlSemanticsAction bits the node takes */
  VlRect rect;      /* logical pixels in the view, clipped to what shows */
  const char* name; /* UTF-8, not NUL-terminated */
  size_t nameLength;
  const char* value; /* UTF-8, not NUL-terminated; e.g. the figure a text shows */
  size_t valueLength;
} VlSemanticsNode;

/* ---- frame timing ---------------------------------------------------------------------- */

/* Where the engine's frame times come from, best first. */
typedef enum VlTimingSource {
  VL_TIMING_DISPLAY = 0,   /* the display says when each frame reached the screen (frameShown) */
  VL_TIMING_SWAPCHAIN = 1, /* the swap chain's (or vsync's) wake-ups pace the frames */
  VL_TIMING_TIMER = 2,     /* a timer: the platform offers no vsync */
  VL_TIMING_VBLANK = 3     /* the vertical blanks of the output showing the window, waited on
                            * apart from the frames (displayRefreshed); the frames themselves
                            * are paced as before */
} VlTimingSource;

/* One frame that reached the screen, as the display timed it (VL_TIMING_DISPLAY only). */
typedef struct VlFrameShown {
  int64_t shownUs;    /* when it was first shown, on the clock of beginFrame's frameTimeUs */
  uint32_t refreshes; /* refreshes since the previous frame was shown: 1 when none was missed,
                       * 0 when the display did not say */
} VlFrameShown;

/* Vertical blanks of the output that shows the window (VL_TIMING_VBLANK only). */
typedef struct VlRefresh {
  int64_t refreshUs;  /* when the blank began, on the clock of beginFrame's frameTimeUs */
  uint32_t refreshes; /* refreshes since the previous one told: 1 when none was missed, 0 when
                       * the source did not say */
} VlRefresh;

/* What the engine knows of the frame it begins (frameFlags). */
typedef enum VlFrameFlag {
  /* The interval that ends at this frame is the engine's own doing, not the display's: it
   * presented a resize, or woke or presented late for reasons of its own. */
  VL_FRAME_ENGINES_OWN = 1u << 0
} VlFrameFlag;

/* ---- the user's display preferences ----------------------------------------------------- */

/* The system colours of a contrast theme, in the order of VlContrast's colors. */
typedef enum VlSystemColor {
  VL_SYSTEM_COLOR_WINDOW = 0,         /* the ground of every window */
  VL_SYSTEM_COLOR_WINDOW_TEXT = 1,    /* text and lines on it */
  VL_SYSTEM_COLOR_HIGHLIGHT = 2,      /* the ground of what is selected or current */
  VL_SYSTEM_COLOR_HIGHLIGHT_TEXT = 3, /* text on it */
  VL_SYSTEM_COLOR_BUTTON_FACE = 4,    /* the ground of buttons */
  VL_SYSTEM_COLOR_GRAY_TEXT = 5,      /* text of what is disabled */
  VL_SYSTEM_COLOR_HOT_LIGHT = 6,      /* links */
  VL_SYSTEM_COLOR_COUNT = 7
} VlSystemColor;

/* Whether the user asked for high contrast, and with which colours. */
typedef struct VlContrast {
  int high;      /* 1: draw for high contrast */
  int hasColors; /* 1: `colors` are the system's own (a Windows contrast theme) and replace the
                  * app's; 0: the app picks high-contrast colours of its own (Linux) */
  uint32_t colors[VL_SYSTEM_COLOR_COUNT]; /* ARGB32, opaque, by VlSystemColor */
} VlContrast;

/* ---- engine -> app services ---------------------------------------------------------------- */

typedef void (*VlTask)(void* data);

typedef struct VelistoEngineServices {
  uint32_t abiVersion;
  void* engine; /* passed back as the first argument of every service */

  /* Asks for one begin_frame at the next pacing signal. */
  void (*requestFrame)(void* engine);
  /* Hands over the frame's display list; the engine copies what it keeps. Submitted inside
   * beginFrame it is presented when beginFrame returns; outside, at the next pacing signal. */
  void (*submitFrame)(void* engine, const VlCommand* commands, size_t count);

  /* Lays out a paragraph; the handle stays valid until released, 0 means it failed. Equal
   * descriptions share one cached layout and one handle, counted per call; the last release
   * frees it, so lay out the next frame's text before releasing the previous frame's. */
  uint64_t (*layoutParagraph)(void* engine, const VlParagraphDesc* desc, VlParagraphMetrics* out);
  void (*releaseParagraph)(void* engine, uint64_t paragraph);

  /* JSON method call {"method", "args"} on a channel; the reply {"result": value} or
   * {"error": {"code", "message"}} comes later through platformMessageReply with the same id,
   * never from inside this call. The call itself reaches the platform from the message loop,
   * so calls made while the app starts find the plugins the host registers right after. */
  void (*sendPlatformMessage)(void* engine, const char* channel, const char* json, size_t length,
                              uint64_t replyId);

  /* Safe from any thread. */
  void (*postToMain)(void* engine, VlTask task, void* data);
  void (*postToIo)(void* engine, VlTask task, void* data);

  uint32_t (*platformBrightness)(void* engine); /* VlBrightness */
  /* Copies a NUL-terminated UTF-8 text into buffer; returns its full length. */
  size_t (*systemLocale)(void* engine, char* buffer, size_t capacity);
  size_t (*assetFolder)(void* engine, char* buffer, size_t capacity);
  void (*setCursor)(void* engine, uint32_t cursor); /* VlCursor */
  /* The whole semantics tree, in depth-first order (root first, each node before its children,
   * siblings in reading order); the engine copies what it keeps. */
  void (*updateSemantics)(void* engine, const VlSemanticsNode* nodes, size_t count);
  /* Where the frame times come now (VlTimingSource); it may change while the program runs,
   * e.g. when the display starts or stops reporting. */
  uint32_t (*timingSource)(void* engine);
  /* The native window: an HWND on Windows, an X11 Window id on Linux; 0 when there is none
   * (headless). For queries about the monitor that shows it. */
  uint64_t (*nativeWindow)(void* engine);
  /* VlFrameFlag bits of the frame being begun; asked inside beginFrame. */
  uint32_t (*frameFlags)(void* engine);
  /* Puts UTF-8 text on the system clipboard as plain text; 1 when it is there, 0 when not. */
  int (*setClipboardText)(void* engine, const char* text, size_t length);
  /* Text in one of these languages (BCP 47 tags) may be laid out soon, e.g. the interface is
   * about to switch to one: the engine loads the faces they need off the main thread, so their
   * first layouts do not slow a frame. Without it a language's faces load when its text is first
   * laid out. Cheap once they are loaded; the tags are copied. */
  void (*warmLanguages)(void* engine, const char* const* languages, size_t count);
  /* The contrast setting now; contrastChanged tells of every change. */
  void (*contrast)(void* engine, VlContrast* out);
  /* How much larger the user wants text, apart from the display's scale: 1 to 2.25 (Windows'
   * "Text size"); 1 where the platform has no such setting or folds it into the scale
   * (Linux: Xft.dpi). Text sizes are multiplied by it, other sizes are not. */
  float (*textScaleFactor)(void* engine);
} VelistoEngineServices;

/* ---- app -> engine callbacks ------------------------------------------------------------- */

typedef struct VelistoAppCallbacks {
  uint32_t abiVersion;
  void* app;

  /* frameTimeUs: when the pacing signal fired, not when this call runs. */
  void (*beginFrame)(void* app, int64_t frameTimeUs);
  void (*pointerEvent)(void* app, const VlPointerEvent* event);
  void (*keyEvent)(void* app, const VlKeyEvent* event);
  void (*metricsChanged)(void* app, float width, float height, float devicePixelRatio);
  void (*brightnessChanged)(void* app, uint32_t brightness);
  void (*localeChanged)(void* app, const char* locale);
  /* The display's mode changed (resolution, refresh rate, a display added or removed), or the
   * window moved to another monitor; what the app read about the display before may no longer
   * hold. */
  void (*displayChanged)(void* app);
  void (*platformMessageReply)(void* app, uint64_t replyId, const char* json, size_t length);
  /* 1: an assistive client reads the interface, send the semantics tree from now on (through
   * updateSemantics, soon, never from inside this call); 0: stop sending it. May be null. */
  void (*setSemanticsEnabled)(void* app, int enabled);
  /* An assistive client asks node `node` to act (one VlSemanticsAction); a node that is gone
   * or does not take the action ignores it. May be null. */
  void (*semanticsAction)(void* app, uint64_t node, uint32_t action);
  /* A frame reached the screen (only while timingSource is VL_TIMING_DISPLAY), told in the
   * order they were shown, soon after, between frames. May be null. */
  void (*frameShown)(void* app, const VlFrameShown* frame);
  /* The output showing the window began a refresh (only while timingSource is
   * VL_TIMING_VBLANK), told in order, soon after, between frames. May be null. */
  void (*displayRefreshed)(void* app, const VlRefresh* refresh);
  /* Last call: the app releases everything it holds. */
  void (*shutdown)(void* app);
  /* The contrast setting or the system colours changed. May be null. */
  void (*contrastChanged)(void* app, const VlContrast* contrast);
  /* The text scale factor changed (see textScaleFactor). May be null. */
  void (*textScaleChanged)(void* app, float factor);
} VelistoAppCallbacks;

/* The app's entry. Returns 0 and fills `callbacks` on success. */
typedef int (*VelistoAppEntry)(const VelistoEngineServices* services,
                               VelistoAppCallbacks* callbacks);

#ifdef __cplusplus
}
#endif

#endif /* VELISTO_ENGINE_APP_ABI_H_ */
