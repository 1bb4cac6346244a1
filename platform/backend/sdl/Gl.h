#pragma once
// OpenGL 3.3 core entry points. Linux's libGL (glvnd) exports every core function and dispatches to the
// current context, GLX or EGL alike, so no loader is needed.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
