/* The stb functions the engine calls. Debian compiles them into its libstb, which has no
   browser build; here they are compiled from the same headers. */
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_truetype.h>
#include <stb_image.h>
#include <stb_image_write.h>
